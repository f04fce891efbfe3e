/*
 * Opens the transactions window with notes shown, presses its printable-report button, and checks
 * the list window that opens over it: it is maximized and current, its header and rows match what
 * the transactions list shows, and Escape takes the workspace back to the transactions window in
 * its old frame with the print controls off. Two more cases cover a list whose first display is
 * refused, and a press made while the program is busy. QtTest runs init before each test and
 * cleanup after it, so each test starts its own program and none inherits another's windows.
 */
#include "reports/ui/AccountTransactionListWindow.h"

#include "DataFolderFixture.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "core/BusyScope.h"
#include "reports/ui/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

// The sample company's expenses of 2024 with their notes, as the transactions window lists them.
class AccountTransactionListWindowTest : public SampleCompanyTest {
    Q_OBJECT

    QWidget* transactions() { return program_->window->openChild(WindowId::Transactions); }
    // The tests read a null result as the report window being closed, as after Escape or a refused
    // display.
    AccountTransactionListWindow* report() {
        return qobject_cast<AccountTransactionListWindow*>(
            program_->window->openChild(WindowId::CRAccountTran));
    }
    // Takes the text of column 0 of every row in the transactions list; this is the baseline the
    // report's row count and notes are checked against, and the list is compared with it again
    // after returning to show that it was left unchanged.
    QStringList listed() {
        QStringList shown;
        const auto* model = transactions()->findChild<QListView*>("lstTransactions")->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            shown << model->index(row, 0).data().toString();
        }
        return shown;
    }
    // A real mouse click on the button, so the press goes through the button's own click handling.
    void pressPrintable() {
        QTest::mouseClick(transactions()->findChild<QPushButton*>("cmdPrintableReport"),
                          Qt::LeftButton);
    }
    // Looks the action up by object name anywhere under the main window.
    bool isEnabled(const char* action) {
        return program_->window->findChild<QAction*>(action)->isEnabled();
    }

private slots:
    // Clicking the notes box makes the rows carry their notes, which the Notes comparison on row 1
    // relies on. Clearing the messages leaves only those raised by the test's own steps.
    void init() {
        QVERIFY(startProgram());
        program_->window->runCommand(QStringLiteral("mnuAccountTransactions"));
        QVERIFY(transactions());
        transactions()->findChild<QCheckBox*>("chkShowNotes")->click();
        program_->messages.clear();
    }
    void cleanup() { stopProgram(); }

    void printableOpensTheListOverTheTransactionsWindowAndReturnGoesBack() {
        const QStringList before = listed();
        auto* frame = qobject_cast<QMdiSubWindow*>(transactions()->parentWidget());
        // Taken before the press, because the printable list opens maximized; the final comparison
        // expects this exact geometry back.
        const QRect placed = frame->geometry();
        pressPrintable();
        QVERIFY(report());
        QCOMPARE(report()->objectName(), QStringLiteral("frmCRAccountTran"));
        QVERIFY(qobject_cast<QMdiSubWindow*>(report()->parentWidget())->isMaximized());
        QVERIFY(transactions());
        QCOMPARE(program_->state.windows.currentWindowIndex, int(WindowId::CRAccountTran));
        QCOMPARE(program_->state.keys.reportKind, ReportKind::AccountTransactions);
        QVERIFY(!program_->state.isBusy());
        QVERIFY(isEnabled("mnuPrint"));
        QVERIFY(program_->window->findChild<QAction*>("mnuFixHelp")->isVisible());
        const ReportData& data = report()->lastData();
        QCOMPARE(data.rowCount(), before.size());
        QCOMPARE(data.header.value("ReportTitle"), QStringLiteral("Expense Account Transactions"));
        QCOMPARE(data.header.value("DateRange"), QStringLiteral("2024"));
        QCOMPARE(data.header.value("PayeeNotesHeading"), QStringLiteral("Payee/Notes"));
        QCOMPARE(data.header.value("TotalAmount"), QStringLiteral("$614.35"));
        QCOMPARE(data.value(1, "Notes"), before[1].trimmed());
        QVERIFY(program_->messages.shown().isEmpty());

        // hasFocus reports focus only within the active window, so the main window is shown and
        // activated before the viewer's focus is checked.
        program_->window->show();
        QApplication::setActiveWindow(program_->window.get());
        QVERIFY(QTest::qWaitForWindowActive(program_->window.get()));
        QVERIFY(report()->viewer()->hasFocus());
        // Escape on the viewer closes the list; every check after this expects the state from
        // before the press, with the print controls turned off.
        QTest::keyClick(report()->viewer(), Qt::Key_Escape);
        QVERIFY(!report());
        QVERIFY(!program_->state.windows.openWindowFlags[int(WindowId::CRAccountTran)]);
        QCOMPARE(program_->state.windows.currentWindowIndex, int(WindowId::Transactions));
        QVERIFY(!isEnabled("mnuPrint"));
        QVERIFY(!isEnabled("Print"));
        QVERIFY(!program_->window->findChild<QComboBox*>("cmbFonts")->isEnabled());
        QVERIFY(!program_->window->findChild<QAction*>("mnuFixHelp")->isVisible());
        QCOMPARE(listed(), before);
        QVERIFY(program_->state.books.printableList.rows.empty());
        QCOMPARE(program_->window->workspace()->activeSubWindow()->widget(), transactions());
        // As it was: in its frame, where it stood.
        QTRY_VERIFY(!frame->isMaximized());
        QCOMPARE(frame->geometry(), placed);
    }

    // A list whose first display is refused says why, then gives the workspace back to the
    // transactions window beneath, as Return does.
    void aRefusedListGoesBackToTheTransactionsWindow() {
        const QStringList before = listed();
        // Renaming the Payee table makes the list's read of payees fail, so the display is
        // refused.
        program_->company().exec(QStringLiteral("ALTER TABLE Payee RENAME TO PayeeAway"));
        pressPrintable();
        QCOMPARE(program_->messages.titles(), QStringList({"Account Transaction List"}));
        QVERIFY(!report());
        QCOMPARE(program_->state.windows.currentWindowIndex, int(WindowId::Transactions));
        QVERIFY(!isEnabled("mnuPrint"));
        QVERIFY(!isEnabled("Print"));
        QVERIFY(!program_->window->findChild<QComboBox*>("cmbFonts")->isEnabled());
        QVERIFY(!program_->state.isBusy());
        QCOMPARE(program_->window->shownChild(), transactions());
        QVERIFY(transactions()->isVisible());
        QCOMPARE(listed(), before);
    }

    void printableWaitsWhileTheProgramIsBusy() {
        {
            // BusyScope keeps the state busy until the block ends. Because the report is still
            // absent after the block, the press is dropped rather than queued; a second press once
            // the program is idle opens the report.
            BusyScope busy(program_->state);
            pressPrintable();
        }
        QVERIFY(!report());
        pressPrintable();
        QVERIFY(report());
    }
};

OVRA_TEST(AccountTransactionListWindowTest)

#include "AccountTransactionListWindowTest.moc"
