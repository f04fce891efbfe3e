/*
 * Drives the Accounts child window of a running sample company through its named controls and
 * checks the messages, dialogs and database rows that result. Each test starts the program afresh
 * in init, opens the window through the mnuAccounts command and then clears the recorded messages,
 * so assertions about messages see only what the test itself caused; cleanup stops the program
 * again. The helpers look controls up by object name inside whatever window openChild returns at
 * that moment. answerAccountDialog installs a runDialog callback that plays the user's part
 * whenever the window later shows its account dialog.
 */
#include "DataFolderFixture.h"
#include "ListClicks.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "core/DataFileNames.h"
#include "core/ui/ChildWindow.h"
#include "platform/DatabaseErrorReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

class AccountsWindowTest : public SampleCompanyTest {
    Q_OBJECT

    QWidget* window() { return program_->window->openChild(WindowId::Accounts); }
    // Searches all descendants of the window for an object of type T with that name; Qt's
    // findChild gives null when none matches.
    template <typename T> T* control(const char* name) {
        return window()->findChild<T*>(QLatin1String(name));
    }
    QListWidget* list() { return control<QListWidget>("lstAccounts"); }
    void click(const char* name) { control<QPushButton>(name)->click(); }
    // Matches the whole visible text, including the blanks and bullet a subaccount line starts
    // with, and fails naming the text when nothing matches; the row is then clicked rather than
    // just made current.
    void select(const QString& line) {
        const auto found = list()->findItems(line, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(line));
        test::clickRow(list(), list()->row(found.first()));
    }
    // Fills the account dialog as a user would, then presses OK.
    void answerAccountDialog(const QString& name, const QString& parent = {}) {
        // The texts are captured by value because the callback runs later, when a button press
        // opens the dialog, long after this helper has returned.
        program_->state.runDialog = [name, parent](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtAccountName"));
            box->clear();
            QTest::keyClicks(box, name);
            if (!parent.isEmpty()) {
                // The subaccount box is ticked before a parent is chosen; findText gives -1 for a
                // name not in the combo, which leaves it with no selection.
                dialog.findChild<QCheckBox*>(QStringLiteral("chkSubAccountOf"))->click();
                auto* parents = dialog.findChild<QComboBox*>(QStringLiteral("cmbAccounts"));
                parents->setCurrentIndex(parents->findText(parent));
            }
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            // Returns the dialog's own result, so the window sees whether pressing OK actually
            // accepted the dialog.
            return dialog.result();
        };
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        program_->window->runCommand(QStringLiteral("mnuAccounts"));
        QVERIFY(window());
        // Cleared after the window opens so that anything raised while it loads is never counted
        // in a test's titles or last message.
        program_->messages.clear();
    }
    void cleanup() { stopProgram(); }

    // The first type button is checked on opening while the shared state holds account type 2, so
    // button index 0 corresponds to stored type 2; the first row is current and carries the
    // account number 101 in its UserRole data.
    void theMenuListsTheExpenseAccounts() {
        QVERIFY(control<QRadioButton>("optAccountType_0")->isChecked());
        QCOMPARE(list()->currentRow(), 0);
        QCOMPARE(list()->item(0)->text(), QStringLiteral("Accounting"));
        QCOMPARE(list()->item(0)->data(Qt::UserRole).toInt(), 101);
        QCOMPARE(program_->state.books.currentAccountType, 2);
    }

    void theGrossSalesAccountIsNeitherChangedNorDeleted() {
        // Gross Sales is listed under the second type button, which stores type 1.
        control<QRadioButton>("optAccountType_1")->click();
        select(QStringLiteral("Gross Sales"));
        // Return on the list asks for a change and cmdDelete for a deletion; each is refused with
        // its own titled message, and no dialog is ever shown.
        QTest::keyClick(list(), Qt::Key_Return);
        click("cmdDelete");
        QCOMPARE(program_->messages.titles(),
                 QStringList({"Change Not Allowed", "Delete Not Allowed"}));
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("Cannot delete the Gross Sales Account."));
        QVERIFY(program_->dialogsShown.isEmpty());
    }

    void theMenuOnTheOpenWindowShowsExpensesAgain() {
        control<QRadioButton>("optAccountType_1")->click();
        QCOMPARE(program_->state.books.currentAccountType, 1);
        // Running the menu command on the already open window resets it to the first type button
        // and its first row.
        program_->window->runCommand(QStringLiteral("mnuAccounts"));
        QVERIFY(control<QRadioButton>("optAccountType_0")->isChecked());
        QCOMPARE(list()->item(0)->text(), QStringLiteral("Accounting"));

        control<QRadioButton>("optAccountType_1")->click();
        select(QStringLiteral("Other Income"));
        // The rename of account 2 goes through the dialog; the database check then confirms its
        // AccountType is still 1 and the renamed line stays selected.
        answerAccountDialog(QStringLiteral("Other Earnings"));
        click("cmdChange");
        QCOMPARE(
            program_->company()
                .scalar(QStringLiteral("SELECT AccountType FROM Account WHERE AccountNumber = 2"))
                .toInt(),
            1);
        QCOMPARE(list()->currentItem()->text(), QStringLiteral("Other Earnings"));
    }

    void aSubaccountIsAddedReselectedAndDeletedFirst() {
        answerAccountDialog(QStringLiteral("Fuel"), QStringLiteral("Car"));
        click("cmdAdd");
        // A subaccount line is three blanks, a bullet and the name, and the new line is the one
        // selected after the add.
        QCOMPARE(list()->currentItem()->text(), QStringLiteral("   \u2022 Fuel"));

        select(QStringLiteral("Car"));
        // Sets the answer to the confirmation raised by the following click.
        program_->messages.answer(true);
        click("cmdDelete");
        // A parent that still has a subaccount is refused even though the confirmation was
        // answered yes.
        QCOMPARE(program_->messages.last().text, QStringLiteral("Must delete Subaccount first."));

        select(QStringLiteral("   \u2022 Fuel"));
        const int position = list()->currentRow();
        program_->messages.answer(true);
        click("cmdDelete");
        QCOMPARE(program_->messages.last().title, QStringLiteral("Delete Subaccount?"));
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("Are you sure you want to delete this Subaccount?\n\nFuel"));
        // After the deletion the same row position stays current, and the line that moved up into
        // it is Computer.
        QCOMPARE(list()->currentRow(), position);
        QCOMPARE(list()->currentItem()->text(), QStringLiteral("Computer"));
    }

    // A save the database refuses is told under "Update Failed", and the dialog stays open with
    // nothing written.
    void aBusyDatabaseIsToldAndTheDialogStaysOpen() {
        // A second connection to the same company file opens an immediate transaction, which takes
        // SQLite's write lock; busy_timeout 0 makes the program's own connection fail at once
        // instead of waiting, so the save is refused straight away.
        auto otherProgram = Database::open(fixture_->dataPath() + kCompanyDatabaseFile);
        Transaction held(*otherProgram, Transaction::Kind::Immediate);
        program_->company().exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        bool stayedOpen = false;
        program_->state.runDialog = [&](QDialog& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtAccountName")),
                             QStringLiteral("Kiln Repairs"));
            // The dialog is shown and OK is clicked with the mouse so that stayedOpen records
            // whether the dialog hid itself; the callback then reports Rejected so the window
            // treats it as cancelled.
            dialog.show();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")),
                              Qt::LeftButton);
            stayedOpen = dialog.isVisible();
            return int(QDialog::Rejected);
        };
        click("cmdAdd");
        QVERIFY(stayedOpen);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Update Failed"));
        QCOMPARE(program_->messages.last().text, kDatabaseBusyText);
        QVERIFY(list()->findItems(QStringLiteral("Kiln Repairs"), Qt::MatchExactly).isEmpty());
    }

    void inactiveRowsShowOnRequestAndTheSelectionStays() {
        select(QStringLiteral("Meals"));
        // The status is changed behind the window's back, so the inactive line can appear only
        // because ticking the box reloads the list.
        program_->company().exec(
            QStringLiteral("UPDATE Account SET Status = 'I' WHERE Description = 'Car'"));
        control<QCheckBox>("chkShowInactiveAccounts")->click();
        QCOMPARE(list()->currentItem()->text(), QStringLiteral("Meals"));
        // Inactive accounts are shown with INACTIVE after the name, and Meals stays current across
        // the reload.
        QVERIFY(!list()->findItems(QStringLiteral("Car INACTIVE"), Qt::MatchExactly).isEmpty());
        click("cmdClose");
        QVERIFY(!window());
        // Once Accounts is closed, the Select Company window can still be opened.
        QVERIFY(program_->window->openChild(WindowId::SelectCompany));
    }
};

OVRA_TEST(AccountsWindowTest)
#include "AccountsWindowTest.moc"
