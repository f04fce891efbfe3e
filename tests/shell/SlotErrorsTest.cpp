#include "DataFolderFixture.h"
#include "NamedControl.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "core/DataFileNames.h"
#include "core/ui/ChildWindow.h"
#include "platform/Database.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/ui/Application.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;

// A slot that reads or writes the company tells its own database error, under the title of its
// window, before the error can reach Qt's code. The application object, which tells an error that
// slipped past a slot, is left without a messages seam here: only the slot itself can tell it.
class SlotErrorsTest : public SampleCompanyTest {
    Q_OBJECT

    // Another program holds the company for itself while the user acts: each read and write of
    // ours is refused at once.
    void whileLocked(const std::function<void()>& act) {
        const auto otherProgram = Database::open(fixture_->dataPath() + kCompanyDatabaseFile);
        otherProgram->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        act();
        otherProgram->exec(QStringLiteral("ROLLBACK"));
    }
    void pressWhileLocked(const QWidget* window, const QString& button) {
        whileLocked(
            [&] { QTest::mouseClick(control<QAbstractButton>(window, button), Qt::LeftButton); });
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        // The reads beside the window give up as soon as the program's own statements do.
        program_->state.busyTimeout = std::chrono::milliseconds(0);
        program_->company().exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        Application::instance()->setMessages(nullptr);
        program_->messages.clear();
    }
    void cleanup() { stopProgram(); }

    void aSlotOfEachKindOfWindowTellsItsError_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("child window") << "mnuSourceCodes"
                                      << "cmdChange"
                                      << "Source of Sales";
        QTest::newRow("report window") << "mnuPrintReceipts"
                                       << "cmdPrevious"
                                       << "Receipts and Invoices";
        QTest::newRow("dialog a window opens") << "mnuAccounts"
                                               << "cmdChange"
                                               << "Update Account";
        QTest::newRow("dialog") << "mnuChangeCompany"
                                << "cmdOK"
                                << "Update Company Information";
    }
    void aSlotOfEachKindOfWindowTellsItsError() {
        QFETCH(QString, command);
        QFETCH(QString, button);
        QFETCH(QString, title);
        bool isDialog = false;
        program_->state.runDialog = [&](QDialog& dialog) {
            isDialog = true;
            dialog.show();
            pressWhileLocked(&dialog, button);
            return int(QDialog::Rejected);
        };
        program_->window->runCommand(command);
        if (!isDialog) {
            pressWhileLocked(program_->window->shownChild(), button);
        }
        QCOMPARE(program_->messages.titles(), QStringList{title});
        QCOMPARE(program_->messages.last().text, kDatabaseBusyText);
    }

    // Keys a window's filter takes for itself, and the closing work of a window, reach the company
    // outside any slot. Closing the options window tells its refused write; the home screen it
    // goes back to shows what it last read, and says nothing of its own.
    void aKeyOrACloseOutsideASlotTellsItsError_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("isEnter");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("Enter on a reference list's new row")
            << "mnuSourceCodes"
            << "cmdAdd"
            << "Radio"
            << "txtDescription" << true << QStringList{"Source of Sales"};
        QTest::newRow("Enter on the customer list")
            << "mnuOrderEntry"
            << ""
            << ""
            << "lstCustomers" << true << QStringList{"Order Entry"};
        QTest::newRow("closing a window whose options changed")
            << "mnuOptions"
            << "chkShowWebMap"
            << ""
            << "cmdClose" << false << QStringList{"Options"};
    }
    void aKeyOrACloseOutsideASlotTellsItsError() {
        QFETCH(QString, command);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, target);
        QFETCH(bool, isEnter);
        QFETCH(QStringList, titles);
        program_->window->runCommand(command);
        const QWidget* window = program_->window->shownChild();
        if (!before.isEmpty()) {
            control<QAbstractButton>(window, before)->click();
        }
        auto* targetControl = control<QWidget>(window, target);
        QTest::keyClicks(targetControl, typed);
        whileLocked([&] {
            if (isEnter) {
                QTest::keyClick(targetControl, Qt::Key_Return);
            } else {
                QTest::mouseClick(targetControl, Qt::LeftButton);
            }
        });
        QCOMPARE(program_->messages.titles(), titles);
        QCOMPARE(program_->messages.last().text, kDatabaseBusyText);
    }
};

OVRA_TEST(SlotErrorsTest)
#include "SlotErrorsTest.moc"
