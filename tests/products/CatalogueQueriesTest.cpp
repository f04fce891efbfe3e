#include "products/CatalogueQueries.h"

#include "CatalogueFixture.h"
#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "products/CatalogueRows.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test::catalogue;

namespace {

QStringList numbersOf(const std::vector<ItemListRow>& rows) {
    QStringList numbers;
    for (const ItemListRow& row : rows) {
        numbers << row.displayItemNumber.trimmed();
    }
    return numbers;
}

QStringList descriptionsOf(const std::vector<CatalogueEntry>& entries) {
    QStringList descriptions;
    for (const CatalogueEntry& entry : entries) {
        descriptions << entry.description;
    }
    return descriptions;
}

} // namespace

class CatalogueQueriesTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;

private slots:
    void init() {
        folder_.installCompanyDatabase();
        db_ = folder_.openCompany();
        test::addCatalogueFixture(*db_);
    }
    void cleanup() { db_.reset(); }

    void listsAllLinesInEachOrder_data() {
        QTest::addColumn<ProductItemSort>("sort");
        QTest::addColumn<QStringList>("numbers");
        // Numbers are stored right-aligned, so a shorter number comes first.
        QTest::newRow("item number")
            << ProductItemSort::ItemNumber
            << QStringList{"WS-1",   "B200-L", "B200-S", "M100-B", "M100-G",
                           "P300-B", "SC10-R", "TR20-B", "TR20-G"};
        QTest::newRow("colour, then size order")
            << ProductItemSort::Color
            << QStringList{"WS-1",   "M100-B", "P300-B", "TR20-B", "M100-G",
                           "TR20-G", "SC10-R", "B200-S", "B200-L"};
        QTest::newRow("size order, then colour")
            << ProductItemSort::Size
            << QStringList{"WS-1",   "M100-B", "P300-B", "M100-G", "SC10-R",
                           "B200-S", "TR20-B", "TR20-G", "B200-L"};
        QTest::newRow("wholesale, equal prices by number")
            << ProductItemSort::Wholesale
            << QStringList{"M100-B", "M100-G", "P300-B", "B200-S", "TR20-B",
                           "TR20-G", "SC10-R", "B200-L", "WS-1"};
        QTest::newRow("retail") << ProductItemSort::Retail
                                << QStringList{"M100-B", "M100-G", "P300-B", "B200-S", "TR20-B",
                                               "TR20-G", "SC10-R", "B200-L", "WS-1"};
    }
    void listsAllLinesInEachOrder() {
        QFETCH(ProductItemSort, sort);
        QFETCH(QStringList, numbers);
        QCOMPARE(numbersOf(productItems(*db_, ItemScope::allLines(), false, sort)), numbers);
    }

    void showsAnItemRowInItsColumns() {
        const std::vector<ItemListRow> rows =
            productItems(*db_, ItemScope::style(6), false, ProductItemSort::ItemNumber);
        QCOMPARE(rows.size(), std::size_t(1));
        const QString row = productsRowText(rows.front());
        QCOMPARE(row, QStringLiteral("WS-1                  N/A  N/A               60.00       "
                                     "60.00  N"));
        QCOMPARE(row.size(), 65);
    }

    void marksInactiveRowsOnlyWhenAsked() {
        QVERIFY(!numbersOf(
                     productItems(*db_, ItemScope::allLines(), false, ProductItemSort::ItemNumber))
                     .contains(QStringLiteral("OLD-1")));
        const std::vector<ItemListRow> all =
            productItems(*db_, ItemScope::style(kBlownVase), true, ProductItemSort::ItemNumber);
        QCOMPARE(all.size(), std::size_t(1));
        QCOMPARE(productsRowText(all.front()).left(27),
                 QStringLiteral("OLD-1               * GRY  "));
        QCOMPARE(productsRowText(productItems(*db_, ItemScope::style(kCoffeeMug), true,
                                              ProductItemSort::ItemNumber)
                                     .front())
                     .mid(20, 2),
                 QStringLiteral("  "));

        QCOMPARE(descriptionsOf(lines(*db_, false)),
                 (QStringList{"Hand-Woven Textiles", "Stoneware Pottery", "Workshops"}));
        QCOMPARE(
            descriptionsOf(lines(*db_, true)),
            (QStringList{"Hand-Woven Textiles", "Old Glass", "Stoneware Pottery", "Workshops"}));
        QVERIFY(styles(*db_, kOldGlass, false).empty());
        QCOMPARE(styles(*db_, kOldGlass, true).front().active, false);
    }

    void leavesOutAnItemWithoutItsColourRow() {
        test::addItem(*db_, QStringLiteral("NOCOLOR"), kCoffeeMug, 99, kSmall);
        QVERIFY(
            !numbersOf(productItems(*db_, ItemScope::allLines(), true, ProductItemSort::ItemNumber))
                 .contains(QStringLiteral("NOCOLOR")));
    }

    void picksActiveItemsOfAStyleInThreeOrders_data() {
        QTest::addColumn<PickerItemSort>("sort");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("item number")
            << PickerItemSort::ItemNumber << QStringList{"M100-B", "M100-G", "M100-BL"};
        QTest::newRow("colour") << PickerItemSort::Color
                                << QStringList{"M100-B", "M100-BL", "M100-G"};
        QTest::newRow("size") << PickerItemSort::Size << QStringList{"M100-B", "M100-G", "M100-BL"};
    }
    void picksActiveItemsOfAStyleInThreeOrders() {
        QFETCH(PickerItemSort, sort);
        QFETCH(QStringList, numbers);
        test::addItem(*db_, QStringLiteral("M100-BL"), kCoffeeMug, kBlue, kLarge);
        const qint64 hidden = test::addItem(*db_, QStringLiteral("M100-X"), kCoffeeMug, kBlue, 1);
        db_->exec(QStringLiteral("UPDATE Item SET Status = 'I' WHERE ItemNumber = ?"), {hidden});
        QCOMPARE(numbersOf(pickerItems(*db_, kCoffeeMug, sort)), numbers);
    }

    void findsTypedItemNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("short number, not its longer neighbour") << "12"
                                                                << "12";
        QTest::newRow("blanks and case ignored") << " m100-b "
                                                 << "M100-B";
        QTest::newRow("apostrophe, not found") << "O'Brien-1"
                                               << "";
        QTest::newRow("empty") << "  "
                               << "";
    }
    void findsTypedItemNumbers() {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        test::addItem(*db_, QStringLiteral("112"), kCoffeeMug, kBlue, kSmall);
        test::addItem(*db_, QStringLiteral("12"), kCoffeeMug, kBlue, kMedium);
        const std::optional<ItemRecord> item = findItemByDisplayNumber(*db_, typed);
        QCOMPARE(item ? item->displayItemNumber.trimmed() : QString(), found);
    }

    void describesItems() {
        QCOMPARE(itemDescription(*db_, kM100B), QStringLiteral("Coffee Mug Harbor Blue"));
        QCOMPARE(itemDescription(*db_, 3), QStringLiteral("Serving Bowl Sand Small"));
        QCOMPARE(itemDescription(*db_, kWS1), QStringLiteral("Wheel Class"));
        QCOMPARE(itemDescription(*db_, 999), QString());
    }
};

OVRA_TEST(CatalogueQueriesTest)
#include "CatalogueQueriesTest.moc"
