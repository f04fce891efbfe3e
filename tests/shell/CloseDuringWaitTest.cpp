#include "HeldStatement.h"
#include "OtherProgramsWrite.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "WindowSystemInput.h"
#include "WindowThreadGaps.h"
#include "core/DataFileNames.h"
#include "core/WindowIds.h"
#include "core/ui/ChildWindow.h"
#include "platform/DatabaseErrorReport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

using namespace ovra;
using namespace ovra::test;

namespace {

enum class Asked { ByTheProgram, ByExitsKey, ByTheWindowManager };

// Each box the program shows stands as a real one does while it is up: modal over the main
// window, the event loop running under it (a close the window system asks of the main window
// meanwhile is kept from it, as under a real box).
class BoxesUp {
public:
    explicit BoxesUp(QWidget& owner) : owner_(owner) {}

    void showOne() {
        most_ = std::max(most_, ++up_);
        {
            QDialog box(&owner_);
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            for (int turn = 0; turn < 5; ++turn) {
                QCoreApplication::processEvents();
            }
        }
        owner_.activateWindow();
        QCoreApplication::processEvents();
        --up_;
    }
    int most() const { return most_; }

private:
    QWidget& owner_;
    int up_ = 0;
    int most_ = 0;
};

} // namespace

// A close of the main window asked while the window waits beside it for work that another
// program's hold refuses (a report's fill), or for the check of a file that is then refused
// (Restore's): the close is carried out after the wait and its message, with Exit's question
// while the other program still holds the company, one box at a time, however it was asked.
class CloseDuringWaitTest : public SampleCompanyTest {
    Q_OBJECT

    void askClose(Asked asked) {
        switch (asked) {
        case Asked::ByTheProgram:
            program_->window->close();
            return;
        case Asked::ByExitsKey:
        case Asked::ByTheWindowManager:
            break;
        }
#if OVRA_HAS_WINDOW_SYSTEM_INPUT
        QWindow* window = program_->window->windowHandle();
        if (asked == Asked::ByTheWindowManager) {
            postClose(window);
        } else {
            postKey(window, Qt::Key_X, Qt::ControlModifier);
        }
#endif
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        QVERIFY(showProgram());
        program_->state.busyTimeout = kHeldBusyTimeout;
        program_->company().setBusyTimeout(program_->state.busyTimeout);
    }
    void cleanup() {
        stopProgram();
    }

    void theCloseComesAfterTheWaitOneBoxAtATime_data() {
        QTest::addColumn<bool>("isFill");
        QTest::addColumn<int>("asked");
        const auto row = [](const char* name, bool isFill, Asked asked) {
            QTest::newRow(name) << isFill << int(asked);
        };
        row("the program's close during a fill", true, Asked::ByTheProgram);
        row("the program's close during Restore's check", false, Asked::ByTheProgram);
#if OVRA_HAS_WINDOW_SYSTEM_INPUT
        row("Exit's key during a fill", true, Asked::ByExitsKey);
        row("Exit's key during Restore's check", false, Asked::ByExitsKey);
        row("the window manager's close during a fill", true, Asked::ByTheWindowManager);
        row("the window manager's close during Restore's check", false, Asked::ByTheWindowManager);
#endif
    }
    void theCloseComesAfterTheWaitOneBoxAtATime() {
        QFETCH(bool, isFill);
        QFETCH(int, asked);
        const QString company = fixture_->dataPath() + kCompanyDatabaseFile;
        std::unique_ptr<OtherProgramsWrite> other;
        bool wasAskedDuringTheWait = false;
        const auto askDuringTheWait = [&] {
            wasAskedDuringTheWait = program_->state.isBusy();
            askClose(Asked(asked));
        };
        BoxesUp boxes(*program_->window);
        int windowAtTheQuestion = 0;
        program_->messages.whenShown = [&](const ScriptedMessages::Shown& shown) {
            if (shown.kind == ScriptedMessages::Kind::Question) {
                windowAtTheQuestion = program_->state.windows.currentWindowIndex;
            }
            boxes.showOne();
        };
        // Exit asks whether to wait for the other program, which lets go as Yes is answered.
        const auto exitWaits = [&] { program_->messages.answer(true, [&] { other->letGo(); }); };

        QStringList titles;
        if (isFill) {
            other =
                std::make_unique<OtherProgramsWrite>(company, OtherProgramsWrite::Hold::WholeFile);
            exitWaits();
            QTimer::singleShot(0, this, askDuringTheWait);
            program_->window->runCommand(QStringLiteral("mnuProfitLoss"));
            titles = {QStringLiteral("Profit and Loss")};
        } else {
            // A file that is not a company of this program's, refused after its whole check.
            const QString offered = fixture_->root() + QStringLiteral("Offered/");
            QVERIFY(QDir().mkpath(offered));
            Database::open(offered + kCompanyDatabaseFile, Database::OpenMode::Create)
                ->exec(QStringLiteral("CREATE TABLE Other (x)"));
            program_->window->runCommand(QStringLiteral("mnuRestore"));
            QWidget* backup = program_->window->shownChild();
            QCOMPARE(backup->objectName(), QStringLiteral("frmBackup"));
            backup->findChild<QLineEdit*>(QStringLiteral("Dir1"))->setText(offered);
            program_->messages.answer(true); // "Are you sure you want to replace your Database?"
            exitWaits();
            CheckHold hold;
            hold.statement = "PRAGMA integrity_check";
            std::atomic<int> turnsSinceAsked = -1;
            hold.isReleased = [&] { return turnsSinceAsked >= 3; };
            QTimer duringTheCheck;
            connect(&duringTheCheck, &QTimer::timeout, this, [&] {
                if (!hold.isSeen) {
                    return;
                }
                if (turnsSinceAsked < 0) {
                    other = std::make_unique<OtherProgramsWrite>(
                        company, OtherProgramsWrite::Hold::WholeFile);
                    askDuringTheWait();
                }
                ++turnsSinceAsked;
            });
            duringTheCheck.start(1);
            auto* ok = backup->findChild<QPushButton*>(QStringLiteral("cmdOK"));
            ok->setFocus(Qt::MouseFocusReason);
            {
                const HeldCheck held(hold);
                ok->click();
            }
            QVERIFY(hold.wasReleased);
            titles = {QStringLiteral("Replace Database?"), QStringLiteral("Restore Incomplete")};
        }
        QVERIFY(wasAskedDuringTheWait);
        QVERIFY2(program_->state.companyDatabase, "the close came before the wait's end");
        QVERIFY(other->isHeld());
        QCOMPARE(program_->messages.titles(), titles);

        QTRY_VERIFY_WITH_TIMEOUT(!program_->state.companyDatabase, 20000);
        QVERIFY(!program_->window->isVisible());
        QCOMPARE(program_->messages.titles(), titles << QStringLiteral("Database Busy"));
        QCOMPARE(windowAtTheQuestion, int(WindowId::SelectCompany));
        QCOMPARE(boxes.most(), 1);
    }
};

OVRA_TEST(CloseDuringWaitTest)

#include "CloseDuringWaitTest.moc"
