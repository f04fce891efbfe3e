/*
 * Checks the catalogue queries against the template company with the catalogue fixture added. It
 * covers the product list rows and their fixed-width text, damaged prices, items whose colour row
 * is missing, the picker's three orders, the lookup of typed item numbers, and item descriptions.
 * init gives each test function a fresh open company and cleanup drops it.
 */
#include "products/CatalogueQueries.h"

#include "CatalogueFixture.h"
#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "products/CatalogueRows.h"

#include <QTest>
#include <limits>

using namespace ovra;
using namespace ovra::test::catalogue;

namespace {

// Trims the padding of the stored display numbers so they compare with plain numbers.
QStringList numbersOf(const std::vector<ItemListRow>& rows) {
    QStringList numbers;
    for (const ItemListRow& row : rows) {
        numbers << row.displayItemNumber.trimmed();
    }
    return numbers;
}

} // namespace

class CatalogueQueriesTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;

private slots:
    void init() { db_ = test::openCatalogueCompany(folder_); }
    void cleanup() { db_.reset(); }

    // Style 6 yields the single row WS-1. Its text is 65 characters: the number, N/A for colour
    // and size, the two prices and N at the end.
    void showsAnItemRowInItsColumns() {
        const std::vector<ItemListRow> rows =
            productItems(*db_, ItemScope::style(6), false, ProductItemSort::ItemNumber);
        QCOMPARE(rows.size(), std::size_t(1));
        const QString row = productsRowText(rows.front());
        QCOMPARE(row, QStringLiteral("WS-1                  N/A  N/A               60.00       "
                                     "60.00  N"));
        QCOMPARE(row.size(), 65);
    }

    // A stored price no box could hold is listed as damaged, never as a number.
    void listsADamagedPriceAsDamaged_data() {
        // Each stored value is either beyond what a price can hold or not a number at all.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("1e300") << QVariant(1e300);
        QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity());
        QTest::newRow("beyond a price box") << QVariant(qint64(1'000'000'000));
        QTest::newRow("text") << QVariant(QStringLiteral("abc"));
        QTest::newRow("nan as text") << QVariant(QStringLiteral("nan"));
    }
    void listsADamagedPriceAsDamaged() {
        QFETCH(QVariant, stored);
        // Every item of style 6 is overwritten, which here is WS-1 alone. The 60.00 in the other
        // price column stays as it was.
        db_->exec(QStringLiteral("UPDATE Item SET RetailPrice = ? WHERE StyleNumber = 6"),
                  {stored});
        const std::vector<ItemListRow> rows =
            productItems(*db_, ItemScope::style(6), false, ProductItemSort::ItemNumber);
        QVERIFY(!rows.front().retailPrice);
        QCOMPARE(productsRowText(rows.front()),
                 QStringLiteral("WS-1                  N/A  N/A               60.00     "
                                "damaged  N"));
    }

    void leavesOutAnItemWithoutItsColourRow() {
        // Colour 99 has no Color row. The item stays out of the list even across all lines with
        // the flag set to true.
        test::addItem(*db_, QStringLiteral("NOCOLOR"), kCoffeeMug, 99, kSmall);
        QVERIFY(
            !numbersOf(productItems(*db_, ItemScope::allLines(), true, ProductItemSort::ItemNumber))
                 .contains(QStringLiteral("NOCOLOR")));
    }

    // M100-X is made inactive in the test, so it must be left out of every order. M100-BL shares
    // Blue with M100-B, and follows it directly only in the colour order.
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
        // "12" must find item 12 and not 112, so a number that merely ends with the typed text is
        // not taken. Blanks and case are ignored, and a blank entry finds nothing.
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
        // Item 112 is added before 12, so a lookup matching on the end of the number would meet
        // 112 first.
        test::addItem(*db_, QStringLiteral("112"), kCoffeeMug, kBlue, kSmall);
        test::addItem(*db_, QStringLiteral("12"), kCoffeeMug, kBlue, kMedium);
        const std::optional<ItemRecord> item = findItemByDisplayNumber(*db_, typed);
        QCOMPARE(item ? item->displayItemNumber.trimmed() : QString(), found);
    }

    void describesItems() {
        // A description joins the style, colour and size names and leaves out the N/A ones.
        // M100-B, with size 1, gives only style and colour, and WS-1 gives its style alone. An
        // unknown item gives an empty string.
        QCOMPARE(itemDescription(*db_, kM100B), QStringLiteral("Coffee Mug Harbor Blue"));
        QCOMPARE(itemDescription(*db_, 3), QStringLiteral("Serving Bowl Sand Small"));
        QCOMPARE(itemDescription(*db_, kWS1), QStringLiteral("Wheel Class"));
        QCOMPARE(itemDescription(*db_, 999), QString());
    }
};

OVRA_TEST(CatalogueQueriesTest)
#include "CatalogueQueriesTest.moc"
