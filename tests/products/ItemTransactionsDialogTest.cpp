/*
 * Opens the item transactions window through the state's runDialog hook, which the tests replace
 * so they can read the built dialog without waiting for a user. show() sets the item number key,
 * copies the caption, labels, list rows and selection into a Shown value, and returns that value
 * once showItemTransactions comes back. Transactions are inserted straight into the company
 * database, and dates are formatted under a US English locale set for the whole run.
 */
#include "products/ui/ItemTransactionsDialog.h"

#include "CatalogueFixture.h"
#include "CatalogueListDriver.h"
#include "DataFolderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/AppState.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QTest>

using namespace ovra;
using namespace ovra::test;
using namespace ovra::test::catalogue;

namespace {

// What the dialog showed when it opened.
struct Shown {
    QString caption;
    QString number;
    QString item;
    QStringList rows;
    // Starts at -2, which currentRow never returns, so a dialog that never ran can be told apart
    // from one with no row selected.
    int selectedRow = -2;
};

} // namespace

class ItemTransactionsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> signedIn_;

    AppState& state() { return signedIn_->state; }

    Shown show(qint64 itemNumber) {
        Shown shown;
        state().keys.itemNumber = itemNumber;
        // Returns Accepted without running the dialog, so the call does not wait for a user.
        state().runDialog = [&](QDialog& dialog) {
            shown.caption = dialog.windowTitle();
            shown.number = dialog.findChild<QLabel*>(QStringLiteral("lblItemNumber"))->text();
            shown.item = dialog.findChild<QLabel*>(QStringLiteral("lblItem"))->text();
            const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstTransactions"));
            shown.rows = texts(list);
            shown.selectedRow = list->currentRow();
            return int(QDialog::Accepted);
        };
        showItemTransactions(state(), nullptr);
        return shown;
    }

    void addTransaction(qint64 item, const char* date, qint64 quantity, const char* description) {
        // Each new transaction takes the number one past the highest already stored.
        signedIn_->company().exec(
            QStringLiteral("INSERT INTO InventoryTran (TransactionNumber, ItemNumber, "
                           "TransactionDate, Quantity, Description, Notes, Cost) "
                           "VALUES ((SELECT max(TransactionNumber) + 1 FROM InventoryTran), "
                           "?, ?, ?, ?, '', 0)"),
            {item, QString::fromLatin1(date), quantity, QString::fromLatin1(description)});
    }

private slots:
    // US English makes dates read like 4/2/2024; the default locale goes back to C after the last
    // test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        signedIn_ = std::make_unique<SignedInState>(*fixture_);
    }
    void cleanup() {
        signedIn_.reset();
        fixture_.reset();
    }

    // Rows run newest first, and of the two on 3/1/2024 the one added later comes first. Each row
    // is the date, a blank, the description padded to 60 characters and the quantity right-aligned
    // in 9, as in "       -3". The newest row is selected.
    void showsTheItemAndItsTransactionsNewestFirst() {
        addTransaction(kWS1, "2024-03-01 00:00:00", 10, "Class kits");
        addTransaction(kWS1, "2024-04-02 00:00:00", -3, "Returned to the maker");
        addTransaction(kWS1, "2024-03-01 00:00:00", 2, "Spare kits");
        const Shown shown = show(kWS1);
        QCOMPARE(shown.caption, QStringLiteral("Inventory Transactions"));
        QCOMPARE(shown.number, QStringLiteral("WS-1"));
        // Colour 1 and size 1 are "not applicable": the style alone describes the item.
        QCOMPARE(shown.item, QStringLiteral("Wheel Class"));
        const QString blank60(60, QLatin1Char(' '));
        QCOMPARE(shown.rows,
                 (QStringList{
                     "4/2/2024 " + QStringLiteral("Returned to the maker").leftJustified(60) +
                         "       -3",
                     "3/1/2024 " + QStringLiteral("Spare kits").leftJustified(60) + "        2",
                     "3/1/2024 " + QStringLiteral("Class kits").leftJustified(60) + "       10"}));
        QCOMPARE(shown.selectedRow, 0);
    }

    void namesColourAndSizeAfterTheStyle() {
        const Shown shown = show(kM100B);
        QCOMPARE(shown.number, QStringLiteral("M100-B"));
        // The colour name follows the style name. The mug already has two transactions in the
        // company database.
        QCOMPARE(shown.item, QStringLiteral("Coffee Mug Harbor Blue"));
        QCOMPARE(shown.rows.size(), 2);
        QVERIFY(shown.rows.first().startsWith(QStringLiteral("2/5/2024 Broken at the craft fair")));
    }

    void showsNothingWithoutAnItem_data() {
        QTest::addColumn<qint64>("itemNumber");
        QTest::newRow("item 0") << qint64(0);
        QTest::newRow("below 0") << qint64(-4);
        QTest::newRow("an item no longer there") << qint64(999);
    }
    // Item 0, a negative number and a number with no item all open the dialog empty: no number, no
    // description, no rows, and a selection of -1 rather than -2.
    void showsNothingWithoutAnItem() {
        QFETCH(qint64, itemNumber);
        const Shown shown = show(itemNumber);
        QCOMPARE(shown.number, QString());
        QCOMPARE(shown.item, QString());
        QVERIFY(shown.rows.isEmpty());
        QCOMPARE(shown.selectedRow, -1);
    }

    void enterAndEscapeClose_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterAndEscapeClose() {
        QFETCH(int, key);
        state().keys.itemNumber = kM100B;
        bool closed = false;
        // This hook shows the dialog and presses the key, and the dialog counts as closed once it
        // is hidden.
        state().runDialog = [&](QDialog& dialog) {
            dialog.show();
            QTest::keyClick(&dialog, Qt::Key(key));
            closed = !dialog.isVisible();
            return dialog.result();
        };
        showItemTransactions(state(), nullptr);
        QVERIFY(closed);
    }
};

OVRA_TEST(ItemTransactionsDialogTest)
#include "ItemTransactionsDialogTest.moc"
