/*
 * Tests the inventory item list. inventoryItems is checked in five sorts across all lines and for
 * a single style. The row text is checked with and without the item number, withInventoryCount is
 * checked rewriting the count column, and inventoryItemHeading is checked cutting the heading.
 * Rows built by itemRow mimic stored rows, so numbers are right-justified to 20 like stored
 * display numbers.
 */
#include "products/InventoryItems.h"

#include "CatalogueFixture.h"
#include "DataFolderFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test::catalogue;

namespace {

QStringList numbersOf(const std::vector<InventoryItemRow>& rows) {
    QStringList numbers;
    for (const InventoryItemRow& row : rows) {
        numbers << row.displayItemNumber.trimmed();
    }
    return numbers;
}

InventoryItemRow itemRow(const QString& number, const QString& style, qint64 color,
                         const QString& code, qint64 size, const QString& sizeName, bool tracked,
                         std::optional<qint64> inventory) {
    // The leading 1 fills the row's first field.
    return {1, number.rightJustified(20), style, color, code, size, sizeName, tracked, inventory};
}

} // namespace

class InventoryItemsTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;

private slots:
    void init() {
        db_ = test::openCatalogueCompany(folder_);
        // Counts that show the inventory order: untracked WS-1 holds the most, M100-B and
        // M100-G are equal.
        db_->exec(QStringLiteral("UPDATE Item SET Inventory = ItemNumber"));
        // Item 2 is brought down to 1 so that it equals item 1.
        db_->exec(QStringLiteral("UPDATE Item SET Inventory = 1 WHERE ItemNumber = 2"));
    }
    void cleanup() { db_.reset(); }

    void listsAllLinesInEachSort_data() {
        QTest::addColumn<InventoryItemSort>("sort");
        QTest::addColumn<QStringList>("numbers");
        // Numbers are stored right-aligned, so a shorter number comes first; the inactive OLD-1
        // is never listed.
        QTest::newRow("item number")
            << InventoryItemSort::ItemNumber
            << QStringList{"WS-1",   "B200-L", "B200-S", "M100-B", "M100-G",
                           "P300-B", "SC10-R", "TR20-B", "TR20-G"};
        QTest::newRow("style, colour, size order")
            << InventoryItemSort::Style
            << QStringList{"M100-B", "M100-G", "P300-B", "B200-S", "B200-L",
                           "TR20-B", "TR20-G", "WS-1",   "SC10-R"};
        // WS-1 comes first because its colour is the N/A colour 1. Items of one colour follow by
        // size order, then by style.
        QTest::newRow("colour, size order, style")
            << InventoryItemSort::Color
            << QStringList{"WS-1",   "M100-B", "P300-B", "TR20-B", "M100-G",
                           "TR20-G", "SC10-R", "B200-S", "B200-L"};
        QTest::newRow("size order, colour, style")
            << InventoryItemSort::Size
            << QStringList{"WS-1",   "M100-B", "P300-B", "M100-G", "SC10-R",
                           "B200-S", "TR20-B", "TR20-G", "B200-L"};
        // WS-1 holds 9, the highest count, yet it is listed last because it is untracked. M100-B
        // and M100-G, equal at 1, close the tracked items.
        QTest::newRow("tracked first, highest count first")
            << InventoryItemSort::Inventory
            << QStringList{"TR20-G", "TR20-B", "SC10-R", "P300-B", "B200-L",
                           "B200-S", "M100-B", "M100-G", "WS-1"};
    }
    void listsAllLinesInEachSort() {
        QFETCH(InventoryItemSort, sort);
        QFETCH(QStringList, numbers);
        QCOMPARE(numbersOf(inventoryItems(*db_, ItemScope::allLines(), sort)), numbers);
    }

    // Within Serving Bowl, B200-L sorts before B200-S. B200-S is item 3, so init gave it a count
    // of 3. Blown Vase's only item, OLD-1, is inactive, so that style lists nothing.
    void listsOneStyleWithItsOwnNames() {
        const std::vector<InventoryItemRow> rows =
            inventoryItems(*db_, ItemScope::style(kServingBowl), InventoryItemSort::ItemNumber);
        QCOMPARE(numbersOf(rows), (QStringList{"B200-L", "B200-S"}));
        QCOMPARE(rows[1].style, QStringLiteral("Serving Bowl"));
        QCOMPARE(rows[1].colorCode, QStringLiteral("SND"));
        QCOMPARE(rows[1].size, QStringLiteral("Small"));
        QVERIFY(rows[1].tracked);
        QCOMPARE(rows[1].inventory, 3);
        QVERIFY(inventoryItems(*db_, ItemScope::style(kBlownVase), InventoryItemSort::Inventory)
                    .empty());
    }

    void buildsTheRowInBothLayouts_data() {
        QTest::addColumn<InventoryItemRow>("row");
        QTest::addColumn<bool>("showNumber");
        QTest::addColumn<QString>("text");
        // Size 1 has a blank name and is shown as N/A. The count 1234 is shown grouped as 1,234.
        const InventoryItemRow mug =
            itemRow("M100-B", "Coffee Mug", kBlue, "BLU", 1, " ", true, 1234);
        QTest::newRow("with the number")
            << mug << true
            << QStringLiteral(
                   "M100-B               Coffee Mug              BLU N/A            1,234");
        QTest::newRow("style alone, 44 wide")
            << mug << false
            << QStringLiteral(
                   "Coffee Mug                                   BLU N/A            1,234");
        // Colour 1 with an empty code shows N/A. An untracked item shows N/A in place of its
        // count, 7 here.
        QTest::newRow("untracked, N/A colour")
            << itemRow("WS-1", "Wheel Class", 1, "", kSmall, "Small", false, 7) << true
            << QStringLiteral(
                   "WS-1                 Wheel Class             N/A Small            N/A");
        // The columns are number 21, style 24 (23 characters and a blank) or 45 when the number is
        // left out, colour code 4, size 10 and count 10, making 69 in all. For example, "Extra
        // Large Size" is cut to "Extra Larg".
        QTest::newRow("negative count, long names cut")
            << itemRow("B200-S", "Serving Bowl With A Very Long Name", kBlue, "BLUE", kSmall,
                       "Extra Large Size", true, -1234)
            << true
            << QStringLiteral(
                   "B200-S               Serving Bowl With A Ver BLUEExtra Larg    -1,234");
        QTest::newRow("the lowest count a Long holds, whole")
            << itemRow("M100-B", "Coffee Mug", kBlue, "BLU", 1, " ", true, -2147483648LL) << true
            << QStringLiteral(
                   "M100-B               Coffee Mug              BLU N/A       -2,147,483,648");
        // A count that cannot be read appears as "damaged", right-aligned in the count column.
        QTest::newRow("a damaged count")
            << itemRow("M100-B", "Coffee Mug", kBlue, "BLU", 1, " ", true, std::nullopt) << true
            << QStringLiteral(
                   "M100-B               Coffee Mug              BLU N/A          damaged");
    }
    void buildsTheRowInBothLayouts() {
        QFETCH(InventoryItemRow, row);
        QFETCH(bool, showNumber);
        QFETCH(QString, text);
        QCOMPARE(inventoryItemRowText(row, showNumber), text);
    }

    void rebuildsTheCountAndCutsTheHeading() {
        const QString row = inventoryItemRowText(
            itemRow("M100-B", "Coffee Mug", kBlue, "BLU", kLarge, "Large", true, 5), false);
        // The first 59 characters are kept and the 10-character count column is rebuilt. An
        // untracked count becomes N/A whatever the number.
        QCOMPARE(withInventoryCount(row, true, -3), row.left(59) + QStringLiteral("        -3"));
        QCOMPARE(withInventoryCount(row, false, 8), row.left(59) + QStringLiteral("       N/A"));
        // The heading is the first 49 characters, that is the 45-wide style and the 4-wide colour
        // code.
        QCOMPARE(inventoryItemHeading(row),
                 QStringLiteral("Coffee Mug                                   BLU "));
    }
};

OVRA_TEST(InventoryItemsTest)
#include "InventoryItemsTest.moc"
