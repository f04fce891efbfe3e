/*
 * Tests InventoryTransactionDialog with a signed-in state whose today is July 17th, 2024, under US
 * English. It covers the values proposed for a new entry, the order in which OK checks the entry
 * with the message titles and the save each case ends in, the quantity box's filtering, and
 * changing an existing row. open() puts the edit mode and item into AppState before building and
 * loading the dialog. Saves are checked on the signed-in company through readItem and
 * InventoryLedger.
 */
#include "products/ui/InventoryTransactionDialog.h"

#include "CatalogueFixture.h"
#include "DataFolderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/AppState.h"
#include "products/CatalogueQueries.h"
#include "products/InventoryLedger.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;
using namespace ovra::test::catalogue;

class InventoryTransactionDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> signedIn_; // today is July 17th, 2024
    std::unique_ptr<InventoryTransactionDialog> dialog_;

    AppState& state() { return signedIn_->state; }
    QLineEdit* box(const char* name) { return dialog_->findChild<QLineEdit*>(QLatin1String(name)); }
    // The keys must be set before the dialog is built, and a new dialog replaces the previous one.
    void open(EditMode mode, qint64 item) {
        state().keys.editMode = mode;
        state().keys.itemNumber = item;
        dialog_ = std::make_unique<InventoryTransactionDialog>(state(), QStringLiteral("heading"),
                                                               nullptr);
        dialog_->load();
    }
    void fill(const QString& date, const QString& quantity, const QString& description,
              const QString& cost) {
        box("txtTranDate")->setText(date);
        box("txtQuantity")->setText(quantity);
        box("txtDescription")->setText(description);
        box("txtCost")->setText(cost);
    }

private slots:
    // The US locale makes dates read month/day/year and gives amounts their comma grouping. It is
    // put back to C after the last test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        // The connection returned here is dropped at once; SignedInState opens the company itself.
        openCatalogueCompany(*fixture_);
        signedIn_ = std::make_unique<SignedInState>(*fixture_);
    }
    void cleanup() {
        dialog_.reset();
        signedIn_.reset();
        fixture_.reset();
    }

    // WS-1 has no transactions, so Beginning Inventory is proposed. M100-B has some, so its
    // description starts empty. Until OK saves, the state reads cancelled.
    void proposesABeginningInventoryOnlyFirst() {
        open(EditMode::Add, kWS1);
        QCOMPARE(dialog_->findChild<QLabel*>(QStringLiteral("lblItemDescription"))->text(),
                 QStringLiteral("heading"));
        QCOMPARE(box("txtTranDate")->text(), QStringLiteral("7/17/2024"));
        QCOMPARE(box("txtQuantity")->text(), QStringLiteral("0"));
        QCOMPARE(box("txtDescription")->text(), QStringLiteral("Beginning Inventory"));
        QCOMPARE(box("txtCost")->text(), QStringLiteral("0.00"));
        QVERIFY(state().keys.isDialogCancelled);
        open(EditMode::Add, kM100B);
        QCOMPARE(box("txtDescription")->text(), QString());
    }

    void testsTheEntryInOrder_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("saved");
        // The checks run in the order date, description, cost, quantity, then the cost of a
        // negative quantity. A failure stops there and shows its message, while a later date only
        // warns and goes on.
        QTest::newRow("no date") << " "
                                 << "0"
                                 << ""
                                 << "x" << QStringList{"No Inventory Transaction Date"} << false;
        QTest::newRow("not a date")
            << "2/30/2024"
            << "0"
            << ""
            << "x" << QStringList{"Invalid Inventory Transaction Date"} << false;
        QTest::newRow("later than today, then no description")
            << "7/18/2024"
            << "0"
            << " "
            << "" << QStringList{"Inventory Transaction Date Warning", "No Description Entered"}
            << false;
        QTest::newRow("a later date is saved")
            << "7/17/2024 9:00 AM"
            << "3"
            << "Kiln"
            << "" << QStringList{"Inventory Transaction Date Warning"} << true;
        // One million is refused while 999999.99 is saved, so the cost limit lies just below a
        // million.
        QTest::newRow("a million") << "7/1/2024"
                                   << "0"
                                   << "Kiln"
                                   << "1,000,000" << QStringList{"Invalid Cost"} << false;
        QTest::newRow("just below a million") << "7/1/2024"
                                              << "2"
                                              << "Kiln"
                                              << "999999.99" << QStringList{} << true;
        QTest::newRow("cost not an amount") << "7/1/2024"
                                            << "2"
                                            << "Kiln"
                                            << "12,5O" << QStringList{"Invalid Cost"} << false;
        // "12,50" is accepted, while "12,5O" with a letter O is refused.
        QTest::newRow("cost with a decimal comma") << "7/1/2024"
                                                   << "2"
                                                   << "Kiln"
                                                   << "12,50" << QStringList{} << true;
        QTest::newRow("negative cost") << "7/1/2024"
                                       << "0"
                                       << "Kiln"
                                       << "-1" << QStringList{"Invalid Cost"} << false;
        // An empty quantity counts as zero, and an empty cost passes the cost checks.
        QTest::newRow("zero quantity") << "7/1/2024"
                                       << ""
                                       << "Kiln"
                                       << "" << QStringList{"Zero Quantity"} << false;
        QTest::newRow("cost of a negative quantity")
            << "7/1/2024"
            << "-5"
            << "Broken"
            << "0.01" << QStringList{"Cost Must be Zero"} << false;
        QTest::newRow("negative quantity at no cost") << "7/1/2024"
                                                      << "-5"
                                                      << "Broken"
                                                      << "0" << QStringList{} << true;
    }
    void testsTheEntryInOrder() {
        QFETCH(QString, date);
        QFETCH(QString, quantity);
        QFETCH(QString, description);
        QFETCH(QString, cost);
        QFETCH(QStringList, titles);
        QFETCH(bool, saved);
        open(EditMode::Add, kWS1);
        fill(date, quantity, description, cost);
        dialog_->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(signedIn_->messages.titles(), titles);
        // A saved entry leaves the dialog not cancelled.
        QCOMPARE(!state().keys.isDialogCancelled, saved);
        // WS-1 starts at 0, so after a save its count equals the quantity; for example, "-5"
        // leaves -5.
        QCOMPARE(readItem(signedIn_->company(), kWS1)->inventory,
                 saved ? quantity.toLongLong() : 0);
        QCOMPARE(InventoryLedger(signedIn_->company()).firstTransaction(kWS1).has_value(), saved);
    }

    void takesOnlyAWholeNumberAsQuantity() {
        open(EditMode::Add, kWS1);
        box("txtQuantity")->clear();
        // Typed letters and the point are dropped, so "12abc.5" becomes 125. A leading minus is
        // kept.
        QTest::keyClicks(box("txtQuantity"), QStringLiteral("12abc.5"));
        QCOMPARE(box("txtQuantity")->text(), QStringLiteral("125"));
        box("txtQuantity")->clear();
        QTest::keyClicks(box("txtQuantity"), QStringLiteral("-12abc"));
        QCOMPARE(box("txtQuantity")->text(), QStringLiteral("-12"));
    }

    void changesARowAndAddsTheDifference() {
        const qint64 before = *readItem(signedIn_->company(), kM100B)->inventory;
        // Transaction 1 is 24 of M100-B at 96.00 on 2/1/2024. Changing it to 30 raises the count
        // by the difference of 6.
        state().keys.transactionNumber = 1; // 24 of M100-B
        open(EditMode::Change, kM100B);
        QCOMPARE(box("txtTranDate")->text(), QStringLiteral("2/1/2024"));
        QCOMPARE(box("txtQuantity")->text(), QStringLiteral("24"));
        QCOMPARE(box("txtCost")->text(), QStringLiteral("96.00"));
        box("txtQuantity")->setText(QStringLiteral("30"));
        box("txtDescription")->setText(QStringLiteral(" Kiln load 14 "));
        dialog_->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(dialog_->savedQuantity(), 30);
        QCOMPARE(readItem(signedIn_->company(), kM100B)->inventory, before + 6);
        // The description is stored as typed, with its blanks.
        QCOMPARE(InventoryLedger(signedIn_->company()).readTransaction(1)->entry.description,
                 QStringLiteral(" Kiln load 14 "));
    }
};

OVRA_TEST(InventoryTransactionDialogTest)
#include "InventoryTransactionDialogTest.moc"
