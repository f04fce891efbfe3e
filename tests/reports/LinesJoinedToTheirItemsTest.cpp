#include "ReportFill.h"
#include "ReportFixture.h"
#include "ReportLines.h"
#include "SalesCompanyTest.h"
#include "TestRegistry.h"
#include "core/NumberFormatting.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesReport.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test;

// Sales, Sales by Month and Sales by Year of March 2005, filled as their windows fill them, beside
// plain SQL, on files where a key another program left is kept in a form the program never writes
// (a real, a text): a line counts where the engine joins it to an item, that item's own number
// kept the same way included, and its order is charged only through a line that counts, whether
// the program or the engine sums the charges.
class LinesJoinedToTheirItemsTest : public SalesCompanyTest {
    Q_OBJECT

    std::unique_ptr<ReportFill> fill_;
    qint64 spareItem_ = 0; // an item no line names, a scarf

    // The mug's number and a half, which read as a whole number would be the mug's, and its
    // number with a letter after it.
    QVariant mugAsReal() const { return double(keys_.mug) + 0.5; }
    QVariant mugAsText() const { return QString::number(keys_.mug) + "x"; }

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
        execUnchecked("UPDATE Item SET StyleNumber = ? WHERE StyleNumber = ?",
                      {keys_.hats, keys_.hats + 0.5});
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
        QTest::addColumn<bool>("hatsExcluded");

        const QString lineItem = "UPDATE OrderDetail SET ItemNumber = ? WHERE OrderNumber = 1013";
        const QString itemNumber = "UPDATE Item SET ItemNumber = ? WHERE ItemNumber = ?";
        const QVariantList real{mugAsReal()};
        const QVariantList text{mugAsText()};
        for (const bool inEngine : {false, true}) {
            const QString charges = inEngine ? ", the charges summed by the engine" : "";
            QTest::newRow(qPrintable("a line's item as a real" + charges))
                << lineItem << real << false << inEngine << false;
            QTest::newRow(qPrintable("a line's item as a text" + charges))
                << lineItem << text << false << inEngine << false;
            QTest::newRow(qPrintable("an item and its lines as a real" + charges))
                << itemNumber << QVariantList{mugAsReal(), keys_.mug} << true << inEngine << false;
            QTest::newRow(qPrintable("an item and its lines as a text" + charges))
                << itemNumber << QVariantList{mugAsText(), keys_.mug} << true << inEngine << false;
        }
        // Order 1006's line names item 999999, which no item has.
        QTest::newRow("an item's own number as a real")
            << "UPDATE Item SET ItemNumber = 999999.5 WHERE ItemNumber = ?"
            << QVariantList{spareItem_} << false << false << false;
        // Read as a whole number it would be the mug's, and the mug's lines the scarf's.
        QTest::newRow("an item's own number as a real just above another's")
            << itemNumber << QVariantList{double(keys_.mug) + 0.25, spareItem_} << false << false
            << false;
        QTest::newRow("an item's style as a real, the whole style excluded")
            << "UPDATE Item SET StyleNumber = ? WHERE ItemNumber = ?"
            << QVariantList{keys_.hats + 0.5, keys_.hat} << false << false << true;
    }
    void countsWhatTheJoinCounts() {
        QFETCH(QString, set);
        QFETCH(QVariantList, params);
        QFETCH(bool, linesFollow);
        QFETCH(bool, chargesInEngine);
        QFETCH(bool, hatsExcluded);
        QCOMPARE(execUnchecked(set, params), 1);
        if (linesFollow) {
            QVERIFY(execUnchecked("UPDATE OrderDetail SET ItemNumber = ? WHERE ItemNumber = ?",
                                  params) > 1);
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
        QString excluded;
        if (hatsExcluded) {
            criteria.excludedStyles = {keys_.hats};
            excluded = QStringLiteral(" AND Item.StyleNumber NOT IN (%1)").arg(keys_.hats);
        }
        const Row sums =
            db_->query("SELECT sum(Quantity), sum(Quantity * Price)" + counted(excluded)).front();
        const Row charges =
            db_->query("SELECT sum(ShippingCharge), sum(Tax) FROM OrderHeader WHERE OrderNumber IN"
                       " (SELECT OrderDetail.OrderNumber" +
                       counted(excluded) + ")")
                .front();
        const QString currency = options_.currencySymbol;
        const QStringList expected{
            quantity(sums.value(0)), money(sums.value(1), "#,###,##0.00", currency),
            "Total Shipping: " + money(charges.value(0), "###,###,##0.00", currency),
            "Total Tax: " + money(charges.value(1), "###,###,##0.00", currency)};
        // A row for each style by its number; a line whose item's style is no style's counts in
        // the totals alone.
        QStringList styleRows{"Style Totals||"};
        for (const Row& style : db_->query(
                 "SELECT Style.Description, sum(Quantity), sum(Quantity * Price)" +
                 counted(excluded, " INNER JOIN Style ON Style.StyleNumber = Item.StyleNumber") +
                 " GROUP BY Style.StyleNumber ORDER BY Style.Description")) {
            styleRows << "   " + style.value(0).toString() + "|" + quantity(style.value(1)) + "|" +
                             money(style.value(2), "###,###,##0.00");
        }
        // A row for each item by its own number, in the order of the display numbers.
        QStringList itemRows{"Item Totals||"};
        for (const Row& item : db_->query(
                 "SELECT coalesce(Style.Description, '') || ' ' || Color.Description ||"
                 " CASE WHEN Item.SizeNumber > 1 THEN ' ' || Size.Description ELSE '' END ||"
                 " CASE WHEN Item.Status = 'A' THEN '' ELSE ' (Inactive)' END,"
                 " sum(Quantity), sum(Quantity * Price)" +
                 counted(excluded, " LEFT JOIN Style ON Style.StyleNumber = Item.StyleNumber"
                                   " LEFT JOIN Color ON Color.ColorNumber = Item.ColorNumber"
                                   " LEFT JOIN Size ON Size.SizeNumber = Item.SizeNumber") +
                 " GROUP BY Item.ItemNumber ORDER BY Item.DisplayItemNumber, Item.ItemNumber")) {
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
    }
};

OVRA_TEST(LinesJoinedToTheirItemsTest)
#include "LinesJoinedToTheirItemsTest.moc"
