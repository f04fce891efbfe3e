/*
 * Checks which addresses the e-mail list builder selects, and which choices it refuses, against
 * databases filled by two fixtures. BuilderFixture holds five customers and four orders. Its rows
 * re-key items, styles, customers and dates through storeAs and dateAs, then select either by
 * calling selectEmailAddresses directly or by driving the Email Lists window and reading back the
 * file it writes. ChoicesFixture is built once and shared by 192 rows, each comparing
 * selectEmailAddresses with plainSelection, a separate SQL statement built from the same choices.
 * The remaining tests cover the order of emailListRefusal's checks and
 * highestDisplayCustomerNumber.
 */
#include "mailing/EmailListBuilder.h"

#include "ListClicks.h"
#include "MailingFixture.h"
#include "ReportFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"
#include "mailing/EmailListFiles.h"

#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <limits>
#include <memory>

using namespace ovra;

namespace {

// Every order date in both fixtures is an offset from this day, and the rows give their date
// choices as offsets from it too.
const QDate kDay(2024, 3, 4);

// Customers 1 to 5 with addresses; 3 never ordered, 4 shares 1's address, 5 is being added.
// Style A holds items a and c (c on no line), style B item b. Order lines: 2 buys b on kDay (order
// 100), 1 buys a and b a day later (101), 4 buys a the day after (102).
struct BuilderFixture {
    // The second number is the display number that the range and the zero rule go by. Customer 5
    // has 0, so no selection takes it, which is why its order 103 of item a on kDay never shows in
    // an expected list.
    BuilderFixture() {
        fixture.addCustomer(1, 10, {{"Email", "ann@x.org"}});
        fixture.addCustomer(2, 20, {{"Email", "bob@x.org"}, {"CustomerType", "W"}});
        fixture.addCustomer(3, 30, {{"Email", "cy@x.org"}});
        fixture.addCustomer(4, 40, {{"Email", "ann@x.org"}});
        fixture.addCustomer(5, 0, {{"Email", "new@x.org"}});
        // The catalogue rows are added in one immediate transaction, committed before any order
        // line refers to their item keys.
        test::ReportFixture catalogue(fixture.db());
        Transaction transaction(fixture.db(), Transaction::Kind::Immediate);
        const qint64 line = catalogue.addLine("Shirts");
        const qint64 styleA = catalogue.addStyle("A", line);
        const qint64 styleB = catalogue.addStyle("B", line);
        styles.insert("A", styleA);
        styles.insert("B", styleB);
        test::FixtureItem item;
        item.number = "A1";
        item.style = styleA;
        const qint64 a = catalogue.addItem(item);
        item.number = "A2";
        // Item c shares style A but is on no order line, so ticking style A is met only through
        // item a.
        items.insert("c", catalogue.addItem(item));
        item.number = "B1";
        item.style = styleB;
        const qint64 b = catalogue.addItem(item);
        transaction.commit();
        items.insert("a", a);
        items.insert("b", b);
        fixture.addOrder(100, 2, kDay);
        fixture.addOrderLine(100, 1, b, kDay);
        fixture.addOrder(101, 1, kDay.addDays(1));
        fixture.addOrderLine(101, 1, a, kDay.addDays(1));
        fixture.addOrderLine(101, 2, b, kDay.addDays(1));
        fixture.addOrder(102, 4, kDay.addDays(2));
        fixture.addOrderLine(102, 1, a, kDay.addDays(2));
        fixture.addOrder(103, 5, kDay);
        fixture.addOrderLine(103, 1, a, kDay);
    }
    // Reaches every customer with a display number up to 40, over 100 days either side of kDay.
    // Fields not set here keep EmailListChoices' defaults, so the line-selection rows set
    // allOrderDates, allProducts and chosenStyles themselves.
    EmailListChoices everyone() const {
        EmailListChoices choices;
        choices.toCustomer = 40;
        choices.start = kDay.addDays(-100);
        choices.end = kDay.addDays(100);
        return choices;
    }

    // Gives the item (a, b, c) its number as another program may store it, on its lines too, the
    // style (A, B) on its items too, or the customer (by number) on its orders too.
    void storeAs(const QString& name, const QVariant& number) {
        // A name starting with a digit is a customer number. Both the customer row and its order
        // headers get the new value, so the join of OrderHeader to Customer still pairs them.
        if (name.front().isDigit()) {
            for (const char* table : {"Customer", "OrderHeader"}) {
                fixture.db().exec(
                    QStringLiteral("UPDATE %1 SET CustomerNumber = ? WHERE CustomerNumber = ?")
                        .arg(QLatin1String(table)),
                    {number, name.toLongLong()});
            }
            return;
        }
        // Upper case names a style and lower case an item. The key is rewritten first in its own
        // table, then where it is referred to (items for a style, order lines for an item),
        // matching on the value the hash holds.
        const bool isStyle = name.front().isUpper();
        QHash<QString, QVariant>& keys = isStyle ? styles : items;
        const QStringList tables =
            isStyle ? QStringList{"Style", "Item"} : QStringList{"Item", "OrderDetail"};
        const QString column =
            isStyle ? QStringLiteral("StyleNumber") : QStringLiteral("ItemNumber");
        for (const QString& table : tables) {
            fixture.db().exec(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column),
                {number, keys.value(name)});
        }
        // The hash takes the new key, so later lookups such as the chosen styles use the value now
        // stored. A QVariantMap is walked in key order, so in halfBelowB style A becomes 40.5
        // before style B becomes 41.
        keys.insert(name, number);
    }
    // Gives the order and its lines the date as another program may store it.
    void dateAs(qint64 order, const QVariant& date) {
        // The header and every line of the order get the same date; plainSelection reads the date
        // from the lines, not the header.
        for (const char* table : {"OrderHeader", "OrderDetail"}) {
            fixture.db().exec(QStringLiteral("UPDATE %1 SET OrderDate = ? WHERE OrderNumber = ?")
                                  .arg(QLatin1String(table)),
                              {date, order});
        }
    }

    // The database every selection runs on; its folder is also where builtInTheBuilder starts the
    // shell program.
    test::MailingFixture fixture;
    QHash<QString, QVariant> styles; // by name: A, B
    QHash<QString, QVariant> items;  // by name: a, b, c
};

// The list the builder writes on the fixture's company, opened from the Email Lists window, when
// the user ticks only the styles whose one-letter names are given ("*": leaves every product
// ticked) and chooses OK.
QStringList builtInTheBuilder(test::MailingFixture& fixture, const QString& styles) {
    // A failed start returns a one-line message instead of addresses, so the comparison with the
    // expected list fails and shows why.
    test::ShellTestProgram program(fixture.folder);
    if (!program.start()) {
        return {QStringLiteral("(the program did not start)")};
    }
    // The menu command opens the Email Lists window. The dialog itself opens later, from that
    // window's Add button, and is handled by the runDialog hook set below.
    program.window->runCommand(QStringLiteral("mnuEmailLists"));
    const ChildWindow* lists = program.window->openChild(WindowId::EmailLists);
    // The hook acts as the user. It names the list Buyers and, unless styles is "*", clears every
    // product and ticks only the named one-letter rows, then presses OK and returns the dialog's
    // result.
    program.state.runDialog = [&styles](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("Buyers"));
        if (styles != QLatin1String("*")) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdProductsClear")),
                              Qt::LeftButton);
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstStyles"));
            for (int row = 0; row < list->count(); ++row) {
                const QString text = list->item(row)->text();
                // Only single-letter row texts are compared, so a longer text is never ticked even
                // if it contains one of the letters. With styles empty, nothing is ticked after
                // the clear.
                if (text.size() == 1 && styles.contains(text)) {
                    test::clickCheckBox(list, row);
                }
            }
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        return dialog.result();
    };
    QTest::mouseClick(lists->findChild<QPushButton*>(QStringLiteral("cmdAddEmailList")),
                      Qt::LeftButton);
    // The file is read back from the e-mail list folder under the program's install path, by the
    // name the hook typed.
    return readEmailList(emailListFolder(program.state.paths.installPath) +
                         QStringLiteral("Buyers"))
        .addresses;
}

// Every kind of customer the choices tell apart, buying from two lines over three days; orders
// are numbered out of date order, so that the first qualifying line is not the earliest day.
struct ChoicesFixture {
    // Customer 3 is inactive, 6 declines e-mail contact, 7 is wholesale, 8 has an empty address, 9
    // is inactive and wholesale, and 5 has display number 0. Each one tests a single rule the two
    // selections must agree on.
    ChoicesFixture() {
        fixture.addCustomer(1, 10, {{"Email", "ann@x.org"}});
        fixture.addCustomer(2, 20, {{"Email", "bob@x.org"}, {"CustomerType", "W"}});
        fixture.addCustomer(3, 30, {{"Email", "cy@x.org"}, {"Status", "I"}});
        fixture.addCustomer(4, 40, {{"Email", "ann@x.org"}});
        fixture.addCustomer(5, 0, {{"Email", "new@x.org"}});
        fixture.addCustomer(6, 50, {{"Email", "dee@x.org"}, {"ContactByEmail", 0}});
        fixture.addCustomer(7, 60, {{"Email", "eve@x.org"}, {"CustomerType", "W"}});
        fixture.addCustomer(8, 70, {{"Email", ""}});
        fixture.addCustomer(9, 80,
                            {{"Email", "fay@x.org"}, {"Status", "I"}, {"CustomerType", "W"}});
        test::ReportFixture catalogue(fixture.db());
        Transaction transaction(fixture.db(), Transaction::Kind::Immediate);
        const qint64 shirts = catalogue.addLine("Shirts");
        // The hats line is kept so the "hats unticked" row can pick styles by line.
        hats = catalogue.addLine("Hats");
        const qint64 a = addItem(catalogue, "A1", catalogue.addStyle("A", shirts));
        const qint64 b = addItem(catalogue, "B1", catalogue.addStyle("B", shirts));
        styleC = catalogue.addStyle("C", hats);
        const qint64 c = addItem(catalogue, "C1", styleC);
        transaction.commit();
        // Each entry is an order number, customer, day offset and items in line order. With dates
        // limited to days 1 and 2 and every product, the lines in range are orders 200, 201, 203,
        // 205, 207, 209 and 210. Customers 9, 6 and 5 drop out, leaving buyers by first order
        // number 4 (201), 1 (205) and 2 (209): ann, ann, bob.
        const struct {
            qint64 order;
            qint64 customer;
            int day;
            QList<qint64> items;
        } orders[] = {{200, 9, 1, {c}},    {201, 4, 2, {a, c}}, {202, 2, 0, {b}}, {203, 6, 1, {a}},
                      {204, 3, 0, {c, b}}, {205, 1, 2, {b}},    {206, 8, 0, {a}}, {207, 5, 1, {a}},
                      {208, 1, 0, {c}},    {209, 2, 2, {c, a}}, {210, 4, 1, {b}}};
        for (const auto& order : orders) {
            const QDate day = kDay.addDays(order.day);
            fixture.addOrder(order.order, order.customer, day);
            for (int line = 0; line < order.items.size(); ++line) {
                fixture.addOrderLine(order.order, line + 1, order.items[line], day);
            }
        }
    }
    static qint64 addItem(test::ReportFixture& catalogue, const QString& number, qint64 style) {
        test::FixtureItem item;
        item.number = number;
        item.style = style;
        return catalogue.addItem(item);
    }

    // The styles the dialog lists and ticks: those of the ticked lines.
    QList<StoredKey> styles(const QString& lineTest, const QVariantList& params = {}) {
        QList<StoredKey> found;
        for (const Row& row : fixture.db().query(
                 QStringLiteral("SELECT StyleNumber FROM Style WHERE ") + lineTest, params)) {
            found << StoredKey::of(row.value(0));
        }
        return found;
    }

    // The choices as the dialog hands them over: it lists the styles of the ticked lines, and
    // passes every ticked one whether or not all of them are ticked.
    EmailListChoices asTheDialogChooses(const QString& products, bool allDates, bool partRange,
                                        bool inactive, const QString& types, bool noEmail) {
        EmailListChoices choices;
        // The part range 20 to 50 takes customers 2, 3, 4 and 6 by display number. The whole range
        // runs from 1 to the highest display number in the database, 80 here.
        choices.fromCustomer = partRange ? 20 : 1;
        choices.toCustomer = partRange ? 50 : highestDisplayCustomerNumber(fixture.db());
        choices.retail = types.contains('R');
        choices.wholesale = types.contains('W');
        choices.includeInactive = inactive;
        choices.includeNoEmailContact = noEmail;
        choices.allOrderDates = allDates;
        // With all dates the range is wide but still set. Otherwise it covers kDay+1 to kDay+2,
        // which leaves out the day-0 orders 202, 204, 206 and 208.
        choices.start = allDates ? QDate(2000, 1, 1) : kDay.addDays(1);
        choices.end = allDates ? QDate(2026, 1, 1) : kDay.addDays(2);
        // Any other products text, such as "none", leaves chosenStyles empty with allProducts
        // false.
        choices.allProducts = products == QLatin1String("all");
        if (products == QLatin1String("all")) {
            choices.chosenStyles = styles(QStringLiteral("1"));
        } else if (products == QLatin1String("hats unticked")) {
            choices.chosenStyles = styles(QStringLiteral("LineNumber <> ?"), {hats});
        } else if (products == QLatin1String("style C")) {
            choices.chosenStyles = {styleC};
        }
        return choices;
    }

    // The same customers by a plain statement written from the rules themselves.
    QStringList plainSelection(const EmailListChoices& choices) {
        // With no date or product limit, customers are read straight from Customer in address
        // order. With either limit, each customer is joined to its order lines and their items,
        // grouped to one row and ordered by its lowest qualifying order number.
        QString sql = QStringLiteral("SELECT c.Email FROM Customer c");
        const bool byLines = !choices.allOrderDates || !choices.allProducts;
        QVariantList params;
        if (byLines) {
            sql += QStringLiteral(" JOIN OrderHeader h ON h.CustomerNumber = c.CustomerNumber"
                                  " JOIN OrderDetail d ON d.OrderNumber = h.OrderNumber"
                                  " JOIN Item i ON i.ItemNumber = d.ItemNumber");
        }
        sql += QStringLiteral(" WHERE c.Email <> '' AND c.DisplayCustomerNumber <> 0 AND"
                              " c.DisplayCustomerNumber BETWEEN ? AND ?");
        params << choices.fromCustomer << choices.toCustomer;
        // A type test is added only when exactly one of retail and wholesale is set; with both or
        // neither, no type limit applies.
        if (choices.retail != choices.wholesale) {
            sql += QStringLiteral(" AND c.CustomerType = ?");
            params << (choices.retail ? "R" : "W");
        }
        // The two paths keep inactive customers out differently: the line path drops only status
        // I, while the direct path keeps only status A.
        if (!choices.includeInactive) {
            sql += byLines ? QStringLiteral(" AND c.Status <> 'I'")
                           : QStringLiteral(" AND c.Status = 'A'");
        }
        if (!choices.includeNoEmailContact) {
            sql += QStringLiteral(" AND c.ContactByEmail <> 0");
        }
        if (!byLines) {
            sql += QStringLiteral(" ORDER BY c.Email");
        } else {
            if (!choices.allOrderDates) {
                // The stored line date goes through date() so that a value with a time of day
                // compares as its day against the ISO bounds.
                sql += QStringLiteral(" AND date(d.OrderDate) BETWEEN ? AND ?");
                params << choices.start.toString(Qt::ISODate) << choices.end.toString(Qt::ISODate);
            }
            if (!choices.allProducts) {
                QStringList marks;
                // Each chosen style gets one placeholder and one bound key; with no style chosen,
                // no key is bound.
                for (const StoredKey& style : choices.chosenStyles) {
                    marks << QStringLiteral("?");
                    params << style.value();
                }
                sql += QStringLiteral(" AND i.StyleNumber IN (%1)").arg(marks.join(','));
            }
            // Grouping by customer keeps each buyer once, even one with several qualifying lines,
            // and min() orders buyers by their first qualifying order.
            sql += QStringLiteral(" GROUP BY c.CustomerNumber ORDER BY min(d.OrderNumber)");
        }
        QStringList addresses;
        for (const Row& row : fixture.db().query(sql, params)) {
            addresses << row.value(0).toString();
        }
        return addresses;
    }

    test::MailingFixture fixture;
    qint64 hats = 0;
    qint64 styleC = 0;
};

} // namespace

class EmailListBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void theDirectSelectionTakesEveryChosenCustomerByAddress() {
        BuilderFixture data;
        EmailListChoices choices = data.everyone();
        QCOMPARE(selectEmailAddresses(data.fixture.db(), choices),
                 (QStringList{"ann@x.org", "ann@x.org", "bob@x.org", "cy@x.org"}));
        choices.wholesale = false;
        QCOMPARE(selectEmailAddresses(data.fixture.db(), choices),
                 (QStringList{"ann@x.org", "ann@x.org", "cy@x.org"}));
        choices.fromCustomer = 0;
        choices.toCustomer = 0;
        QCOMPARE(selectEmailAddresses(data.fixture.db(), choices), QStringList());
    }

    void theOrderLineSelectionTakesEachBuyerOnceInOrder_data() {
        QTest::addColumn<bool>("allDates");
        QTest::addColumn<int>("firstDay"); // from kDay
        QTest::addColumn<int>("lastDay");
        QTest::addColumn<QString>("styles"); // "*" every product
        // Items (a, b, c), styles (A, B) and customers (by number) numbered as another program
        // may store them: the items on their lines too, the styles on their items, the customers
        // on their orders.
        QTest::addColumn<QVariantMap>("storedAs");
        // Orders dated, and their lines, as another program may store the date: by number.
        QTest::addColumn<QVariantMap>("datedAs");
        // The styles ticked by the user in the builder, rather than handed to the selection.
        QTest::addColumn<bool>("inTheBuilder");
        QTest::addColumn<QStringList>("addresses");
        const QStringList bothAnns{"ann@x.org", "ann@x.org"};
        // Days 0 to 1 take orders 100 (customer 2) and 101 (customer 1), so bob comes before ann
        // by order number.
        QTest::newRow("a date range") << false << 0 << 1 << "*" << QVariantMap() << QVariantMap()
                                      << false << QStringList{"bob@x.org", "ann@x.org"};
        QTest::newRow("style A, all dates")
            << true << 0 << 0 << "A" << QVariantMap() << QVariantMap() << false << bothAnns;
        QTest::newRow("style B, first day") << false << 0 << 0 << "B" << QVariantMap()
                                            << QVariantMap() << false << QStringList{"bob@x.org"};
        QTest::newRow("no style ticked")
            << true << 0 << 0 << "" << QVariantMap() << QVariantMap() << false << QStringList();
        QTest::newRow("both styles, every day")
            << false << -5 << 5 << "AB" << QVariantMap() << QVariantMap() << false
            << QStringList{"bob@x.org", "ann@x.org", "ann@x.org"};
        QTest::newRow("style A left out, b numbered by a text on the item and its lines")
            << false << -5 << 5 << "B" << QVariantMap{{"b", "B1"}} << QVariantMap() << false
            << QStringList{"bob@x.org", "ann@x.org"};
        // Keys at the edges of the integer range must match as stored: a and c sit just below zero
        // and b at the largest qint64. Style A still takes only a's buyers.
        QTest::newRow("the chosen items just below zero, b's lines at the top of the range")
            << false << -5 << 5 << "A"
            << QVariantMap{{"a", -2}, {"c", -1}, {"b", std::numeric_limits<qint64>::max()}}
            << QVariantMap() << false << bothAnns;
        // A customer kept as a real is the buyer of the orders kept under the same, as the
        // engine's join of the two meets them.
        QTest::newRow("style A, all dates, customer 4 kept as 4.5")
            << true << 0 << 0 << "A" << QVariantMap{{"4", 4.5}} << QVariantMap() << false
            << bothAnns;
        QTest::newRow("both styles, every day, customer 4 kept as 4.5")
            << false << -5 << 5 << "AB" << QVariantMap{{"4", 4.5}} << QVariantMap() << false
            << QStringList{"bob@x.org", "ann@x.org", "ann@x.org"};
        // Every order date takes a line whatever its date says, as the period's test never runs.
        const std::pair<const char*, QVariant> dates[] = {
            {"no date", QVariant()},
            {"a date in no form of the program's", QStringLiteral("4 March 2024")},
            {"a date before 2000", QStringLiteral("1999-12-31 00:00:00")}};
        for (const auto& [what, date] : dates) {
            QTest::addRow("every order date, style B left out, order 101 with %s", what)
                << true << 0 << 0 << "A" << QVariantMap() << QVariantMap{{"101", date}} << false
                << bothAnns;
        }
        // A key rounded to a whole number would be style B's.
        const QVariantMap halfBelowB{{"A", 40.5}, {"B", 41}};
        QTest::newRow("style A kept as 40.5 beside style B numbered 41")
            << true << 0 << 0 << "A" << halfBelowB << QVariantMap() << false << bothAnns;
        QTest::newRow("style A kept as 40.5 beside style B numbered 41, ticked alone in the "
                      "builder")
            << true << 0 << 0 << "A" << halfBelowB << QVariantMap() << true << bothAnns;
    }
    // Keys and dates are rewritten before the choices are built, so the chosen styles read from
    // data.styles carry the rewritten keys.
    void theOrderLineSelectionTakesEachBuyerOnceInOrder() {
        QFETCH(bool, allDates);
        QFETCH(int, firstDay);
        QFETCH(int, lastDay);
        QFETCH(QString, styles);
        QFETCH(QVariantMap, storedAs);
        QFETCH(QVariantMap, datedAs);
        QFETCH(bool, inTheBuilder);
        QFETCH(QStringList, addresses);
        BuilderFixture data;
        for (auto kept = storedAs.cbegin(); kept != storedAs.cend(); ++kept) {
            data.storeAs(kept.key(), kept.value());
        }
        for (auto dated = datedAs.cbegin(); dated != datedAs.cend(); ++dated) {
            data.dateAs(dated.key().toLongLong(), dated.value());
        }
        if (inTheBuilder) {
            // The builder path sets no dates and leaves the dialog's own, so only rows over every
            // order date may use it.
            QVERIFY(allDates);
            QCOMPARE(builtInTheBuilder(data.fixture, styles), addresses);
            return;
        }
        EmailListChoices choices = data.everyone();
        choices.allOrderDates = allDates;
        choices.start = kDay.addDays(firstDay);
        choices.end = kDay.addDays(lastDay);
        // "*" marks every product. Otherwise each known letter adds its style's stored key, and an
        // empty text leaves no style chosen.
        choices.allProducts = styles == QLatin1String("*");
        for (const QChar style : styles) {
            if (data.styles.contains(style)) {
                choices.chosenStyles << StoredKey::of(data.styles.value(style));
            }
        }
        QCOMPARE(selectEmailAddresses(data.fixture.db(), choices), addresses);
    }

    void everyChoiceOfTheDialogTakesThePlainSelection_data() {
        QTest::addColumn<QString>("products");
        QTest::addColumn<bool>("allDates");
        QTest::addColumn<bool>("partRange");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QString>("types");
        QTest::addColumn<bool>("noEmail");
        // Every combination of the six choices becomes one row: 4 × 2 × 2 × 2 × 3 × 2 = 192.
        for (const char* products : {"all", "hats unticked", "style C", "none"}) {
            for (const bool allDates : {true, false}) {
                for (const bool partRange : {false, true}) {
                    for (const bool inactive : {false, true}) {
                        for (const char* types : {"RW", "R", "W"}) {
                            for (const bool noEmail : {false, true}) {
                                QTest::addRow("%s, %s dates, %s range, %s, %s, %s", products,
                                              allDates ? "all" : "some",
                                              partRange ? "part" : "whole",
                                              inactive ? "inactive" : "active", types,
                                              noEmail ? "no e-mail too" : "e-mail wanted")
                                    << QString::fromLatin1(products) << allDates << partRange
                                    << inactive << QString::fromLatin1(types) << noEmail;
                            }
                        }
                    }
                }
            }
        }
    }
    void everyChoiceOfTheDialogTakesThePlainSelection() {
        QFETCH(QString, products);
        QFETCH(bool, allDates);
        QFETCH(bool, partRange);
        QFETCH(bool, inactive);
        QFETCH(QString, types);
        QFETCH(bool, noEmail);
        // The fixture is made at the first row and kept for the rest, which only read it;
        // cleanupTestCase releases it.
        if (!choicesFixture_) {
            choicesFixture_ = std::make_unique<ChoicesFixture>();
        }
        ChoicesFixture& data = *choicesFixture_;
        const EmailListChoices choices =
            data.asTheDialogChooses(products, allDates, partRange, inactive, types, noEmail);
        QCOMPARE(selectEmailAddresses(data.fixture.db(), choices), data.plainSelection(choices));
    }

    // Each row mends the fault the row before it was refused for, so the titles reveal the order
    // of the checks. Name comes first, then customer range, then dates (even with allOrderDates
    // set), then customer type.
    void refusesChoicesInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("startAfterEnd");
        QTest::addColumn<bool>("anyType");
        QTest::addColumn<QString>("title");
        QTest::newRow("no name") << "" << 5.0 << 1.0 << 1 << false << "No File Name";
        QTest::newRow("range") << "x" << 5.0 << 1.0 << 1 << false
                               << "Invalid Customer Number Range";
        QTest::newRow("dates, even hidden")
            << "x" << 0.0 << 250.0 << 1 << false << "Invalid Date Range";
        QTest::newRow("no type") << "x" << 0.0 << 250.0 << 0 << false << "No Customers Selected";
        QTest::newRow("accepted") << "x" << 0.0 << 250.0 << 0 << true << "";
    }
    void refusesChoicesInOrder() {
        QFETCH(QString, name);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, startAfterEnd);
        QFETCH(bool, anyType);
        QFETCH(QString, title);
        EmailListChoices choices;
        choices.fromCustomer = from;
        choices.toCustomer = to;
        choices.allOrderDates = true;
        // startAfterEnd 1 puts the start one day after the end; 0 makes them equal, which is
        // accepted.
        choices.start = QDate(2024, 1, 2).addDays(startAfterEnd);
        choices.end = QDate(2024, 1, 2);
        // Only retail is ever set, so anyType false leaves both types off.
        choices.retail = anyType;
        choices.wholesale = false;
        const std::optional<EmailListRefusal> refusal = emailListRefusal(name, choices);
        // No refusal compares as an empty title.
        QCOMPARE(refusal ? refusal->message.title : QString(), title);
    }

    void cleanupTestCase() { choicesFixture_.reset(); }

    // The highest is taken over display numbers, not customer numbers: customer 1 with display
    // number 250 gives 250.
    void theHighestCustomerNumberIsZeroWithoutCustomers() {
        test::MailingFixture fixture;
        QCOMPARE(highestDisplayCustomerNumber(fixture.db()), 0.0);
        fixture.addCustomer(1, 250);
        QCOMPARE(highestDisplayCustomerNumber(fixture.db()), 250.0);
    }

private:
    // Made once for the many rows of the dialog's choices, which only read it.
    std::unique_ptr<ChoicesFixture> choicesFixture_;
};

OVRA_TEST(EmailListBuilderTest)
#include "EmailListBuilderTest.moc"
