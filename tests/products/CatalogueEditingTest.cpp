/*
 * Each test opens a new catalogue company in the data folder, calls the editing functions directly
 * on that database, and checks both the outcome they return and the rows left behind. Saves report
 * an outcome instead of throwing when a name is blank or a duplicate, while a database failure is
 * thrown as DatabaseError. Deleting is checked against isInUse, so both must agree on which rows
 * are still in use.
 */
#include "products/CatalogueEditing.h"

#include "CatalogueFixture.h"
#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "products/InventoryLedger.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test::catalogue;

class CatalogueEditingTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;

    // Reads the first column of the result as a 64-bit integer, so it serves both for counts and
    // for single numeric columns such as LineNumber or SizeSortNumber.
    qint64 count(const QString& sql, const QVariantList& params = {}) {
        return db_->scalar(sql, params).toLongLong();
    }

private slots:
    void init() { db_ = test::openCatalogueCompany(folder_); }
    void cleanup() { db_.reset(); }

    void refusesALineNameInOtherCase() {
        // The count is taken first so the test can show that a refused save adds no row and
        // reports line number 0.
        const qint64 lines = count(QStringLiteral("SELECT count(*) FROM Line"));
        const LineSaveResult added = saveLine(*db_, {0, QStringLiteral("stoneware pottery")});
        QCOMPARE(added.outcome, LineSaveOutcome::DuplicateDescription);
        QCOMPARE(added.lineNumber, 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Line")), lines);
        // An inactive line counts too.
        QCOMPARE(saveLine(*db_, {kStoneware, QStringLiteral("OLD GLASS")}).outcome,
                 LineSaveOutcome::DuplicateDescription);
        // A description of blanks only counts as no description, which shows that saves trim the
        // text before checking it.
        QCOMPARE(saveLine(*db_, {0, QStringLiteral("   ")}).outcome,
                 LineSaveOutcome::NoDescription);
        // Case is ignored in every script, not only in A to Z.
        QCOMPARE(saveLine(*db_, {0, QStringLiteral("Éclairs")}).outcome, LineSaveOutcome::Saved);
        // "Éclairs" and "éCLAIRS" differ only in case, including the accented letter, so the
        // second save is a duplicate.
        QCOMPARE(saveLine(*db_, {0, QStringLiteral("éCLAIRS")}).outcome,
                 LineSaveOutcome::DuplicateDescription);
    }

    void renamesALineInOtherCaseAndAddsOne() {
        // A line may be renamed to its own name in other case, and the blanks around the name are
        // dropped: " STONEWARE POTTERY " is stored as "STONEWARE POTTERY".
        QCOMPARE(saveLine(*db_, {kStoneware, QStringLiteral(" STONEWARE POTTERY ")}).outcome,
                 LineSaveOutcome::Saved);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT Description FROM Line WHERE LineNumber = ?"),
                             {kStoneware})
                     .toString(),
                 QStringLiteral("STONEWARE POTTERY"));
        // The third field set to false is stored as Status "I", and the new line takes the number
        // right after kOldGlass.
        const LineSaveResult added = saveLine(*db_, {0, QStringLiteral("Candles"), false});
        QCOMPARE(added.outcome, LineSaveOutcome::Saved);
        QCOMPARE(added.lineNumber, kOldGlass + 1);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT Status FROM Line WHERE LineNumber = ?"),
                             {added.lineNumber})
                     .toString(),
                 QStringLiteral("I"));
    }

    void letsTwoStylesShareAName() {
        // Two styles under kStoneware and one under kWorkshops all save with the same name, so
        // style names do not have to be unique, and three rows result.
        for (const qint64 line : {kStoneware, kStoneware, kWorkshops}) {
            QCOMPARE(saveStyle(*db_, {0, line, QStringLiteral("Gift Set")}).outcome,
                     StyleSaveOutcome::Saved);
        }
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Style WHERE Description = 'Gift Set'")),
                 3);
        // A style with no line is refused before anything is written.
        QCOMPARE(saveStyle(*db_, {0, std::nullopt, QStringLiteral("Lost")}).outcome,
                 StyleSaveOutcome::NoLine);
    }

    void movesAStyleWithItsItems() {
        const StyleSaveResult moved =
            saveStyle(*db_, {kCoffeeMug, kWorkshops, QStringLiteral("Coffee Mug")});
        QCOMPARE(moved.outcome, StyleSaveOutcome::Saved);
        QCOMPARE(moved.lineNumber, kWorkshops);
        // After the move, no item of kCoffeeMug is left on any other line, and both of its items
        // still exist.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Item WHERE StyleNumber = ? AND "
                                      "LineNumber <> ?"),
                       {kCoffeeMug, kWorkshops}),
                 0);
        QCOMPARE(
            count(QStringLiteral("SELECT count(*) FROM Item WHERE StyleNumber = ?"), {kCoffeeMug}),
            2);
    }

    void movesNothingWhenTheItemsCannotMove() {
        // The temporary trigger makes every update of Item fail, so moving the style's items must
        // fail.
        db_->exec(QStringLiteral("CREATE TEMP TRIGGER refuseItems BEFORE UPDATE ON Item "
                                 "BEGIN SELECT RAISE(ABORT, 'items refused'); END"));
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, saveStyle(*db_, {kCoffeeMug, kWorkshops, QStringLiteral("Moved")}));
        // The style keeps its old line and its description "Coffee Mug", which shows that the
        // style row and its items are changed together or not at all.
        QCOMPARE(count(QStringLiteral("SELECT LineNumber FROM Style WHERE StyleNumber = ?"),
                       {kCoffeeMug}),
                 kStoneware);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT Description FROM Style WHERE StyleNumber = ?"),
                             {kCoffeeMug})
                     .toString(),
                 QStringLiteral("Coffee Mug"));
    }

    void refusesDuplicateColoursAndSizes_data() {
        QTest::addColumn<ColorSizeKind>("kind");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("code");
        QTest::addColumn<ColorSizeSaveOutcome>("outcome");
        const auto color = ColorSizeKind::Color;
        const auto size = ColorSizeKind::Size;
        // Descriptions are compared after trimming and without case. A colour needs an
        // abbreviation but a size does not, and saving a row with its own values (kBlue) is not a
        // duplicate of itself.
        QTest::newRow("description, blanks and case")
            << color << qint64(0) << " harbor blue "
            << "HB" << ColorSizeSaveOutcome::DuplicateDescription;
        QTest::newRow("abbreviation in other case")
            << color << qint64(0) << "Navy"
            << "blu" << ColorSizeSaveOutcome::DuplicateAbbreviation;
        // These two rows clash on a description and an abbreviation at once, and they expect the
        // outcome of whichever clashing row comes first.
        QTest::newRow("abbreviation of an earlier row wins")
            << color << qint64(0) << "Sea Green"
            << "BLU" << ColorSizeSaveOutcome::DuplicateAbbreviation;
        QTest::newRow("description of an earlier row wins")
            << color << qint64(0) << "Harbor Blue"
            << "GRN" << ColorSizeSaveOutcome::DuplicateDescription;
        QTest::newRow("inactive colour counts")
            << color << qint64(0) << "slate grey"
            << "SG" << ColorSizeSaveOutcome::DuplicateDescription;
        QTest::newRow("own row skipped") << color << kBlue << "Harbor Blue"
                                         << "BLU" << ColorSizeSaveOutcome::Saved;
        QTest::newRow("no description") << color << qint64(0) << " "
                                        << "X" << ColorSizeSaveOutcome::NoDescription;
        QTest::newRow("no abbreviation") << color << qint64(0) << "Navy"
                                         << "" << ColorSizeSaveOutcome::NoAbbreviation;
        QTest::newRow("size description") << size << qint64(0) << "medium"
                                          << "" << ColorSizeSaveOutcome::DuplicateDescription;
        QTest::newRow("size without abbreviation") << size << qint64(0) << "Huge"
                                                   << "" << ColorSizeSaveOutcome::Saved;
    }
    void refusesDuplicateColoursAndSizes() {
        QFETCH(ColorSizeKind, kind);
        QFETCH(qint64, number);
        QFETCH(QString, description);
        QFETCH(QString, code);
        QFETCH(ColorSizeSaveOutcome, outcome);
        // Only the outcome is checked; the number and text of each data row go in as a single
        // request.
        QCOMPARE(saveColorOrSize(*db_, {kind, number, description, code}).outcome, outcome);
    }

    void sortsANewSizeLast() {
        const ColorSizeSaveResult added =
            saveColorOrSize(*db_, {ColorSizeKind::Size, 0, QStringLiteral("Tiny")});
        QCOMPARE(added.outcome, ColorSizeSaveOutcome::Saved);
        // A new size is sorted last: its SizeSortNumber is one more than the highest among the
        // other sizes, and its Status is "A".
        QCOMPARE(count(QStringLiteral("SELECT SizeSortNumber FROM Size WHERE SizeNumber = ?"),
                       {added.number}),
                 count(QStringLiteral("SELECT max(SizeSortNumber) FROM Size WHERE SizeNumber <> ?"),
                       {added.number}) +
                     1);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT Status FROM Size WHERE SizeNumber = ?"),
                             {added.number})
                     .toString(),
                 QStringLiteral("A"));
    }

    void deletesOnlyWhatNothingUses_data() {
        QTest::addColumn<CatalogueRow>("row");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<DeleteOutcome>("outcome");
        // Inactive styles and items still count as uses, a row that is only on order lines is
        // still in use, and key 999 has no row, so the result is Gone.
        QTest::newRow("line with styles")
            << CatalogueRow::Line << kStoneware << DeleteOutcome::InUse;
        QTest::newRow("line with an inactive style")
            << CatalogueRow::Line << kOldGlass << DeleteOutcome::InUse;
        QTest::newRow("style with items")
            << CatalogueRow::Style << kCoffeeMug << DeleteOutcome::InUse;
        QTest::newRow("item on order lines")
            << CatalogueRow::Item << kM100B << DeleteOutcome::InUse;
        QTest::newRow("colour of an inactive item")
            << CatalogueRow::Color << kGrey << DeleteOutcome::InUse;
        QTest::newRow("size of items") << CatalogueRow::Size << kSmall << DeleteOutcome::InUse;
        QTest::newRow("unused size") << CatalogueRow::Size << kXL << DeleteOutcome::Deleted;
        QTest::newRow("item on no order") << CatalogueRow::Item << kOld1 << DeleteOutcome::Deleted;
        QTest::newRow("gone") << CatalogueRow::Style << qint64(999) << DeleteOutcome::Gone;
    }
    void deletesOnlyWhatNothingUses() {
        QFETCH(CatalogueRow, row);
        QFETCH(qint64, key);
        QFETCH(DeleteOutcome, outcome);
        // isInUse is checked before the delete, because a delete that succeeds removes the row.
        QCOMPARE(isInUse(*db_, row, key), outcome == DeleteOutcome::InUse);
        QCOMPARE(deleteCatalogueRow(*db_, row, key), outcome);
    }

    void deletesAnItemWithItsTransactions() {
        // A ledger transaction alone does not keep an item in use: the item is deleted and its
        // InventoryTran rows go with it.
        const qint64 item = test::addItem(*db_, QStringLiteral("NEW-1"), kCoffeeMug, kGreen, kXL);
        QVERIFY(InventoryLedger(*db_).addTransaction(
            item, {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 5, QStringLiteral("Start"), {}}));
        QCOMPARE(deleteCatalogueRow(*db_, CatalogueRow::Item, item), DeleteOutcome::Deleted);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM InventoryTran WHERE ItemNumber = ?"),
                       {item}),
                 0);
    }

    void renumbersSizesAndTheItemsCopies() {
        // Item 3's copy of SizeSortNumber is first set to 77, so the join below passes only if
        // renumberSizes rewrites the item copies from Size.
        db_->exec(QStringLiteral("UPDATE Item SET SizeSortNumber = 77 WHERE ItemNumber = 3"));
        renumberSizes(*db_, {kLarge, kSmall, kMedium, kXL});
        // The list gives the new order of four sizes, and the result shows the sort numbers of all
        // five sizes in SizeNumber order.
        QCOMPARE(db_->scalar(QStringLiteral("SELECT group_concat(SizeSortNumber, ',') FROM "
                                            "(SELECT SizeSortNumber FROM Size "
                                            "ORDER BY SizeNumber)"))
                     .toString(),
                 QStringLiteral("0,2,3,1,4"));
        QCOMPARE(count(QStringLiteral(
                     "SELECT count(*) FROM Item JOIN Size ON Item.SizeNumber = Size.SizeNumber "
                     "WHERE Item.SizeSortNumber <> Size.SizeSortNumber")),
                 0);
    }
};

OVRA_TEST(CatalogueEditingTest)
#include "CatalogueEditingTest.moc"
