/*
 * Tests the size-order dialog, which lists the company's sizes and moves the selected one with a
 * scroll bar. Each move takes one place, and Close writes new sort numbers to Size and to every
 * Item of each size, but only after a move. sortNumbers() reads those numbers in size-number order
 * so each test can compare them as one string.
 */
#include "products/ui/SizeOrderDialog.h"

#include "CatalogueFixture.h"
#include "CatalogueListDriver.h"
#include "DataFolderFixture.h"
#include "ListClicks.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/AppState.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace ovra;
using namespace ovra::test;
using namespace ovra::test::catalogue;

// Each slot opens a fresh catalogue company and signs in before the dialog is built.
class SizeOrderDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> signedIn_;
    std::unique_ptr<SizeOrderDialog> dialog_;

    QListWidget* sizes() { return dialog_->findChild<QListWidget*>(QStringLiteral("lstSizes")); }
    QScrollBar* order() { return dialog_->findChild<QScrollBar*>(QStringLiteral("vscOrder")); }
    QStringList listed() { return texts(sizes()); }
    // Joins every size's sort number with commas in size-number order; five values against four
    // listed sizes.
    QString sortNumbers() {
        return signedIn_->company()
            .scalar(QStringLiteral("SELECT group_concat(SizeSortNumber, ',') FROM "
                                   "(SELECT SizeSortNumber FROM Size ORDER BY SizeNumber)"))
            .toString();
    }
    void close() { dialog_->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click(); }
    void openDialog() {
        // Built on the signed-in state, so it must be destroyed before that state.
        dialog_ = std::make_unique<SizeOrderDialog>(signedIn_->state, nullptr);
        QVERIFY(dialog_->load());
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        openCatalogueCompany(*fixture_);
        signedIn_ = std::make_unique<SignedInState>(*fixture_);
    }
    // Reset order is the reverse of building: dialog, then state, then folder.
    void cleanup() {
        dialog_.reset();
        signedIn_.reset();
        fixture_.reset();
    }

    void movesASizeOnePlacePerStepAndRenumbersOnClose() {
        openDialog();
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Order Sizes"));
        QCOMPARE(listed(), (QStringList{"Small", "Medium", "Large", "XL"}));
        // The bar's range runs to four for four sizes, and its value is the selected row plus one,
        // as row 2 giving 3 shows.
        QCOMPARE(order()->maximum(), 4);
        clickRow(sizes(), 2);
        QCOMPARE(order()->value(), 3);
        // A jump of the thumb still moves the size one place.
        order()->setValue(1);
        QCOMPARE(listed(), (QStringList{"Small", "Large", "Medium", "XL"}));
        QCOMPARE(sizes()->currentRow(), 1);
        QCOMPARE(order()->value(), 2);
        // The swap of the two middle sizes shows up as their sort numbers 3 and 2 trading places
        // after Close.
        QVERIFY(dialog_->isSizeOrderChanged());
        close();
        QCOMPARE(sortNumbers(), QStringLiteral("0,1,3,2,4"));
        // Every item takes the sort number of its size, so no item differs from its Size row.
        QCOMPARE(signedIn_->company()
                     .scalar(QStringLiteral(
                         "SELECT count(*) FROM Item JOIN Size ON Item.SizeNumber = Size.SizeNumber "
                         "WHERE Item.SizeSortNumber <> Size.SizeSortNumber"))
                     .toInt(),
                 0);
    }

    void writesNothingWithoutAMove() {
        // An odd sort number on one size shows whether Close renumbers anything.
        signedIn_->company().exec(QStringLiteral("UPDATE Size SET SizeSortNumber = 7 WHERE "
                                                 "SizeNumber = ?"),
                                  {kXL});
        openDialog();
        // Selecting rows without moving one marks nothing as changed, so the 7 survives.
        clickRow(sizes(), 3);
        clickRow(sizes(), 0);
        close();
        QVERIFY(!dialog_->isSizeOrderChanged());
        QCOMPARE(sortNumbers(), QStringLiteral("0,1,2,3,7"));
    }

    void hasNothingToOrderWithoutSizes() {
        // Leaving at most sizes 0 and 1 active gives the dialog nothing to order.
        signedIn_->company().exec(
            QStringLiteral("UPDATE Size SET Status = 'I' WHERE SizeNumber > 1"));
        openDialog();
        QCOMPARE(listed(), QStringList{"No Sizes to Order"});
        QVERIFY(!sizes()->isEnabled());
        QVERIFY(!order()->isEnabled());
        // With both controls disabled, Close writes nothing.
        close();
        QCOMPARE(sortNumbers(), QStringLiteral("0,1,2,3,4"));
    }
};

OVRA_TEST(SizeOrderDialogTest)
#include "SizeOrderDialogTest.moc"
