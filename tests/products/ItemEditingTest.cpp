/*
 * Calls saveItem directly on a catalogue company database, with no dialog, and checks both the
 * outcome it reports and the item it writes. Each test starts from an ItemEntry for a Serving Bowl
 * in the Stoneware line, in colour kGreen and size kXL, priced 10.00 retail and 5.00 wholesale.
 * Prices are read from typed text the way the price box would read them. The tests cover how typed
 * prices are read and limited, which check refuses first, the duplicate question and changes made
 * in place.
 */
#include "products/ItemEditing.h"

#include "CatalogueFixture.h"
#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "core/NumberFormatting.h"
#include "products/CatalogueQueries.h"
#include "products/InventoryLedger.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test::catalogue;

namespace {

// What an item's price box holds when the user typed the text.
BoxAmount typedPrice(const QString& text) {
    return ReadTypedBox(text, QStringLiteral("$"), 4);
}

ItemEntry newItem(const QString& number) {
    ItemEntry entry;
    entry.lineNumber = kStoneware;
    entry.styleNumber = kServingBowl;
    entry.typedNumber = number;
    entry.retail = typedPrice(QStringLiteral("10.00"));
    entry.wholesale = typedPrice(QStringLiteral("5.00"));
    entry.colorNumber = kGreen;
    entry.sizeNumber = kXL;
    return entry;
}

} // namespace

class ItemEditingTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;

    ItemSaveResult save(const ItemEntry& entry) { return saveItem(*db_, entry); }

private slots:
    void init() { db_ = test::openCatalogueCompany(folder_); }
    void cleanup() { db_.reset(); }

    void addsItemsAndRefusesANumberInOtherCase() {
        // The blanks around " A1 " are dropped and the number is stored right-aligned in 20
        // characters. Size XL sorts as 4, and a new item is not tracked for inventory.
        const ItemSaveResult a1 = save(newItem(QStringLiteral(" A1 ")));
        QCOMPARE(a1.outcome, ItemCheck::Saved);
        const std::optional<ItemRecord> saved = readItem(*db_, a1.itemNumber);
        QVERIFY(saved);
        QCOMPARE(saved->displayItemNumber, QStringLiteral("                  A1"));
        QCOMPARE(saved->lineNumber, kStoneware);
        QCOMPARE(saved->sizeSortNumber, 4);
        QVERIFY(!saved->trackInventory);

        // "a1" differs from A1 only in case and is refused even though the colour is different.
        ItemEntry again = newItem(QStringLiteral("a1"));
        again.colorNumber = kBlue;
        QCOMPARE(save(again).outcome, ItemCheck::ItemNumberOnDatabase);
        // Nothing was taken: the next add gets the number the refused one would have had.
        again.typedNumber = QStringLiteral("B2");
        QCOMPARE(save(again).itemNumber, a1.itemNumber + 1);
    }

    // Prices are stored in ten-thousandths and shown with two decimals and grouping: "1,234.50"
    // stores 12345000, and 99999.99, the highest price accepted, stores 999999900. Letters are
    // refused before the limit is checked, an empty retail price only asks, negatives are saved,
    // and up to four decimals are kept while a fifth is refused. Wholesale prices are refused with
    // their own outcomes when the retail price is valid.
    void readsTypedPrices_data() {
        QTest::addColumn<QString>("retail");
        QTest::addColumn<QString>("wholesale");
        QTest::addColumn<ItemCheck>("outcome");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty asks") << ""
                                    << "1" << ItemCheck::AskNoRetailPrice << qint64(0) << "";
        QTest::newRow("grouped") << "1,234.50"
                                 << "" << ItemCheck::Saved << qint64(12345000) << "1,234.50";
        QTest::newRow("letters before the limit")
            << "999999a"
            << "" << ItemCheck::InvalidRetailPrice << qint64(0) << "";
        QTest::newRow("highest") << "99999.99"
                                 << "" << ItemCheck::Saved << qint64(999999900) << "99,999.99";
        QTest::newRow("over the limit") << "100000"
                                        << "" << ItemCheck::RetailPriceOverLimit << qint64(0) << "";
        QTest::newRow("negative") << "-5"
                                  << "" << ItemCheck::Saved << qint64(-50000) << "-5.00";
        QTest::newRow("three decimals kept") << "12.345"
                                             << "" << ItemCheck::Saved << qint64(123450) << "12.35";
        QTest::newRow("fifth decimal refused")
            << "12.34567"
            << "" << ItemCheck::InvalidRetailPrice << qint64(0) << "";
        QTest::newRow("wholesale letters")
            << "5"
            << "12a" << ItemCheck::InvalidWholesalePrice << qint64(0) << "";
        QTest::newRow("wholesale over the limit")
            << "5"
            << "100,000.00" << ItemCheck::WholesalePriceOverLimit << qint64(0) << "";
    }
    void readsTypedPrices() {
        QFETCH(QString, retail);
        QFETCH(QString, wholesale);
        QFETCH(ItemCheck, outcome);
        QFETCH(qint64, stored);
        QFETCH(QString, shown);
        ItemEntry entry = newItem(QStringLiteral("P1"));
        entry.retail = typedPrice(retail);
        entry.wholesale = typedPrice(wholesale);
        const ItemSaveResult result = save(entry);
        QCOMPARE(result.outcome, outcome);
        // Only a saved item is read back, and its retail price is checked both as stored and as
        // formatted.
        if (outcome == ItemCheck::Saved) {
            const Currency price = *readItem(*db_, result.itemNumber)->retailPrice;
            QCOMPARE(price.stored(), stored);
            QCOMPARE(FormatAmount(price), shown);
        }
    }

    // Each row makes an earlier check fail as well, so the outcome shows which check runs first.
    void refusesInTheOrderOfTheTests_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("size");
        QTest::addColumn<ItemCheck>("outcome");
        QTest::newRow("number before price") << " " << true << true << ItemCheck::NoItemNumber;
        QTest::newRow("no colour") << "Z1" << false << false << ItemCheck::NoColor;
        QTest::newRow("no size") << "Z1" << true << false << ItemCheck::NoSize;
    }
    void refusesInTheOrderOfTheTests() {
        QFETCH(QString, number);
        QFETCH(bool, colour);
        QFETCH(bool, size);
        QFETCH(ItemCheck, outcome);
        ItemEntry entry = newItem(number);
        // Only the first row keeps an invalid retail price, so a blank number is reported before
        // the price. In the "no colour" row the size is missing too, which shows that colour is
        // checked before size.
        entry.retail = typedPrice(QStringLiteral("abc"));
        if (outcome != ItemCheck::NoItemNumber) {
            entry.retail = typedPrice(QStringLiteral("1"));
        }
        if (!colour) {
            entry.colorNumber.reset();
        }
        if (!size) {
            entry.sizeNumber.reset();
        }
        QCOMPARE(save(entry).outcome, outcome);
    }

    // The catalogue already has a Serving Bowl in colour 4, size Small, so a second one only
    // raises the question. With duplicateAccepted set, the same entry saves, leaving two such
    // items.
    void asksBeforeASecondItemOfTheSameStyleColourAndSize() {
        ItemEntry entry = newItem(QStringLiteral("B200-S2"));
        entry.colorNumber = 4; // Sand
        entry.sizeNumber = kSmall;
        QCOMPARE(save(entry).outcome, ItemCheck::AskDuplicateStyleColorSize);
        entry.duplicateAccepted = true;
        QCOMPARE(save(entry).outcome, ItemCheck::Saved);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM Item WHERE StyleNumber = ? AND "
                                            "ColorNumber = 4 AND SizeNumber = ?"),
                             {kServingBowl, kSmall})
                     .toInt(),
                 2);
    }

    void changesAnItemInPlace() {
        db_->exec(QStringLiteral("UPDATE Item SET StyleNumber = 1 WHERE ItemNumber = 2"));
        ItemEntry entry;
        // In change mode the entry's line number is ignored. The loaded style, colour and size
        // equal the entry's, so no duplicate question is asked.
        entry.mode = ItemMode::Change;
        entry.itemNumber = kM100B;
        entry.lineNumber = kWorkshops; // never applied
        entry.styleNumber = kCoffeeMug;
        entry.typedNumber = QStringLiteral("m100-b");
        entry.retail = typedPrice(QStringLiteral("0"));
        entry.wholesale = typedPrice(QString());
        entry.colorNumber = kBlue;
        entry.sizeNumber = 1;
        entry.loadedStyleNumber = kCoffeeMug;
        entry.loadedColorNumber = kBlue;
        entry.loadedSizeNumber = 1;
        const ItemRecord before = *readItem(*db_, kM100B);
        // Its own number in other case, its own style, colour and size: no refusal, no question.
        QCOMPARE(save(entry).outcome, ItemCheck::Saved);
        // The typed case replaces the stored one. Line, style, inventory and tracking stay as they
        // were, and the typed 0 is stored as a zero price.
        const ItemRecord after = *readItem(*db_, kM100B);
        QCOMPARE(after.displayItemNumber.trimmed(), QStringLiteral("m100-b"));
        QCOMPARE(after.lineNumber, before.lineNumber);
        QCOMPARE(after.styleNumber, before.styleNumber);
        QCOMPARE(after.inventory, before.inventory);
        QCOMPARE(after.trackInventory, before.trackInventory);
        QVERIFY(after.retailPrice->isZero());

        // Switching to green matches M100-G's style, colour and size, so the question comes back.
        entry.colorNumber = kGreen; // M100-G has Coffee Mug, green, N/A
        QCOMPARE(save(entry).outcome, ItemCheck::AskDuplicateStyleColorSize);
        // The item's order lines and inventory transactions are deleted before the item itself,
        // and saving it after that reports Gone.
        db_->exec(QStringLiteral("DELETE FROM OrderDetail WHERE ItemNumber = ?"), {kM100B});
        db_->exec(QStringLiteral("DELETE FROM InventoryTran WHERE ItemNumber = ?"), {kM100B});
        db_->exec(QStringLiteral("DELETE FROM Item WHERE ItemNumber = ?"), {kM100B});
        entry.colorNumber = kBlue;
        QCOMPARE(save(entry).outcome, ItemCheck::Gone);
    }
};

OVRA_TEST(ItemEditingTest)
#include "ItemEditingTest.moc"
