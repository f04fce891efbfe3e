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

using namespace ovra;
using namespace ovra::test;

// A slot that reads or writes the company tells its own database error, under the title of its
// window, before the error can reach Qt's code. The application object, which tells an error that
// slipped past a slot, is left without a messages seam here: only the slot itself can tell it.
class SlotErrorsTest : public SampleCompanyTest {
    Q_OBJECT

    // Another program holds the company for itself while the button is pressed: each read and
    // write of ours is refused at once.
    void pressWhileLocked(const QWidget* window, const QString& button) {
        const auto otherProgram = Database::open(fixture_->dataPath() + kCompanyDatabaseFile);
        otherProgram->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        QTest::mouseClick(control<QAbstractButton>(window, button), Qt::LeftButton);
        otherProgram->exec(QStringLiteral("ROLLBACK"));
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        program_->company().exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        Application::instance()->setMessages(nullptr);
        program_->messages.clear();
    }
    void cleanup() { stopProgram(); }

    void aSlotOfEachKindOfWindowTellsItsError_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("child window") << "mnuAccounts"
                                      << "cmdChange"
                                      << "Accounts";
        QTest::newRow("report window") << "mnuCustomerReport"
                                       << "cmdSelect"
                                       << "Customers by Order Date";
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
};

OVRA_TEST(SlotErrorsTest)
#include "SlotErrorsTest.moc"
