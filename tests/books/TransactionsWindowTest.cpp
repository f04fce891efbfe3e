/*
 * Qt Test suite that drives the transactions window of a shell program built over a sample company
 * in a fresh data folder. Before each test, init loads the fixture, starts the program, opens the
 * window from its menu command and clears the messages that opening raised; cleanup tears both
 * down and restores the C locale. Helpers look up controls by object name and flatten the list
 * into short strings of date column and key. Tests stand in for modal dialogs by setting
 * state.runDialog to a lambda that fills and confirms the dialog. They plant damaged or foreign
 * values straight in the company database, then check the list, the total label, stored rows,
 * messages and program state.
 */
#include "DataFolderFixture.h"
#include "KeysAtTheEnd.h"
#include "ListClicks.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"
#include "platform/Currency.h"
#include "platform/StoredKey.h"
#include "platform/StoredValues.h"
#include "reports/ui/ReportWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace ovra;
using namespace ovra::test;

// The sample company of July 2024: five expense transactions of 2024 with notes, two income
// transactions, and orders paid on 3, 14 and 24 February and 8 March; gross sales come from the
// orders by their paid date.
class TransactionsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    // Declared after fixture_ and reset first in cleanup, since the program is built from a
    // reference to the fixture.
    std::unique_ptr<ShellTestProgram> program_;

    // Looks the window up on every call instead of keeping a pointer, so helpers follow a window
    // that was closed and reopened; tests also rely on openChild giving null when no such window
    // is open.
    QWidget* window() { return program_->window->openChild(WindowId::Transactions); }
    // Callers dereference the result directly, so every name passed here must be the object name
    // of a control inside the window.
    template <typename T> T* control(const char* name) {
        return window()->findChild<T*>(QLatin1String(name));
    }
    // The list shows one transaction per line, or two lines per transaction once Show Notes is
    // ticked.
    QListView* list() { return control<QListView>("lstTransactions"); }
    QString text(const char* label) { return control<QLabel>(label)->text(); }
    void click(const char* name) { control<QPushButton>(name)->click(); }
    // Each row becomes the first eight characters of its display text (the date column) followed
    // by its UserRole key. For example, a line dated "Feb  1" holding key 1 reads "Feb  1  1", a
    // notes line of transaction 4 reads "        4", and a sales line keyed -1 reads "Feb  2  -1".
    QStringList lines() {
        QStringList shown;
        const auto* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            // Appending the key, not the whole text, keeps expectations independent of payee,
            // account and amount columns.
            shown << index.data().toString().left(8) + index.data(Qt::UserRole).toString();
        }
        return shown;
    }
    // Gives -1 when the list has no current index.
    int currentRow() { return list()->currentIndex().row(); }
    // Goes through the shared clickRow helper, the same one the dialog tests use on account lists.
    void selectRow(int row) { test::clickRow(list(), row); }

private slots:
    void init() {
        // Set before the program starts, so dates, typed dates such as "2/3/2024" and amounts such
        // as "$614.35" follow United States English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fixture_ = DataFolderFixture::withSampleCompany();
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        // A failed start fails the test in init, so no test body runs against a half-started
        // program.
        QVERIFY(program_->start());
        // Opens the window the way the menu does, so window() finds it afterwards.
        program_->window->runCommand(QStringLiteral("mnuAccountTransactions"));
        QVERIFY(window());
        // Dropped so each test's message checks see only what its own steps raised.
        program_->messages.clear();
    }
    void cleanup() {
        program_.reset();
        fixture_.reset();
        // Puts the process-wide default locale back so other suites are not left in United States
        // English.
        QLocale::setDefault(QLocale::c());
    }

    // Default view: the current year, every expense account, and the last line selected.
    void opensOnTheYearsExpensesWithTheLastLineSelected() {
        QCOMPARE(text("lblDateSelection"), QStringLiteral("2024 Transactions"));
        QVERIFY(control<QRadioButton>("optTimeFrame_0")->isChecked());
        QCOMPARE(control<QComboBox>("cmbAccounts")->currentText(),
                 QStringLiteral("All Expense Accounts"));
        QCOMPARE(text("lblPayee"), QStringLiteral("Payee"));
        QCOMPARE(lines(),
                 QStringList({"Feb  1  1", "Feb  1  2", "Feb  2  3", "Feb  3  4", "Feb  4  6"}));
        QCOMPARE(currentRow(), 4);
        // The program's current transaction follows the selected line, here the last expense, 6.
        QCOMPARE(program_->state.books.currentTransaction, StoredKey(6));
        // With All Expense Accounts chosen, the shared account number stays 0.
        QCOMPARE(program_->state.keys.accountNumber, 0);
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $614.35"));
    }

    // Another program holds the company as the window opens: its options are read no longer than
    // a moment on the window thread and, refused, stay as the program holds them; the window's
    // reads wait beside it, and once the other program lets go it opens as ever, with no message.
    void theWindowOpensWhileAnotherProgramHoldsTheCompany() {
        // Closes the window opened by init, so the menu command below opens it anew while the lock
        // is held.
        program_->window->unloadOpenForms();
        // A second connection to the same company file, standing for another program.
        auto other = fixture_->openCompany();
        // An exclusive transaction on that connection keeps the window's reads from getting
        // through until it ends.
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        bool wasBusy = false;
        // Fires only while the window thread goes on: a wait on the window thread itself would
        // give up at its busy timeout first.
        QTimer::singleShot(100, this, [&] {
            // Records whether the program marked itself busy while the opening was still waiting,
            // then lets the lock go by dropping the other connection.
            wasBusy = program_->state.isBusy();
            other.reset();
        });
        program_->window->runCommand(QStringLiteral("mnuAccountTransactions"));
        QVERIFY(window());
        // wasBusy only turns true if the timer fired, which needs the event loop to run while the
        // window's reads wait.
        QVERIFY2(wasBusy, "the window's opening waited on the window thread");
        QVERIFY(program_->messages.shown().isEmpty());
        QCOMPARE(text("lblDateSelection"), QStringLiteral("2024 Transactions"));
        // The full expense list of five lines proves the opening finished normally once the lock
        // was gone.
        QCOMPARE(lines().size(), 5);
    }

    // Choosing Income also relabels the column heading to Notes and refills the account box.
    void incomeShowsTheDaysOfSalesWhichCannotBeChanged() {
        control<QRadioButton>("optAccountType_1")->click();
        QCOMPARE(control<QComboBox>("cmbAccounts")->itemText(0),
                 QStringLiteral("All Income Accounts"));
        QCOMPARE(text("lblPayee"), QStringLiteral("Notes"));
        // Lines keyed -1 are days of sales built from paid orders; 5 and 7 are the two income
        // transactions, each placed by its date among them.
        QCOMPARE(lines(), QStringList({"Feb  2  -1", "Feb  3  -1", "Feb  4  -1", "Feb  4  5",
                                       "Feb  5  -1", "Feb  5  7"}));
        // Four sales days match the four sales lines in the list.
        QCOMPARE(program_->state.books.dailyGrossSales.size(), 4u);
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $648.85"));

        // A sales line has no stored transaction behind it, so Change and Delete each answer with
        // a refusal instead of a dialog, and the list keeps its six lines.
        selectRow(0);
        click("cmdChange");
        click("cmdDelete");
        QCOMPARE(program_->messages.titles(),
                 QStringList({"Change Not Allowed", "Delete Not Allowed"}));
        QCOMPARE(lines().size(), 6);
        QVERIFY(program_->dialogsShown.isEmpty());
    }

    // A list refused under a new choice (a damaged amount among its transactions) leaves the
    // window empty under that choice, with Printable off, rather than the previous list under
    // the new caption; the next list that can be read brings both back. The same for the window's
    // first list.
    void aRefusedListShowsAndPrintsNothing_data() {
        // Number of the transaction given an unreadable amount; 5 is an income transaction and 4
        // an expense one, matching the list each choice loads.
        QTest::addColumn<qint64>("damaged");
        QTest::addColumn<QString>("choice");
        QTest::newRow("Income chosen") << qint64(5) << "optAccountType_1";
        QTest::newRow("Show Notes ticked") << qint64(4) << "chkShowNotes";
        // An empty choice means closing and reopening the window, so the first list read is the
        // refused one.
        QTest::newRow("the first list") << qint64(4) << "";
    }
    void aRefusedListShowsAndPrintsNothing() {
        QFETCH(qint64, damaged);
        QFETCH(QString, choice);
        Database& db = program_->company();
        // Kept so the amount can be put back later in the test.
        const QVariant amount =
            db.scalar("SELECT Amount FROM [Transaction] WHERE TransactionNumber = ?", {damaged});
        // Text where a number is expected makes reading the list fail and raise a Damaged Stored
        // Value message.
        db.exec("UPDATE [Transaction] SET Amount = 'abc' WHERE TransactionNumber = ?", {damaged});
        if (choice.isEmpty()) {
            program_->window->unloadOpenForms();
            program_->window->runCommand(QStringLiteral("mnuAccountTransactions"));
        } else {
            QTest::mouseClick(control<QAbstractButton>(qPrintable(choice)), Qt::LeftButton);
            // The clicked choice stays checked even though its list was refused.
            QVERIFY(control<QAbstractButton>(qPrintable(choice))->isChecked());
        }
        // Exactly one message: the refusal.
        QCOMPARE(program_->messages.titles(), QStringList{"Damaged Stored Value"});
        QVERIFY(lines().isEmpty());
        // Total and caption are blanked together with the list, rather than keeping the previous
        // list's values.
        QCOMPARE(text("lblTotalAmount"), QString());
        QCOMPARE(text("lblDateSelection"), QString());
        QVERIFY(!control<QPushButton>("cmdPrintableReport")->isEnabled());
        // The button is disabled, so this click does nothing and no printable window opens.
        click("cmdPrintableReport");
        QVERIFY(!program_->window->openChild(WindowId::CRAccountTran));

        // Restores the saved amount so the next load can read the list again.
        db.exec("UPDATE [Transaction] SET Amount = ? WHERE TransactionNumber = ?",
                {amount, damaged});
        // All reloads the list under the current choice; caption and Printable come back with it.
        click("cmdAll");
        QVERIFY(!lines().isEmpty());
        QCOMPARE(text("lblDateSelection"), QStringLiteral("2024 Transactions"));
        QVERIFY(control<QPushButton>("cmdPrintableReport")->isEnabled());
    }

    // A transaction whose date is damaged, wherever its text sorts, heads every period's list with
    // its stored text in the date column, counted in no total; the window names it once as it
    // opens, with where it is listed, not again as the list changes.
    void aDamagedDateHeadsEveryPeriodAndIsNamedOnce_data() {
        // Each row gives the text stored as the date and the line it is expected to make: the date
        // column shows the start of the stored text, followed by key 4.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("line");
        QTest::newRow("a letter in the year") << QVariant("2O24-02-03 00:00:00") << "2O24-0  4";
        QTest::newRow("a day of no month, within the year")
            << QVariant("2024-02-31 00:00:00") << "2024-0  4";
    }
    void aDamagedDateHeadsEveryPeriodAndIsNamedOnce() {
        QFETCH(QVariant, stored);
        QFETCH(QString, line);
        program_->company().exec(
            "UPDATE [Transaction] SET TransactionDate = ? WHERE TransactionNumber = 4", {stored});
        // Closing and reopening makes the window's first load meet the damaged date.
        program_->window->unloadOpenForms();
        program_->window->runCommand(QStringLiteral("mnuAccountTransactions"));
        // The damaged line heads the list and is left out of the total: 614.35 less transaction
        // 4's 120.00 gives 494.35.
        QCOMPARE(lines(), QStringList({line, "Feb  1  1", "Feb  1  2", "Feb  2  3", "Feb  4  6"}));
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $494.35"));
        // The previous year holds no transactions of its own, only the damaged line, so its total
        // is $0.00.
        click("cmdPrevious");
        QCOMPARE(lines(), QStringList{line});
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $0.00"));
        click("cmdNext");
        QCOMPARE(lines().size(), 5);
        // Three loads raised a single message, the one from the first load.
        QCOMPARE(program_->messages.titles(), QStringList{"Damaged Stored Value"});
        // The message quotes the stored text as it is, through the row's stored value.
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("The date of transaction 4 of account Advertising (%1) is "
                                "damaged: it is not a date and time as the program stores them "
                                "(YYYY-MM-DD HH:MM:SS), so no period can be said to hold it, and "
                                "nothing is worked out from it. It is listed first in every "
                                "period of its account type in Update > Account Transactions, "
                                "where Change opens it to type its date.")
                     .arg(stored.toString()));
    }

    // Profit and Loss refuses every period while a date is damaged, saying where to mend it; the
    // window opens that transaction with its date box empty and the stored value beside it, the
    // date typed there is saved, and Profit and Loss is built again.
    void aDamagedDateIsMendedInTheTransactionDialog() {
        // The same letter in the year as in the first data row of the previous test.
        program_->company().exec(
            "UPDATE [Transaction] SET TransactionDate = '2O24-02-03 00:00:00' WHERE "
            "TransactionNumber = 4");
        // Profit and Loss is refused here, before the transactions window is open.
        program_->window->runCommand(QStringLiteral("mnuProfitLoss"));
        QCOMPARE(program_->messages.titles(), QStringList{"Damaged Stored Value"});
        QVERIFY(program_->messages.last().text.endsWith(
            QStringLiteral("in Update > Account Transactions, where Change opens it to type its "
                           "date.")));
        program_->window->runCommand(QStringLiteral("mnuAccountTransactions"));
        // Opening the window raises a second message of its own; both are then cleared so the rest
        // of the test sees only new ones.
        QCOMPARE(program_->messages.titles().size(), 2);
        program_->messages.clear();

        // The damaged line is first, and its tooltip shows the stored text.
        QCOMPARE(list()->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Stored as 2O24-02-03 00:00:00, not a date: Change opens it to "
                                "type its date."));
        selectRow(0);
        QString shownDate;
        QString stored;
        bool isStoredShown = false;
        // Stands in for the change dialog: it records what the dialog shows before anything is
        // typed, then types a date and presses OK.
        program_->state.runDialog = [&](QDialog& dialog) {
            auto* date = dialog.findChild<QLineEdit*>(QStringLiteral("txtDate"));
            shownDate = date->text();
            const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblStoredDate"));
            stored = label->text();
            // Checked relative to the dialog, because the dialog itself is never shown here.
            isStoredShown = label->isVisibleTo(&dialog);
            // In the United States locale this reads as 3 February 2024.
            QTest::keyClicks(date, QStringLiteral("2/3/2024"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        click("cmdChange");
        QCOMPARE(shownDate, QString());
        QCOMPARE(stored, QStringLiteral("Stored as 2O24-02-03 00:00:00,"));
        QVERIFY(isStoredShown);
        QVERIFY(program_->messages.titles().isEmpty());
        // storedDate gives the text form in which a date is written to the database, so the saved
        // value is compared in that form.
        QCOMPARE(
            program_->company()
                .scalar("SELECT TransactionDate FROM [Transaction] WHERE TransactionNumber = 4")
                .toString(),
            storedDate(QDate(2024, 2, 3)));
        // The mended line returns to its place by date, at row 3, still selected, and its 120.00
        // counts again in the total of 614.35.
        QCOMPARE(lines(),
                 QStringList({"Feb  1  1", "Feb  1  2", "Feb  2  3", "Feb  3  4", "Feb  4  6"}));
        QCOMPARE(currentRow(), 3);
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $614.35"));

        // With no damaged date left, Profit and Loss builds a report with rows and raises no
        // message.
        program_->window->runCommand(QStringLiteral("mnuProfitLoss"));
        QVERIFY(program_->messages.titles().isEmpty());
        const auto* report = qobject_cast<ReportWindow*>(program_->window->shownChild());
        QVERIFY(report);
        QVERIFY(report->lastData().rowCount() > 0);
    }

    // The window's reads run beside it, and it may be closed while one runs (here by the
    // program's own code, as the user's input waits for the read): the closed window then gets
    // nothing of what was read, neither the list nor the printable list nor, where the read is
    // refused, a message, and the program goes on. The closed window is deleted during the wait
    // or as it ends, as the read's end and the close fall; while it stands it shows nothing new.
    void aWindowClosedDuringItsReadGetsNothing_data() {
        // Each row names the control to click while a close is queued, and whether the list it
        // loads is refused.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("isRefused");
        QTest::newRow("Show Notes") << "chkShowNotes" << false;
        QTest::newRow("Show Notes, its list refused") << "chkShowNotes" << true;
        QTest::newRow("Next") << "cmdNext" << false;
        QTest::newRow("Printable") << "cmdPrintableReport" << false;
    }
    void aWindowClosedDuringItsReadGetsNothing() {
        QFETCH(QString, command);
        QFETCH(bool, isRefused);
        if (isRefused) {
            // Damages an amount in the expense list, so ticking Show Notes makes the read fail.
            program_->company().exec(
                "UPDATE [Transaction] SET Amount = 'abc' WHERE TransactionNumber = 4");
        }
        // QPointer turns null once its object is deleted, which lets the test tell whether the
        // window still stands.
        const QPointer<QWidget> closed = window();
        const QPointer<QListView> closedList = list();
        const QPointer<QLabel> caption = control<QLabel>("lblDateSelection");
        QVERIFY(closedList->model()->rowCount() > 0);
        // Queued, so the close runs only when the event loop turns, which happens while the
        // clicked command's read is waiting.
        QMetaObject::invokeMethod(
            closed, [this] { click("cmdClose"); }, Qt::QueuedConnection);
        // Clicked from code: a mouse click of the test's would go on to delete the closed window.
        control<QAbstractButton>(qPrintable(command))->click();
        // If the window still stands, its list has been emptied and its caption still reads the
        // year it showed before, even after Next.
        if (closed) {
            QCOMPARE(closedList->model()->rowCount(), 0);
            QCOMPARE(caption->text(), QStringLiteral("2024 Transactions"));
        }
        // No message even in the refused row, because the window was closed before the refusal
        // arrived.
        QVERIFY(program_->messages.titles().isEmpty());
        QVERIFY(!program_->window->openChild(WindowId::CRAccountTran));
        // The printable list of the program state stays empty, so nothing read for the closed
        // window is kept.
        QVERIFY(program_->state.books.printableList.rows.empty());

        // Spins the event loop until the closed window has been deleted.
        QTRY_VERIFY(!closed);
        program_->window->runCommand(QStringLiteral("mnuAccountTransactions"));
        QVERIFY(window());
        // The damaged amount is still stored in the refused row, so the reopened window's list
        // stays empty.
        QCOMPARE(lines().size(), isRefused ? 0 : 5);
    }

    void deletingFromTheNotesLineTakesBothLines() {
        // Show Notes gives each transaction a second line holding its notes, and relabels the
        // column heading.
        control<QCheckBox>("chkShowNotes")->click();
        QCOMPARE(text("lblPayee"), QStringLiteral("Payee/Notes"));
        QCOMPARE(lines().size(), 10);
        // Row 7 is the notes line of transaction 4, which has a blank date column.
        selectRow(7);
        QCOMPARE(lines()[7], QStringLiteral("        4"));
        // Answers Yes in advance to the delete confirmation.
        program_->messages.answer(true);
        click("cmdDelete");
        QCOMPARE(program_->messages.last().title, QStringLiteral("Delete Transaction?"));
        // Both lines of transaction 4 are gone, not only the notes line that was selected.
        QCOMPARE(lines(), QStringList({"Feb  1  1", "        1", "Feb  1  2", "        2",
                                       "Feb  2  3", "        3", "Feb  4  6", "        6"}));
        // The selection moves to row 6, the first line of transaction 6, and the current
        // transaction follows it.
        QCOMPARE(currentRow(), 6);
        QCOMPARE(program_->state.books.currentTransaction, StoredKey(6));
        // 614.35 less transaction 4's 120.00.
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $494.35"));
        QCOMPARE(program_->company()
                     .scalar(QStringLiteral("SELECT count(*) FROM [Transaction] WHERE "
                                            "TransactionNumber = 4"))
                     .toInt(),
                 0);
    }

    void aTransactionAnotherUserDeletedIsReportedAndTheListReloaded() {
        // Deleted behind the window's back, so the window still lists transaction 6 as selected.
        program_->company().exec(
            QStringLiteral("DELETE FROM [Transaction] WHERE TransactionNumber = 6"));
        program_->messages.answer(true);
        click("cmdDelete");
        // The window reports the missing record and reloads: four lines, and 614.35 less
        // transaction 6's 36.20 gives 578.15.
        QCOMPARE(program_->messages.last().title, QStringLiteral("Record Not Found"));
        QCOMPARE(lines().size(), 4);
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $578.15"));
        // After the reload some line is current, so Change opens the transaction dialog, which
        // dialogsShown records by name.
        click("cmdChange");
        QCOMPARE(program_->dialogsShown, QStringList({"frmUpdateTransaction"}));
    }

    // Each row pairs an account type choice with the help page expected for its add dialog.
    void f1OpensThePageOfTheTransactionsKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("page");
        QTest::newRow("expense") << "optAccountType_0"
                                 << "3200.html";
        QTest::newRow("income") << "optAccountType_1"
                                << "3190.html";
    }
    void f1OpensThePageOfTheTransactionsKind() {
        QFETCH(QString, kind);
        QFETCH(QString, page);
        // Points the program at the build folder so the help pages can be found there.
        program_->state.paths.programPath = QStringLiteral(OVRA_BINARY_DIR "/");
        control<QRadioButton>(qPrintable(kind))->click();
        QString shown;
        // The dialog must really be shown and active for the F1 key to reach the focused amount
        // box.
        program_->state.runDialog = [&shown](QDialog& dialog) {
            dialog.show();
            if (QTest::qWaitForWindowActive(&dialog)) {
                auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtAmount"));
                box->setFocus();
                QTest::keyClick(box, Qt::Key_F1);
            }
            // The page is read from the help browser if the key opened one; otherwise shown stays
            // empty and the comparison fails.
            if (auto* help = dialog.findChild<QTextBrowser*>(QStringLiteral("txtHelp"))) {
                shown = QFileInfo(help->source().toLocalFile()).fileName();
            }
            // Rejected, so nothing is saved.
            return int(QDialog::Rejected);
        };
        click("cmdAdd");
        QCOMPARE(shown, page);
    }

    void aSearchAppliesToOneLoadOnly() {
        // Fills the search dialog with a mode, two amount bounds given high then low, and one
        // payee, then confirms it.
        program_->state.runDialog = [](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("optMode_2"))->click();
            auto* from = dialog.findChild<QLineEdit*>(QStringLiteral("txtAmount_0"));
            auto* to = dialog.findChild<QLineEdit*>(QStringLiteral("txtAmount_1"));
            from->setText(QStringLiteral("200"));
            to->setText(QStringLiteral("40"));
            auto* payees = dialog.findChild<QComboBox*>(QStringLiteral("cmbPayees"));
            payees->setCurrentIndex(payees->findText(QStringLiteral("Casco Bay Clay Supply")));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        click("cmdSearch");
        // Only transaction 1 meets the search.
        QCOMPARE(lines(), QStringList({"Feb  1  1"}));
        // Moving to the next year loads without the search: 2025 has no transactions, so its total
        // is $0.00.
        click("cmdNext");
        QCOMPARE(text("lblDateSelection"), QStringLiteral("2025 Transactions"));
        QVERIFY(lines().isEmpty());
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $0.00"));
        // Back in 2024 all five lines show, so the search did not carry over to this load.
        click("cmdPrevious");
        QCOMPARE(lines().size(), 5);
    }

    void anInactivePayeeAddedFromTheDialogIsShownAndSelected() {
        QString shownPayee;
        bool isInactiveTicked = false;
        bool canClearTheTick = true;
        // One lambda handles both dialogs: Add Payee inside the transaction dialog opens the payee
        // dialog through the same runDialog.
        program_->state.runDialog = [&](QDialog& dialog) {
            if (dialog.objectName() == QLatin1String("frmUpdatePayee")) {
                QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtPayee")),
                                 QStringLiteral("Ink Shop"));
                dialog.findChild<QRadioButton*>(QStringLiteral("optStatus_1"))->click();
                dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                return dialog.result();
            }
            // From here on the transaction dialog is being handled; the payee added in the nested
            // dialog is checked right after it closes.
            dialog.findChild<QPushButton*>(QStringLiteral("cmdAddPayee"))->click();
            auto* payees = dialog.findChild<QComboBox*>(QStringLiteral("cmbPayee"));
            auto* inactive = dialog.findChild<QCheckBox*>(QStringLiteral("chkInactive"));
            shownPayee = payees->currentText();
            isInactiveTicked = inactive->isChecked();
            // The tick is shown set and cannot be cleared for the payee just added.
            canClearTheTick = inactive->isEnabled();
            auto* accounts = dialog.findChild<QListWidget*>(QStringLiteral("lstAccounts"));
            test::clickRow(
                accounts,
                accounts->row(
                    accounts->findItems(QStringLiteral("Office"), Qt::MatchExactly).first()));
            // The amount is typed with a currency sign and a thousands separator.
            dialog.findChild<QLineEdit*>(QStringLiteral("txtAmount"))
                ->setText(QStringLiteral("$1,200.50"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        click("cmdAdd");
        QCOMPARE(shownPayee, QStringLiteral("Ink Shop (I)"));
        QVERIFY(isInactiveTicked);
        QVERIFY(!canClearTheTick);
        // The new transaction gets key 8, one past the highest stored key, 7, and becomes the
        // selected line.
        QCOMPARE(program_->state.books.currentTransaction, StoredKey(8));
        QCOMPARE(list()->currentIndex().data(Qt::UserRole).toLongLong(), 8);
        QCOMPARE(list()->currentIndex().data().toString().right(12),
                 QStringLiteral("    1,200.50"));
        // 614.35 plus 1,200.50 gives 1,814.85.
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $1,814.85"));
    }

    // Another program stored a transaction numbered at the end of the range (or a real beyond
    // it): the user's Add is refused under the dialog's title in the program's words, nothing is
    // written, and the list stays as it was.
    void anAddPastTheLastNumberIsRefused_data() { addKeysAtTheEndRows("kept"); }
    // The kept numbers come from the KeysAtTheEnd rows and are stored as copies of transaction 4.
    void anAddPastTheLastNumberIsRefused() {
        QFETCH(QVariantList, kept);
        Database& db = program_->company();
        for (const QVariant& number : kept) {
            db.exec("INSERT INTO [Transaction] (TransactionNumber, AccountType, AccountNumber, "
                    "SubaccountNumber, TransactionDate, Amount, PayeeNumber, Notes) SELECT ?, "
                    "AccountType, AccountNumber, SubaccountNumber, TransactionDate, Amount, "
                    "PayeeNumber, Notes FROM [Transaction] WHERE TransactionNumber = 4",
                    {number});
        }
        // Reloads so the snapshot below includes the copies.
        click("cmdAll");
        const QStringList shown = lines();
        const StoredKey current = program_->state.books.currentTransaction;
        // Snapshot of list, selection and row count, to prove the refused Add changed none of
        // them.
        const int transactions = db.scalar("SELECT count(*) FROM [Transaction]").toInt();
        program_->state.runDialog = [](QDialog& dialog) {
            auto* accounts = dialog.findChild<QListWidget*>(QStringLiteral("lstAccounts"));
            test::clickRow(
                accounts,
                accounts->row(
                    accounts->findItems(QStringLiteral("Office"), Qt::MatchExactly).first()));
            // Takes the first payee in the box; the account and amount are set so that only the
            // numbering can refuse the Add.
            dialog.findChild<QComboBox*>(QStringLiteral("cmbPayee"))->setCurrentIndex(0);
            dialog.findChild<QLineEdit*>(QStringLiteral("txtAmount"))
                ->setText(QStringLiteral("12.34"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        click("cmdAdd");
        // The refusal is titled after the dialog, not after a database error.
        QCOMPARE(program_->messages.titles(), QStringList{"Update Expense Transaction"});
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("No new number can be given: the numbers of Transaction "
                                "(TransactionNumber) have reached the highest the database can "
                                "hold."));
        QCOMPARE(db.scalar("SELECT count(*) FROM [Transaction]").toInt(), transactions);
        QCOMPARE(lines(), shown);
        QCOMPARE(program_->state.books.currentTransaction, current);
    }

    void aChangeKeepsTheTransactionsInactiveAccount() {
        // Marks as inactive the account that transaction 6 is posted to.
        program_->company().exec(
            QStringLiteral("UPDATE Account SET Status = 'I' WHERE AccountNumber = 118"));
        QString selectedAccount;
        QString amount;
        program_->state.runDialog = [&](QDialog& dialog) {
            auto* accounts = dialog.findChild<QListWidget*>(QStringLiteral("lstAccounts"));
            // The change dialog still preselects the transaction's own account, marked INACTIVE.
            selectedAccount = accounts->currentItem()->text();
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtAmount"));
            amount = box->text();
            box->setText(QStringLiteral("1234.5"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        click("cmdChange");
        QCOMPARE(selectedAccount, QStringLiteral("Office INACTIVE"));
        // The amount box opens with transaction 6's stored amount, 36.20.
        QCOMPARE(amount, QStringLiteral("36.20"));
        const Row changed = program_->company()
                                .query(QStringLiteral("SELECT AccountNumber, Amount FROM "
                                                      "[Transaction] WHERE TransactionNumber = 6"))
                                .front();
        QCOMPARE(changed.value(0).toInt(), 118);
        // Amounts are stored in ten-thousandths: 1234.5 becomes 12345000; the account number stays
        // 118.
        QCOMPARE(changed.value(1).toLongLong(), 12345000);
        QCOMPARE(lines().size(), 5);
        QCOMPARE(program_->state.books.currentTransaction, StoredKey(6));
        // 578.15 without transaction 6, plus 1,234.50, gives 1,812.65.
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $1,812.65"));
    }

    // Another program kept a transaction's number otherwise than whole, beside the whole numbers
    // the program writes: a $9,999.00 copy of transaction 4 (its day, account, payee and notes)
    // numbered 4.5, or 'T1'. Its line is its own: Delete deletes it and nothing else, Change
    // opens it and OK saves it under its number as kept, and the printable list prints and
    // totals it as the window does; a fresh list agrees with the window each time.
    void aNumberKeptOtherwiseThanWholeIsTheRowChosen_data() {
        QTest::addColumn<QVariant>("kept");
        QTest::addColumn<QString>("command");
        // Two kept forms, a real and a text, times three commands, give six rows.
        for (const auto& [name, kept] :
             {std::pair{"4.5", QVariant(4.5)}, std::pair{"text", QVariant(QStringLiteral("T1"))}}) {
            for (const char* command : {"cmdDelete", "cmdChange", "cmdPrintableReport"}) {
                QTest::addRow("%s, kept as %s", command, name) << kept << QString(command);
            }
        }
    }
    void aNumberKeptOtherwiseThanWholeIsTheRowChosen() {
        QFETCH(QVariant, kept);
        QFETCH(QString, command);
        Database& db = program_->company();
        // Reads one column of the row stored under a given number, compared as the value given, so
        // 4.5 and 'T1' each find their own row; a missing row gives a null.
        const auto stored = [&db](const char* column, const QVariant& number) {
            return db.scalar(QStringLiteral("SELECT %1 FROM [Transaction] WHERE "
                                            "TransactionNumber = ?")
                                 .arg(QLatin1String(column)),
                             {number});
        };
        const QVariant fourAmount = stored("Amount", 4);
        const QVariant fourDate = stored("TransactionDate", 4);
        db.exec("INSERT INTO [Transaction] (TransactionNumber, AccountType, AccountNumber, "
                "SubaccountNumber, TransactionDate, Amount, PayeeNumber, Notes) SELECT ?, "
                "AccountType, AccountNumber, SubaccountNumber, TransactionDate, ?, PayeeNumber, "
                "Notes FROM [Transaction] WHERE TransactionNumber = 4",
                {kept, Currency::fromCents(999'900).toVariant()});
        const int transactions = db.scalar("SELECT count(*) FROM [Transaction]").toInt();
        // The copy keeps transaction 4's day, so its line reads "Feb  3  " followed by the kept
        // number, for example "Feb  3  4.5".
        const QString keptLine = QStringLiteral("Feb  3  ") + kept.toString();
        click("cmdAll");
        // The copy sorts after transaction 4 on the same day and before 6; the total becomes
        // 614.35 plus 9,999.00, that is 10,613.35.
        QCOMPARE(lines(), QStringList({"Feb  1  1", "Feb  1  2", "Feb  2  3", "Feb  3  4", keptLine,
                                       "Feb  4  6"}));
        QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $10,613.35"));
        selectRow(4);
        // StoredKey::of keeps the number in its kept form, real or text.
        QCOMPARE(program_->state.books.currentTransaction, StoredKey::of(kept));
        // Reloads and checks that lines and total match what the window showed before the reload.
        const auto listsAsAFreshList = [this] {
            const QStringList shown = lines();
            const QString total = text("lblTotalAmount");
            click("cmdAll");
            QCOMPARE(lines(), shown);
            QCOMPARE(text("lblTotalAmount"), total);
        };

        if (command == QLatin1String("cmdDelete")) {
            program_->messages.answer(true);
            click("cmdDelete");
            QCOMPARE(program_->messages.titles(), QStringList{"Delete Transaction?"});
            QCOMPARE(lines(), QStringList({"Feb  1  1", "Feb  1  2", "Feb  2  3", "Feb  3  4",
                                           "Feb  4  6"}));
            // Row 4 now holds transaction 6, which becomes current.
            QCOMPARE(currentRow(), 4);
            QCOMPARE(program_->state.books.currentTransaction, StoredKey(6));
            QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $614.35"));
            QVERIFY(stored("Amount", kept).isNull());
            QCOMPARE(db.scalar("SELECT count(*) FROM [Transaction]").toInt(), transactions - 1);
            // Transaction 4, which shares the copy's date and amount column, is left untouched.
            QCOMPARE(stored("Amount", 4), fourAmount);
            listsAsAFreshList();
        } else if (command == QLatin1String("cmdChange")) {
            QString amountShown;
            program_->state.runDialog = [&amountShown](QDialog& dialog) {
                auto* amount = dialog.findChild<QLineEdit*>(QStringLiteral("txtAmount"));
                amountShown = amount->text();
                amount->setText(QStringLiteral("1234.50"));
                dialog.findChild<QLineEdit*>(QStringLiteral("txtDate"))
                    ->setText(QStringLiteral("2/5/2024"));
                dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                return dialog.result();
            };
            click("cmdChange");
            // The dialog shows the copy's own amount, not transaction 4's.
            QCOMPARE(amountShown, QStringLiteral("9,999.00"));
            QVERIFY(program_->messages.titles().isEmpty());
            QCOMPARE(stored("Amount", kept).toLongLong(), 12'345'000);
            QCOMPARE(stored("TransactionDate", kept).toString(), storedDate(QDate(2024, 2, 5)));
            // The number keeps its stored type, real or text, after the save.
            QCOMPARE(stored("typeof(TransactionNumber)", kept).toString(),
                     QLatin1String(kept.typeId() == QMetaType::Double ? "real" : "text"));
            QCOMPARE(stored("Amount", 4), fourAmount);
            QCOMPARE(stored("TransactionDate", 4), fourDate);
            QCOMPARE(db.scalar("SELECT count(*) FROM [Transaction]").toInt(), transactions);
            // With its new date, 5 February, the changed line moves after transaction 6 to the end
            // of the list.
            QCOMPARE(lines(),
                     QStringList({"Feb  1  1", "Feb  1  2", "Feb  2  3", "Feb  3  4", "Feb  4  6",
                                  QStringLiteral("Feb  5  ") + kept.toString()}));
            QCOMPARE(currentRow(), 5);
            QCOMPARE(program_->state.books.currentTransaction, StoredKey::of(kept));
            // 614.35 plus 1,234.50 gives 1,848.85.
            QCOMPARE(text("lblTotalAmount"), QStringLiteral("Total:  $1,848.85"));
            listsAsAFreshList();
        } else {
            click("cmdPrintableReport");
            const auto* report =
                qobject_cast<ReportWindow*>(program_->window->openChild(WindowId::CRAccountTran));
            QVERIFY(report);
            const ReportData& data = report->lastData();
            // The printable list has as many rows as the window's list, in the same order.
            QCOMPARE(data.rowCount(), lines().size());
            for (const char* field : {"TranDate", "Payee", "Account", "Subaccount", "Notes"}) {
                // Row 4, the copy, prints the same fields as row 3, transaction 4, whose values it
                // copied.
                QCOMPARE(data.value(4, QLatin1String(field)), data.value(3, QLatin1String(field)));
            }
            QCOMPARE(data.value(4, "Amount"), QStringLiteral("9,999.00"));
            // The printed header total matches the window's total label.
            QCOMPARE(QStringLiteral("Total:  ") + data.header.value("TotalAmount"),
                     text("lblTotalAmount"));
            QVERIFY(program_->messages.titles().isEmpty());
        }
    }
};

// Registers the suite with the shared test registry; the moc output is included here because the
// QObject class is declared in this source file.
OVRA_TEST(TransactionsWindowTest)
#include "TransactionsWindowTest.moc"
