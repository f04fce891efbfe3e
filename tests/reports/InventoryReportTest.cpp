/*
 * Builds the inventory report from a company database filled once in initTestCase, then checks
 * each item's value under retail, wholesale and cost, the header totals, the names shown, the row
 * for a style with no items, and two sort orders. Every test goes through build, which passes the
 * style, sort and value positions through ReportFill to buildInventoryReport with the fixed
 * category words of reportOptions. The style ids in the members are set only in initTestCase, so
 * every test depends on it having run first, as QTest arranges.
 */
#include "reports/InventoryReport.h"

#include "DataFolderFixture.h"
#include "ReportFill.h"
#include "ReportFixture.h"
#include "TestRegistry.h"

#include <QTest>
#include <memory>

using namespace ovra;
using test::FixtureItem;
using test::ReportFill;

namespace {

// The parse result is dereferenced as it is, so callers pass only well-formed amounts.
Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// The header and total checks below expect exactly these category words and the "$" symbol.
OptionValues reportOptions() {
    OptionValues options;
    options.styleCategoryTitle = "Style";
    options.colorCategoryTitle = "Color";
    options.sizeCategoryTitle = "Size";
    options.currencySymbol = "$";
    return options;
}

// The row of a listed item by its number; -1 when the report does not list it.
qsizetype rowOf(const ReportData& data, const QString& item) {
    // A linear scan over the ItemNumber column; the first matching row wins.
    for (qsizetype row = 0; row < data.rowCount(); ++row) {
        if (data.value(row, "ItemNumber") == item) {
            return row;
        }
    }
    return -1;
}

} // namespace

class InventoryReportTest : public QObject {
    Q_OBJECT
private:
    // Holds the installed company files for the whole test case; db_ is the connection every build
    // reads through.
    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;
    // Style ids created in initTestCase; they stay 0 until it runs.
    qint64 mugs_ = 0;
    qint64 retired_ = 0;
    qint64 empty_ = 0;
    qint64 accented_ = 0;

    ReportData build(qint64 style, int sort, int value) {
        return ReportFill(*db_)([&](Database& reader) {
            return buildInventoryReport(reader, {style, sort, value}, reportOptions());
        });
    }

private slots:
    void initTestCase() {
        folder_.installCompanyDatabase();
        db_ = folder_.openCompany();
        // All fixture rows go in under one immediate transaction and become visible together at
        // the commit below.
        Transaction inOne(*db_, Transaction::Kind::Immediate);
        test::ReportFixture fixture(*db_);
        const qint64 line = fixture.addLine("Fixture Line");
        mugs_ = fixture.addStyle("Fixture Mugs", line);
        retired_ = fixture.addStyle("Retired Mugs", line, "I");
        empty_ = fixture.addStyle("Empty Style", line);
        const QDate jan(2024, 1, 10);
        const QDate mar(2024, 3, 1);
        // A style of 0 falls back to mugs_. Wholesale is set one dollar under retail, so A's
        // wholesale is 11.00 while every 1.00 item's is 0.00.
        const auto item = [&](const char* number, qint64 onHand, const char* retail,
                              qint64 style = 0) {
            FixtureItem row;
            row.number = number;
            row.style = style ? style : mugs_;
            row.onHand = onHand;
            row.retail = money(retail);
            row.wholesale = money(retail) - money("1.00");
            return row;
        };
        FixtureItem a = item("A", 15, "12.00");
        a.color = 2;
        a.size = 2;
        const qint64 itemA = fixture.addItem(a);
        // With 15 on hand, the expected cost 70.00 takes the whole March receipt of 10 for 50.00
        // and 5 of the January 20 for 80.00 at 4.00 each; the -2 entry adds nothing.
        fixture.addInventoryTransaction(itemA, jan, 20, money("80.00"));
        fixture.addInventoryTransaction(itemA, mar, 10, money("50.00"));
        fixture.addInventoryTransaction(itemA, mar, -2, Currency());
        FixtureItem b = item("B", 7, "1.00");
        // An item with status "I" must not appear in any listing.
        b.status = "I";
        fixture.addItem(b);
        FixtureItem c = item("C", 9, "1.00");
        c.tracked = false;
        fixture.addItem(c);
        // D's on-hand count is below zero, which the "below zero" row values at the newest
        // receipt's unit cost.
        const qint64 itemD = fixture.addItem(item("D", -3, "10.00"));
        fixture.addInventoryTransaction(itemD, jan, 5, money("40.00"));
        fixture.addInventoryTransaction(itemD, mar, 10, money("50.00"));
        const qint64 itemE = fixture.addItem(item("E", 1, "1.00"));
        fixture.addInventoryTransaction(itemE, jan, 3, money("10.00"));
        const qint64 itemF = fixture.addItem(item("F", 15, "1.00"));
        fixture.addInventoryTransaction(itemF, jan, 3, money("9.00"));
        fixture.addInventoryTransaction(itemF, mar, 10, money("50.00"));
        const qint64 itemG = fixture.addItem(item("G", 6, "1.00"));
        // Two receipts on one date: the second one added is used first, per the "higher number
        // first" row.
        fixture.addInventoryTransaction(itemG, mar, 4, money("40.00"));
        fixture.addInventoryTransaction(itemG, mar, 4, money("20.00"));
        fixture.addItem(item("H", 5, "1.00"));
        fixture.addItem(item("I", 2, "3.00", retired_));
        const qint64 itemJ = fixture.addItem(item("J", 10, "1.00"));
        fixture.addInventoryTransaction(itemJ, jan, 5, money("99.00"));
        fixture.addInventoryTransaction(itemJ, mar, 10, money("50.00"));
        fixture.addItem(item("K", 0, "4.00"));
        FixtureItem z = item("Z", 4, "1.00");
        z.color = 999; // no such colour
        fixture.addItem(z);
        accented_ = fixture.addStyle("Accented Numbers", line);
        // Added out of their expected order, so the sort test shows the report sorting rather than
        // keeping insertion order.
        for (const char* number : {"F3", "\u00C91", "E2", "d4"}) {
            fixture.addItem(item(number, 1, "1.00", accented_));
        }
        inOne.commit();
    }

    // An empty onHand marks an item the report must leave out under both retail and cost.
    void valuesEachItem_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("onHand");
        QTest::addColumn<QString>("retail");
        QTest::addColumn<QString>("cost");
        QTest::newRow("A: whole receipt, then part of the older") << "A"
                                                                  << "15"
                                                                  << "180.00"
                                                                  << "70.00";
        // One unit of a 3-unit receipt costing 10.00 is 3.333..., which shows as 3.33.
        QTest::newRow("E: prorated to the cent") << "E"
                                                 << "1"
                                                 << "1.00"
                                                 << "3.33";
        // Retail is -3 × 10.00; cost is -3 × 5.00, the unit cost of the 10 for 50.00 receipt from
        // March.
        QTest::newRow("D: below zero at the newest cost") << "D"
                                                          << "-3"
                                                          << "-30.00"
                                                          << "-15.00";
        // The receipts cover only 13 of the 15 units: 50.00 + 9.00 = 59.00, and the other 2 units
        // add nothing.
        QTest::newRow("F: receipts short of the stock") << "F"
                                                        << "15"
                                                        << "15.00"
                                                        << "59.00";
        // 4 units from the 20.00 receipt at 5.00 (20.00), then 2 from the 40.00 receipt at 10.00
        // (20.00), making 40.00.
        QTest::newRow("G: one date, higher number first") << "G"
                                                          << "6"
                                                          << "6.00"
                                                          << "40.00";
        QTest::newRow("H: no receipts") << "H"
                                        << "5"
                                        << "5.00"
                                        << "0.00";
        // 2 × 3.00 = 6.00 at retail; with no receipts its cost is 0.00.
        QTest::newRow("I: inactive style") << "I"
                                           << "2"
                                           << "6.00"
                                           << "0.00";
        // The newest receipt of 10 for 50.00 covers all 10 on hand, so the older 5 for 99.00 is
        // never used.
        QTest::newRow("J: exactly the newest receipt") << "J"
                                                       << "10"
                                                       << "10.00"
                                                       << "50.00";
        QTest::newRow("K: nothing on hand") << "K"
                                            << "0"
                                            << "0.00"
                                            << "0.00";
        QTest::newRow("B: inactive") << "B"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("C: not tracked") << "C"
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("Z: a colour without its record") << "Z"
                                                        << ""
                                                        << ""
                                                        << "";
    }
    void valuesEachItem() {
        QFETCH(QString, item);
        QFETCH(QString, onHand);
        QFETCH(QString, retail);
        QFETCH(QString, cost);
        // Both builds cover all styles; under the cost choice the cost still lands in the
        // RetailValue column.
        const ReportData atRetail = build(0, 0, 0);
        const ReportData atCost = build(0, 0, 2);
        const qsizetype row = rowOf(atRetail, item);
        if (onHand.isEmpty()) {
            QCOMPARE(row, qsizetype(-1));
            QCOMPARE(rowOf(atCost, item), qsizetype(-1));
            return;
        }
        QVERIFY(row >= 0);
        QCOMPARE(atRetail.value(row, "Inventory"), onHand);
        QCOMPARE(atRetail.value(row, "RetailValue"), retail);
        // The row is looked up again because the two builds need not list the items in the same
        // rows.
        QCOMPARE(atCost.value(rowOf(atCost, item), "RetailValue"), cost);
    }

    void showsTheItemsNames() {
        const ReportData data = build(mugs_, 0, 0);
        const qsizetype a = rowOf(data, "A");
        QCOMPARE(data.value(a, "Style"), QStringLiteral("Fixture Mugs"));
        QCOMPARE(data.value(a, "Color"), QStringLiteral("Harbor Blue"));
        QCOMPARE(data.value(a, "Size"), QStringLiteral("Small"));
        // E sets no colour or size, and the report shows empty text rather than a name.
        QCOMPARE(data.value(rowOf(data, "E"), "Color"), QString());
        QCOMPARE(data.value(rowOf(data, "E"), "Size"), QString());
        // I's style is not mugs_, so it is missing here, yet it is the only row when its own style
        // is chosen.
        QCOMPARE(rowOf(data, "I"), qsizetype(-1));
        QCOMPARE(rowOf(build(retired_, 0, 0), "I"), qsizetype(0));
    }

    void totalsCountOnlyStockOnHand_data() {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("total");
        // On hand above zero: A 15, E 1, F 15, G 6, H 5, J 10; D (-3) and K (0) count for nothing.
        QTest::newRow("retail") << 0 << "Retail"
                                << "$217.00";
        QTest::newRow("wholesale") << 1 << "Wholesale"
                                   << "$165.00";
        QTest::newRow("cost") << 2 << "Cost"
                              << "$222.33";
        QTest::newRow("any other position") << 7 << "Cost"
                                            << "$222.33";
    }
    void totalsCountOnlyStockOnHand() {
        QFETCH(int, basis);
        QFETCH(QString, title);
        QFETCH(QString, total);
        const ReportData data = build(mugs_, 0, basis);
        QCOMPARE(data.header.value("ReportTitle"), QStringLiteral("Inventory"));
        QCOMPARE(data.header.value("ValueTitle"), title);
        QCOMPARE(data.header.value("TotalInventory"), QStringLiteral("52"));
        QCOMPARE(data.header.value("TotalValue"), total);
    }

    void aStyleWithoutItemsSaysSo() {
        // A style with no items yields a single placeholder row with blank item fields and zero
        // totals.
        const ReportData data = build(empty_, 0, 2);
        QCOMPARE(data.rows.size(), 1);
        QCOMPARE(data.value(0, "Style"), QStringLiteral("No Items for Selected Style"));
        QCOMPARE(data.value(0, "ItemNumber"), QString());
        QCOMPARE(data.value(0, "RetailValue"), QString());
        QCOMPARE(data.header.value("TotalInventory"), QStringLiteral("0"));
        QCOMPARE(data.header.value("TotalValue"), QStringLiteral("$0.00"));
    }

    void sortsByInventoryLargestFirst() {
        // Position 4 sorts by inventory, largest first: A and F tie at 15 with A ahead, and D at
        // -3 comes after K at 0.
        const ReportData data = build(mugs_, 4, 0);
        QStringList order;
        for (qsizetype row = 0; row < data.rowCount(); ++row) {
            order << data.value(row, "ItemNumber");
        }
        QCOMPARE(order, QStringList({"A", "F", "J", "G", "H", "E", "K", "D"}));
    }

    // The item numbers' index folds only A to Z; the list follows the names' order all the same.
    void sortsByItemNumberInTheNamesOrder() {
        // The expected order puts lower-case d4 first and É1 beside E2, ahead of it, as if É were
        // E.
        const ReportData data = build(accented_, 0, 0);
        QStringList order;
        for (qsizetype row = 0; row < data.rowCount(); ++row) {
            order << data.value(row, "ItemNumber");
        }
        QCOMPARE(order, QStringList({"d4", "\u00C91", "E2", "F3"}));
    }

    // The user's style word replaces "Style" in the all-styles entry (upper-case and plural), in
    // sort entry 1, and in the report header's StyleTitle.
    void usesTheUsersCategoryWords() {
        OptionValues options = reportOptions();
        options.styleCategoryTitle = "Model";
        QCOMPARE(allStylesEntry(options), QStringLiteral("ALL MODELS"));
        QCOMPARE(inventorySortEntries(options).at(1), QStringLiteral("Sort by Model"));
        // An empty choice set still builds a report whose header carries the style word.
        QCOMPARE(ReportFill(*db_)([&](Database& reader) {
                     return buildInventoryReport(reader, {}, options);
                 }).header.value("StyleTitle"),
                 QStringLiteral("Model"));
    }
};

OVRA_TEST(InventoryReportTest)

#include "InventoryReportTest.moc"
