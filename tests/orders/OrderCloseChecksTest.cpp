/*
 * Table tests for checkClose, which takes a CloseForm describing an order dialog being closed and
 * returns a CloseVerdict. The verdict holds the path (refused, save, delete, paid, shipped or
 * nothing), the titled messages in the order they are raised, and the corrected values. formWith
 * builds one baseline new order and applies short "field=value" changes to it. check runs the form
 * with a lookup that reports only order 500 as taken. The default locale is US English for the
 * whole class, so dates and amounts are written and read the same on every machine, and it is
 * restored to C at the end.
 */
#include "orders/OrderCloseChecks.h"

#include "TestRegistry.h"
#include "core/DateFormatting.h"

#include <QLocale>
#include <QTest>

using namespace ovra;

namespace {

// Every date in the table is written as an offset in days from this one.
const QDate kOpened(2024, 7, 17);
// The only number that check's lookup reports as already on the database.
constexpr qint64 kTakenNumber = 500;

// Dates are turned into text with FormatShortDate, so the form holds date text in the same form
// the formatter produces under the US locale.
QString dayText(int offset) {
    return FormatShortDate(kOpened.addDays(offset));
}

// A new order of number 100 opened and dated kOpened, with lines, shipped "No", shipping 10.00
// and tax 0.00 worked out by the dialog, a source and a method; then the changes, "field=value"
// separated by blanks: "shipping" and "tax" as typed, "worked" a shipping the dialog worked out.
CloseForm formWith(const QString& changes) {
    CloseForm form;
    form.kind = OrderDialogKind::NewOrder;
    form.currentNumber = 100;
    form.orderNumberText = QStringLiteral("100");
    form.orderDateText = dayText(0);
    form.orderDateAtOpen = kOpened;
    // The data rows treat 1 as shipped Yes, 2 as No and 3 as N/A.
    form.shippedStatus = 2;
    form.shippedStatusAtOpen = 2;
    form.hasLines = true;
    form.shipping = BoxAmount{Currency::fromCents(1000)};
    form.tax = BoxAmount{Currency()};
    form.sourceSelected = true;
    form.orderMethodSelected = true;
    // 15479 cents is $154.79; the total only matters for the negative-total warning.
    form.total = Currency::fromCents(15479);
    // Changes are split on blanks with empty parts dropped. Each change is split at its first '=',
    // and the value is everything after it, so "number=" gives a blank number.
    for (const QString& change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString field = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        if (field == QLatin1String("kind")) {
            // Any kind word not listed falls back to NewOrder.
            form.kind = value == QLatin1String("changed")   ? OrderDialogKind::ChangedOrder
                        : value == QLatin1String("display") ? OrderDialogKind::Display
                        : value == QLatin1String("paid")    ? OrderDialogKind::PaidOnly
                        : value == QLatin1String("shipped") ? OrderDialogKind::ShippedOnly
                                                            : OrderDialogKind::NewOrder;
        } else if (field == QLatin1String("current")) {
            form.currentNumber = value.toLongLong();
        } else if (field == QLatin1String("number")) {
            form.orderNumberText = value;
        } else if (field == QLatin1String("date")) {
            // The word "bad" is kept as literal text that is not a date; any other value is a day
            // offset, so "date=-2" gives kOpened less two days.
            form.orderDateText = value == QLatin1String("bad") ? value : dayText(value.toInt());
        } else if (field == QLatin1String("ship")) {
            form.shipDateText = value == QLatin1String("bad") ? value : dayText(value.toInt());
        } else if (field == QLatin1String("shipped")) {
            form.shippedStatus = value.toInt();
        } else if (field == QLatin1String("paid")) {
            // The paid date is set as a date, not as text, so only its position relative to the
            // order date is tested.
            form.paidDate = kOpened.addDays(value.toInt());
        } else if (field == QLatin1String("lines")) {
            // Only "1" keeps lines; "lines=0" makes an order with no lines.
            form.hasLines = value == QLatin1String("1");
        } else if (field == QLatin1String("shipping")) {
            // Typed shipping goes through ReadTypedBox, so text that is not an amount reaches
            // checkClose as the box's failed reading.
            form.shipping = ReadTypedBox(value, QStringLiteral("$"), 2);
        } else if (field == QLatin1String("worked")) {
            // A worked-out shipping skips the typed reader and is always a parsed amount; the
            // value must parse, as "-3.00" does.
            form.shipping = BoxAmount{*Currency::parse(value)};
        } else if (field == QLatin1String("tax")) {
            form.tax = ReadTypedBox(value, QStringLiteral("$"), 2);
        } else if (field == QLatin1String("source")) {
            // Any value clears the selection; the rows write "source=0".
            form.sourceSelected = false;
        } else if (field == QLatin1String("method")) {
            form.orderMethodSelected = false;
        } else if (field == QLatin1String("total")) {
            form.total = *Currency::parse(value);
        }
    }
    return form;
}

// Maps each path to the word the data rows use; a value outside the cases gives an empty string.
QString pathName(ClosePath path) {
    switch (path) {
    case ClosePath::Refused:
        return QStringLiteral("refused");
    case ClosePath::Save:
        return QStringLiteral("save");
    case ClosePath::Delete:
        return QStringLiteral("delete");
    case ClosePath::PaidOnly:
        return QStringLiteral("paid");
    case ClosePath::ShippedOnly:
        return QStringLiteral("shipped");
    case ClosePath::Nothing:
        return QStringLiteral("nothing");
    }
    return {};
}

CloseVerdict check(const QString& changes) {
    // Order 500 is taken; every other number is free.
    return checkClose(formWith(changes), [](qint64 number) { return number == kTakenNumber; });
}

} // namespace

class OrderCloseChecksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // Messages are joined with "|", so an empty string means the verdict raised no messages.
    void verdicts_data() {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("messages"); // titles in order, "|" between
        QTest::newRow("plain save") << ""
                                    << "save"
                                    << "";
        // 700000 is the highest number accepted. 700001 is refused unless it is already the
        // current number, and 0, a blank and the taken 500 are refused.
        QTest::newRow("number 700000") << "number=700000"
                                       << "save"
                                       << "";
        QTest::newRow("number 700001") << "number=700001"
                                       << "refused"
                                       << "Invalid Order Number";
        QTest::newRow("700001 unchanged") << "current=700001 number=700001"
                                          << "save"
                                          << "";
        QTest::newRow("number 0") << "number=0"
                                  << "refused"
                                  << "Invalid Order Number";
        // A blank number is refused even with no lines, so the number check comes before an order
        // without lines is sent down the delete path.
        QTest::newRow("number blank") << "number= lines=0"
                                      << "refused"
                                      << "Invalid Order Number";
        QTest::newRow("number taken") << "number=500"
                                      << "refused"
                                      << "Invalid Order Number";
        QTest::newRow("date not a date") << "date=bad"
                                         << "refused"
                                         << "Invalid Order Date";
        // With shipped Yes, a ship date up to 100 days after the order date saves quietly. At 101
        // days it saves with a warning, and one day before the order date it is refused.
        QTest::newRow("ship 100 days on") << "ship=100 shipped=1"
                                          << "save"
                                          << "";
        QTest::newRow("ship 101 days on") << "ship=101 shipped=1"
                                          << "save"
                                          << "Ship Date Warning";
        QTest::newRow("ship same day") << "ship=0 shipped=1"
                                       << "save"
                                       << "";
        QTest::newRow("ship a day early") << "ship=-1 shipped=1"
                                          << "refused"
                                          << "Invalid Ship Date";
        QTest::newRow("ship not a date") << "ship=bad"
                                         << "refused"
                                         << "Invalid Ship Date";
        // A ship date with shipped N/A still saves, with a notice; shipped Yes with no ship date
        // saves with a "No Ship Date" notice.
        QTest::newRow("ship date with N/A") << "ship=0 shipped=3"
                                            << "save"
                                            << "Shipped Not Selected";
        QTest::newRow("shipped without date") << "shipped=1"
                                              << "save"
                                              << "No Ship Date";
        // A new order may be dated up to 100 days back or 30 days ahead without a warning. From
        // 101 days back or 31 days ahead it warns, but it still saves.
        QTest::newRow("new order 100 days back") << "date=-100"
                                                 << "save"
                                                 << "";
        QTest::newRow("new order 101 days back") << "date=-101"
                                                 << "save"
                                                 << "Order Date Warning";
        QTest::newRow("new order 365 days back") << "date=-365"
                                                 << "save"
                                                 << "Order Date Warning";
        QTest::newRow("new order 366 days back") << "date=-366"
                                                 << "save"
                                                 << "Order Date Warning";
        QTest::newRow("new order 30 days on") << "date=30"
                                              << "save"
                                              << "";
        QTest::newRow("new order 31 days on") << "date=31"
                                              << "save"
                                              << "Order Date Warning";
        // A changed order is allowed 100 days either way from its opening date before it warns, so
        // 30 days ahead is no warning here.
        QTest::newRow("changed by 100") << "kind=changed date=100"
                                        << "save"
                                        << "";
        QTest::newRow("changed by -100") << "kind=changed date=-100"
                                         << "save"
                                         << "";
        QTest::newRow("changed by 101") << "kind=changed date=101"
                                        << "save"
                                        << "Order Date Warning";
        QTest::newRow("changed by -101") << "kind=changed date=-101"
                                         << "save"
                                         << "Order Date Warning";
        // Shipping up to 999.99 is accepted and 1,000.00 is refused. A decimal comma ("12,50") and
        // large refunds are accepted, but "1e309" and a lone "-" are refused.
        QTest::newRow("shipping 999.99") << "shipping=999.99"
                                         << "save"
                                         << "";
        QTest::newRow("shipping 1000.00") << "shipping=1,000.00"
                                          << "refused"
                                          << "Invalid Shipping Amount";
        QTest::newRow("shipping with a decimal comma") << "shipping=12,50"
                                                       << "save"
                                                       << "";
        QTest::newRow("shipping not an amount") << "shipping=1e309"
                                                << "refused"
                                                << "Invalid Shipping Amount";
        QTest::newRow("shipping refunded on a return") << "shipping=-99,999.99"
                                                       << "save"
                                                       << "";
        QTest::newRow("shipping only a sign") << "shipping=-"
                                              << "refused"
                                              << "Invalid Shipping Amount";
        // A negative shipping worked out by the dialog is saved as it is.
        QTest::newRow("shipping worked out negative") << "worked=-3.00"
                                                      << "save"
                                                      << "";
        // Tax must read as an amount: "0x1F" and "refund" are refused, while a negative refund
        // such as -4.25 saves.
        QTest::newRow("tax not an amount") << "tax=0x1F"
                                           << "refused"
                                           << "Invalid Tax Amount";
        QTest::newRow("tax refunded on a return") << "tax=-4.25"
                                                  << "save"
                                                  << "";
        QTest::newRow("tax a word") << "tax=refund"
                                    << "refused"
                                    << "Invalid Tax Amount";
        // Without lines the path is delete, and the shipping limit and source checks are not
        // applied.
        QTest::newRow("shipping unchecked without lines") << "shipping=1000 lines=0"
                                                          << "delete"
                                                          << "";
        QTest::newRow("no source") << "source=0"
                                   << "refused"
                                   << "No Source of Sale";
        QTest::newRow("no method") << "method=0"
                                   << "refused"
                                   << "No Order Method";
        QTest::newRow("no source without lines") << "source=0 lines=0"
                                                 << "delete"
                                                 << "";
        // A paid date before the order date is refused; the same day is accepted.
        QTest::newRow("paid before the order") << "paid=-1"
                                               << "refused"
                                               << "Invalid Paid Date";
        QTest::newRow("paid the same day") << "paid=0"
                                           << "save"
                                           << "";
        // A notice raised before a refusal stays in the messages, ahead of the refusal's title.
        QTest::newRow("notice kept before a refusal") << "shipped=1 source=0"
                                                      << "refused"
                                                      << "No Ship Date|No Source of Sale";
        // A display-only close takes the nothing path even with a zero number and no source.
        QTest::newRow("plain display") << "kind=display number=0 source=0"
                                       << "nothing"
                                       << "";
        // The paid-only and shipped-only kinds take their own paths and skip the number, lines and
        // source checks. The ship date is still checked, so an early ship date is refused.
        QTest::newRow("paid only") << "kind=paid number=0 lines=0"
                                   << "paid"
                                   << "";
        QTest::newRow("shipped only, no source") << "kind=shipped source=0 ship=2 shipped=2"
                                                 << "shipped"
                                                 << "Shipped Not Selected";
        QTest::newRow("shipped only, early ship date") << "kind=shipped ship=-1 shipped=1"
                                                       << "refused"
                                                       << "Invalid Ship Date";
    }
    void verdicts() {
        QFETCH(QString, changes);
        QFETCH(QString, path);
        QFETCH(QString, messages);
        const CloseVerdict verdict = check(changes);
        // Comparing path words and joined titles gives a readable failure that shows both sides.
        QCOMPARE(pathName(verdict.path), path);
        QStringList titles;
        for (const CloseMessage& message : verdict.messages) {
            titles << message.title;
        }
        QCOMPARE(titles.join(QLatin1Char('|')), messages);
    }

    // Every number refusal ends with the same "will be reset" line and names OrderNumber as the
    // control to reset.
    void orderNumberRefusals() {
        QCOMPARE(check("number=0").messages.front().text,
                 QStringLiteral("Order Number cannot be zero or blank.\n\nThe Order Number will "
                                "be reset!"));
        QCOMPARE(check("number=700001").messages.front().text,
                 QStringLiteral("Order Number cannot be changed to a number > 700000.\n\nThe "
                                "Order Number will be reset!"));
        const CloseVerdict taken = check("number=500");
        QCOMPARE(taken.messages.front().text,
                 QStringLiteral("Order Number already on database.\n\nThe Order Number will be "
                                "reset!"));
        QCOMPARE(taken.reset, CloseControl::OrderNumber);
        // typedOrderNumber keeps the leading digits, so "12ab" reads as 12.
        QCOMPARE(typedOrderNumber(QStringLiteral("12ab")), 12);
        // An accepted number is carried into the verdict's orderNumber.
        QCOMPARE(check("number=250").orderNumber, 250);
    }

    void dateWarningTexts() {
        auto text = [](const QString& changes) { return check(changes).messages.front().text; };
        // 366 days back gives the one-year text, while 365 still gives the 100-day text, so the
        // year message takes over only past 365 days.
        QCOMPARE(text("date=-366"), QStringLiteral("WARNING: The Order Date is over one year "
                                                   "earlier than the current date."));
        QCOMPARE(text("date=-365"), QStringLiteral("WARNING: The Order Date is over 100 days "
                                                   "earlier than the current date."));
        QCOMPARE(text("date=31"), QStringLiteral("WARNING: The Order Date is over 30 days later "
                                                 "than the current date."));
        // A date that is not a date resets the OrderDate control.
        QCOMPARE(check("date=bad").reset, CloseControl::OrderDate);
    }

    void correctionsAndValues() {
        // A ship date with shipped N/A switches shipped to Yes (status 1) and marks the shipped
        // field as changed; the ship date stays kOpened plus 3.
        const CloseVerdict notice = check("ship=3 shipped=3");
        QVERIFY(notice.shippedSetToYes);
        QCOMPARE(notice.shippedStatus, 1);
        QCOMPARE(notice.shipDate, kOpened.addDays(3));
        QVERIFY(notice.isShippedChanged);
        // With shipped Yes and no ship date, the ship date is set to the order date: here both are
        // kOpened less two days.
        const CloseVerdict defaulted = check("date=-2 shipped=1");
        QVERIFY(defaulted.shipDateSetToOrderDate);
        QCOMPARE(defaulted.shipDate, kOpened.addDays(-2));
        QCOMPARE(defaulted.orderDate, kOpened.addDays(-2));
        // Shipped N/A with no ship date leaves the ship date empty and the status at 3.
        const CloseVerdict blank = check("shipped=3");
        QVERIFY(!blank.shipDate);
        QCOMPARE(blank.shippedStatus, 3);
        // Each refusal names the control that takes focus: ship date, shipping or tax.
        QCOMPARE(check("ship=-1 shipped=1").focus, CloseControl::ShipDate);
        QCOMPARE(check("shipping=1000").focus, CloseControl::Shipping);
        QCOMPARE(check("tax=abc").focus, CloseControl::Tax);
    }

    void negativeTotalWarnsAfterTheSave() {
        // A negative total saves and then raises a "Shipping Charge Warning" after the save.
        // Neither a zero shipping nor the plain form raises it.
        const CloseVerdict verdict = check("total=-5.00");
        QVERIFY(verdict.afterSave);
        QCOMPARE(verdict.afterSave->title, QStringLiteral("Shipping Charge Warning"));
        QVERIFY(!check("total=-5.00 shipping=0").afterSave);
        QVERIFY(!check("").afterSave);
    }
};

OVRA_TEST(OrderCloseChecksTest)
#include "OrderCloseChecksTest.moc"
