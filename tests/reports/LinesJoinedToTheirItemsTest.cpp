#include "ReportFill.h"
#include "ReportFixture.h"
#include "ReportLines.h"
#include "SalesCompanyTest.h"
#include "TestRegistry.h"
#include "core/NumberFormatting.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesLineSelection.h"
#include "reports/SalesReport.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test;

// Sales, Sales by Month and Sales by Year of March 2005, filled as their windows fill them, beside
// plain SQL, on files where a key another program left is kept in a form the program never writes
// (a real, a text): a line counts where the engine joins it to an item, that item's own number
// kept the same way included, and its order is charged only through a line that counts, whether
// the program or the engine sums the charges; a style or product line so kept is left out by the
// criteria only as the engine's NOT IN leaves it out, so every row it keeps is listed.
class LinesJoinedToTheirItemsTest : public SalesCompanyTest {
    Q_OBJECT

    std::unique_ptr<ReportFill> fill_;
    qint64 spareItem_ = 0; // an item no line names, a scarf

    // A key's number and a half, which read as a whole number would be the key's, and its number
    // with a letter after it.
    static QVariant asReal(qint64 key) { return double(key) + 0.5; }
    static QVariant asText(qint64 key) { return QString::number(key) + "x"; }
    QVariant mugAsReal() const { return asReal(keys_.mug); }
    QVariant mugAsText() const { return asText(keys_.mug); }

    // An item's description as the reports give it, over kItemNames.
    static QString itemDescription() {
        return "coalesce(Style.Description, '') || ' ' || Color.Description ||"
               " CASE WHEN Item.SizeNumber > 1 THEN ' ' || Size.Description ELSE '' END ||"
               " CASE WHEN Item.Status = 'A' THEN '' ELSE ' (Inactive)' END";
    }
    static QString itemNames() {
        return " LEFT JOIN Style ON Style.StyleNumber = Item.StyleNumber"
               " LEFT JOIN Color ON Color.ColorNumber = Item.ColorNumber"
               " LEFT JOIN Size ON Size.SizeNumber = Item.SizeNumber";
    }
    // A test of a line's order date: from `first` to the day before `next`.
    static QString datedFrom(const QDate& first, const QDate& next) {
        return QString("OrderDetail.OrderDate >= '%1' AND OrderDetail.OrderDate < '%2'")
            .arg(first.toString(Qt::ISODate), next.toString(Qt::ISODate));
    }
    // The rows of Sales by Month or by Year: each item (or style or product line, byLine
    // choosing) that `where` leaves in, in the report's order, with the sum of its lines in each
    // of `columns` (tests of the lines' order date) written as `picture`.
    QStringList comparisonRows(GroupLevel level, const QStringList& columns, const char* picture,
                               const QString& where, const QVariantList& params) {
        QString sums;
        for (const QString& column : columns) {
            sums += ", sum(CASE WHEN " + column +
                    " THEN OrderDetail.Quantity * OrderDetail.Price"
                    " END)";
        }
        QString sql;
        if (level == GroupLevel::Item) {
            sql = "SELECT " + itemDescription() + sums + " FROM Item" + itemNames() +
                  " LEFT JOIN OrderDetail ON OrderDetail.ItemNumber = Item.ItemNumber" + where +
                  " GROUP BY Item.ItemNumber ORDER BY Item.DisplayItemNumber, Item.ItemNumber";
        } else {
            const QString table = level == GroupLevel::Line ? "Line" : "Style";
            sql = QString("SELECT %1.Description || CASE WHEN %1.Status = 'A' THEN '' ELSE"
                          " ' (Inactive)' END" +
                          sums +
                          " FROM %1 LEFT JOIN (Item INNER JOIN OrderDetail"
                          " ON OrderDetail.ItemNumber = Item.ItemNumber) ON Item.%2 = %1.%2" +
                          where + " GROUP BY %1.%2 ORDER BY %1.Description, %1.%2")
                      .arg(table, table + "Number");
        }
        QStringList rows;
        for (const Row& row : db_->query(sql, params)) {
            QStringList texts{row.value(0).toString()};
            for (int column = 1; column <= columns.size(); ++column) {
                texts << money(row.value(column), picture);
            }
            rows << texts.join('|');
        }
        return rows;
    }

    // The lines of March 2005 joined to their items (and with `more` joined further), then the
    // condition `where`.
    static QString counted(const QString& where, const QString& more = {}) {
        return " FROM OrderDetail INNER JOIN Item ON OrderDetail.ItemNumber = Item.ItemNumber" +
               more +
               " WHERE OrderDetail.OrderDate >= '2005-03-01' AND OrderDetail.OrderDate <"
               " '2005-04-01'" +
               where;
    }
    static QString money(const QVariant& stored, const char* picture, const QString& prefix = {}) {
        return FormatPicture(Currency::fromStored(stored.toLongLong()),
                             QString::fromLatin1(picture), prefix);
    }
    static QString quantity(const QVariant& stored) {
        return FormatPicture(stored.toLongLong(), QStringLiteral("#,###,##0"));
    }
    // An update as another program may make it, without the relations' checks.
    int execUnchecked(const QString& sql, const QVariantList& params) {
        db_->exec("PRAGMA foreign_keys = OFF");
        const int changed = db_->exec(sql, params);
        db_->exec("PRAGMA foreign_keys = ON");
        return changed;
    }

private slots:
    void initTestCase() {
        openSalesCompany();
        fill_ = std::make_unique<ReportFill>(*db_);
        ReportFixture rows(*db_);
        // Each order's only line: 1013's names a mug, 1014's a cap.
        rows.addOrder({.number = 1013,
                       .customer = keys_.acme,
                       .orderDate = QDate(2005, 3, 12),
                       .paidDate = QDate(2005, 3, 12),
                       .total = test::money("33.00"),
                       .tax = test::money("4.00"),
                       .shipping = test::money("9.00")});
        rows.addOrderLine(1013, 1, keys_.mug, 2, test::money("10.00"));
        rows.addOrder({.number = 1014,
                       .customer = keys_.jones,
                       .orderDate = QDate(2005, 3, 13),
                       .paidDate = QDate(2005, 3, 13),
                       .total = test::money("28.00"),
                       .tax = test::money("0.50"),
                       .shipping = test::money("2.00")});
        rows.addOrderLine(1014, 1, keys_.cap, 1, test::money("25.50"));
        spareItem_ = rows.addItem({.number = "SPARE", .style = keys_.scarves});
    }
    void cleanupTestCase() {
        fill_.reset();
        db_.reset();
    }

    void cleanup() {
        execUnchecked("UPDATE OrderDetail SET ItemNumber = ? WHERE OrderNumber = 1013",
                      {keys_.mug});
        execUnchecked("UPDATE OrderDetail SET OrderNumber = 1014 WHERE OrderNumber = '1014x'", {});
        execUnchecked("UPDATE Item SET ItemNumber = ? WHERE ItemNumber IN (999999.5, ?)",
                      {spareItem_, double(keys_.mug) + 0.25});
        // The hats' style and line B, and every row that names them, back to their numbers.
        const struct {
            const char* column;
            qint64 key;
            qint64 below; // the key whose number and a half a row may take
            QStringList tables;
        } products[] = {{"StyleNumber", keys_.hats, keys_.caps, {"Style", "Item"}},
                        {"LineNumber", keys_.lineB, keys_.lineA, {"Line", "Style", "Item"}}};
        for (const auto& product : products) {
            for (const QString& table : product.tables) {
                execUnchecked(
                    QString("UPDATE %1 SET %2 = ? WHERE %2 IN (?, ?, ?)")
                        .arg(table, QLatin1String(product.column)),
                    {product.key, asReal(product.key), asText(product.key), asReal(product.below)});
            }
        }
        for (const char* table : {"Item", "OrderDetail"}) {
            execUnchecked(QString("UPDATE %1 SET ItemNumber = ? WHERE ItemNumber IN (?, ?)")
                              .arg(QLatin1String(table)),
                          {keys_.mug, mugAsReal(), mugAsText()});
        }
    }

    void countsWhatTheJoinCounts_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QVariantList>("params");
        // The item's lines take its new number too.
        QTest::addColumn<bool>("linesFollow");
        QTest::addColumn<bool>("chargesInEngine");
        // Statements run with the same params after `set`: the rows that name a style or product
        // line take its new number too.
        QTest::addColumn<QStringList>("follow");
        // The styles (product lines with byLine) the criteria leave out, as their tables keep them.
        QTest::addColumn<QVariantList>("excluded");
        QTest::addColumn<bool>("byLine");
        const auto row = [](const QString& name, const QString& set, const QVariantList& params,
                            bool linesFollow, bool chargesInEngine, const QStringList& follow = {},
                            const QVariantList& excluded = {}, bool byLine = false) {
            QTest::newRow(qPrintable(name))
                << set << params << linesFollow << chargesInEngine << follow << excluded << byLine;
        };

        const QString lineItem = "UPDATE OrderDetail SET ItemNumber = ? WHERE OrderNumber = 1013";
        const QString itemNumber = "UPDATE Item SET ItemNumber = ? WHERE ItemNumber = ?";
        const QVariantList real{mugAsReal()};
        const QVariantList text{mugAsText()};
        for (const bool inEngine : {false, true}) {
            const QString charges = inEngine ? ", the charges summed by the engine" : "";
            row("a line's item as a real" + charges, lineItem, real, false, inEngine);
            row("a line's item as a text" + charges, lineItem, text, false, inEngine);
            row("an item and its lines as a real" + charges, itemNumber, {mugAsReal(), keys_.mug},
                true, inEngine);
            row("an item and its lines as a text" + charges, itemNumber, {mugAsText(), keys_.mug},
                true, inEngine);
        }
        // Order 1006's line names item 999999, which no item has.
        row("an item's own number as a real",
            "UPDATE Item SET ItemNumber = 999999.5 WHERE ItemNumber = ?", {spareItem_}, false,
            false);
        // Read as a whole number it would be the mug's, and the mug's lines the scarf's.
        row("an item's own number as a real just above another's", itemNumber,
            {double(keys_.mug) + 0.25, spareItem_}, false, false);
        row("an item's style as a real, the whole style excluded",
            "UPDATE Item SET StyleNumber = ? WHERE ItemNumber = ?", {asReal(keys_.hats), keys_.hat},
            false, false, {}, {keys_.hats});
        row("an item's product line as a real, the whole line excluded",
            "UPDATE Item SET LineNumber = ? WHERE ItemNumber = ?", {asReal(keys_.lineB), keys_.cap},
            false, false, {}, {keys_.lineB}, true);

        const QString styleNumber = "UPDATE Style SET StyleNumber = ? WHERE StyleNumber = ?";
        const QStringList itemsOfStyle{"UPDATE Item SET StyleNumber = ? WHERE StyleNumber = ?"};
        const QString lineNumber = "UPDATE Line SET LineNumber = ? WHERE LineNumber = ?";
        const QStringList stylesAndItemsOfLine{
            "UPDATE Style SET LineNumber = ? WHERE LineNumber = ?",
            "UPDATE Item SET LineNumber = ? WHERE LineNumber = ?"};
        for (const bool asAText : {false, true}) {
            const QString kept = asAText ? "as a text" : "as a real";
            const QVariant hats = asAText ? asText(keys_.hats) : asReal(keys_.hats);
            const QVariant lineB = asAText ? asText(keys_.lineB) : asReal(keys_.lineB);
            row("a style with its items' style " + kept + ", the whole style excluded", styleNumber,
                {hats, keys_.hats}, false, false, itemsOfStyle, {keys_.hats});
            row("a style with its items' style " + kept + ", excluded as kept", styleNumber,
                {hats, keys_.hats}, false, false, itemsOfStyle, {hats});
            row("a product line with its styles' and items' " + kept + ", the whole line excluded",
                lineNumber, {lineB, keys_.lineB}, false, false, stylesAndItemsOfLine, {keys_.lineB},
                true);
            row("a product line with its styles' and items' " + kept + ", excluded as kept",
                lineNumber, {lineB, keys_.lineB}, false, false, stylesAndItemsOfLine, {lineB},
                true);
        }
        // Read as whole numbers, the caps' style and line A would be left out in their place.
        row("a style with its items' style as a real just above another's, excluded as kept",
            styleNumber, {asReal(keys_.caps), keys_.hats}, false, false, itemsOfStyle,
            {asReal(keys_.caps)});
        row("a product line with its styles' and items' as a real just above another's,"
            " excluded as kept",
            lineNumber, {asReal(keys_.lineA), keys_.lineB}, false, false, stylesAndItemsOfLine,
            {asReal(keys_.lineA)}, true);
    }
    void countsWhatTheJoinCounts() {
        QFETCH(QString, set);
        QFETCH(QVariantList, params);
        QFETCH(bool, linesFollow);
        QFETCH(bool, chargesInEngine);
        QFETCH(QStringList, follow);
        QFETCH(QVariantList, excluded);
        QFETCH(bool, byLine);
        QCOMPARE(execUnchecked(set, params), 1);
        if (linesFollow) {
            QVERIFY(execUnchecked("UPDATE OrderDetail SET ItemNumber = ? WHERE ItemNumber = ?",
                                  params) > 1);
        }
        for (const QString& statement : follow) {
            QVERIFY(execUnchecked(statement, params) > 0);
        }
        if (chargesInEngine) {
            // A counted line whose order number is a text, which no order's equals.
            QCOMPARE(
                execUnchecked(
                    "UPDATE OrderDetail SET OrderNumber = '1014x' WHERE OrderNumber = 1014", {}),
                1);
        }

        ReportCriteria criteria;
        criteria.startDate = kMarchFirst;
        criteria.endDate = kMarchLast;
        criteria.productLevel = byLine ? ProductLevel::Line : ProductLevel::Style;
        const QString product = byLine ? "LineNumber" : "StyleNumber";
        const QString groupTable = byLine ? "Line" : "Style";
        // The criteria's test as the engine makes it, on the items and on the groups' own rows.
        QString itemsLeftIn;
        QString groupsLeftIn;
        if (!excluded.isEmpty()) {
            QStringList placeholders;
            for (const QVariant& key : excluded) {
                (byLine ? criteria.excludedLines : criteria.excludedStyles) << StoredKey::of(key);
                placeholders << "?";
            }
            const QString notIn = product + " NOT IN (" + placeholders.join(',') + ")";
            itemsLeftIn = " WHERE Item." + notIn;
            groupsLeftIn = " WHERE " + groupTable + "." + notIn;
        }
        const QString excludedItems = QString(itemsLeftIn).replace(" WHERE ", " AND ");
        const Row sums =
            db_->query("SELECT sum(Quantity), sum(Quantity * Price)" + counted(excludedItems),
                       excluded)
                .front();
        const Row charges =
            db_->query("SELECT sum(ShippingCharge), sum(Tax) FROM OrderHeader WHERE OrderNumber IN"
                       " (SELECT OrderDetail.OrderNumber" +
                           counted(excludedItems) + ")",
                       excluded)
                .front();
        const QString currency = options_.currencySymbol;
        const QStringList expected{
            quantity(sums.value(0)), money(sums.value(1), "#,###,##0.00", currency),
            "Total Shipping: " + money(charges.value(0), "###,###,##0.00", currency),
            "Total Tax: " + money(charges.value(1), "###,###,##0.00", currency)};
        // A row for each style (or product line) by its number; a line whose item's style is no
        // style's counts in the totals alone.
        QStringList styleRows{(byLine ? options_.lineCategoryTitle : options_.styleCategoryTitle) +
                              " Totals||"};
        for (const Row& style :
             db_->query(QString("SELECT %1.Description, sum(Quantity), sum(Quantity * Price)" +
                                counted(excludedItems, " INNER JOIN %1 ON %1.%2 = Item.%2") +
                                " GROUP BY %1.%2 ORDER BY %1.Description")
                            .arg(groupTable, product),
                        excluded)) {
            styleRows << "   " + style.value(0).toString() + "|" + quantity(style.value(1)) + "|" +
                             money(style.value(2), "###,###,##0.00");
        }
        // A row for each item by its own number, in the order of the display numbers.
        QStringList itemRows{"Item Totals||"};
        for (const Row& item : db_->query(
                 "SELECT " + itemDescription() + ", sum(Quantity), sum(Quantity * Price)" +
                     counted(excludedItems, itemNames()) +
                     " GROUP BY Item.ItemNumber ORDER BY Item.DisplayItemNumber, Item.ItemNumber",
                 excluded)) {
            itemRows << "   " + item.value(0).toString() + "|" + quantity(item.value(1)) + "|" +
                            money(item.value(2), "###,###,##0.00");
        }

        const auto sales = [&](const SalesReportView& view) {
            return (*fill_)(
                [&](Database& db) { return buildSalesReport(db, criteria, view, options_); });
        };
        for (const bool dates : {false, true}) {
            const ReportData withCharges = sales({dates, true, true, true});
            QCOMPARE(QStringList({withCharges.header.value("TotalQuantity"),
                                  withCharges.header.value("TotalSales"),
                                  withCharges.header.value("TotalShipping"),
                                  withCharges.header.value("TotalTax")}),
                     expected);
        }
        QCOMPARE(reportLines(sales({false, true, false, false})), styleRows);
        QCOMPARE(reportLines(sales({false, true, true, false})), itemRows);

        ReportCriteria year = criteria;
        chooseWholeYear(year, 2005);
        const ReportData byMonth =
            (*fill_)([&](Database& db) { return buildSalesByMonthReport(db, year, {}, options_); });
        QCOMPARE(byMonth.header.value("MarTotal"), money(sums.value(1), "##,###,##0"));
        const ReportData byYear = (*fill_)([&](Database& db) {
            return buildSalesByYearReport(db, criteria, {}, options_, QDate(2005, 3, 31));
        });
        QCOMPARE(byYear.header.value("Year5Total"),
                 money(sums.value(1), "##,###,##0.00", currency));

        // Every item, style or line the criteria leave in has its row, with its own sums.
        QStringList months;
        for (int month = 1; month <= 12; ++month) {
            const QDate first(2005, month, 1);
            months << datedFrom(first, first.addMonths(1));
        }
        QStringList years;
        for (int column = 2001; column <= 2005; ++column) {
            years << datedFrom(QDate(column, 3, 1), QDate(column, 4, 1));
        }
        for (const bool itemLevel : {false, true}) {
            const GroupLevel level = groupLevelOf(criteria, itemLevel);
            const QString where = itemLevel ? itemsLeftIn : groupsLeftIn;
            QCOMPARE(
                reportLines((*fill_)([&](Database& db) {
                    return buildSalesByMonthReport(db, year, {false, itemLevel, false}, options_);
                })),
                comparisonRows(level, months, "##,###,##0", where, excluded));
            QCOMPARE(reportLines((*fill_)([&](Database& db) {
                         return buildSalesByYearReport(db, criteria, {false, itemLevel, -1},
                                                       options_, QDate(2005, 3, 31));
                     })),
                     comparisonRows(level, years, "##,###,##0.00", where, excluded));
        }
    }
};

OVRA_TEST(LinesJoinedToTheirItemsTest)
#include "LinesJoinedToTheirItemsTest.moc"
