#include "DataFolderFixture.h"
#include "FreeFile.h"
#include "ListReport.h"
#include "NamedControl.h"
#include "RefusedThreads.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "WindowSystemInput.h"
#include "core/DataFileNames.h"
#include "platform/BackgroundReader.h"
#include "platform/DatabaseError.h"
#include "reports/ui/ProfitLossWindow.h"
#include "reports/ui/ReportWindow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>

using namespace ovra;
using namespace ovra::test;

namespace {

constexpr int kRows = 3;

// A report whose fill holds its read of the company as the test says, then lists three rows.
class HeldFillWindow final : public ReportWindow {
public:
    HeldFillWindow(AppState& state, ChildWindowHost& host, std::function<void(Database&)> hold)
        : ReportWindow(state, host, WindowId::CRInventory, listLayout()), hold_(std::move(hold)) {
        setObjectName(QStringLiteral("frmHeldFill"));
        setWindowTitle(kHeldFillTitle);
    }
    static inline const QString kHeldFillTitle = QStringLiteral("Held Fill");

protected:
    Fill fill() override {
        return {[hold = hold_](Database& db) {
                    hold(db);
                    return listData(kRows);
                },
                {}};
    }
    int helpContext() const override { return 3010; }

private:
    std::function<void(Database&)> hold_;
};

// The threads of this process that fill reports.
int fillThreads() {
    int count = 0;
    const QString tasks = QStringLiteral("/proc/self/task/");
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + task + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == kFillThreadName) {
            ++count;
        }
    }
    return count;
}

#if OVRA_HAS_WINDOW_SYSTEM_INPUT
// Whether a key or a click reached any object of the program, and whether it did while a fill
// was read.
class InputWatch final : public QObject {
public:
    explicit InputWatch(QEvent::Type type) : type_(type) { qApp->installEventFilter(this); }
    ~InputWatch() override { qApp->removeEventFilter(this); }

    bool isFilling = true;
    bool arrived = false;
    bool arrivedDuringFill = false;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == type_ && !arrived) {
            arrived = true;
            arrivedDuringFill = isFilling;
        }
        return false;
    }

private:
    QEvent::Type type_;
};

// Runs `then` after `turns` turns of the event loop that runs it.
void afterTurns(QObject* context, int turns, std::function<void()> then) {
    QTimer::singleShot(0, context, [context, turns, then = std::move(then)]() mutable {
        if (turns <= 1) {
            then();
        } else {
            afterTurns(context, turns - 1, std::move(then));
        }
    });
}
#endif

const QString kBusyText =
    QStringLiteral("The database is busy in another program. Try again in a moment.");

} // namespace

// A report's fill on the real program: it reads beside the window, which waits for it, and the
// program's close and end wait for it or cut it short without leaving anything behind.
class ReportFillTest : public SampleCompanyTest {
    Q_OBJECT

    QString companyPath() const { return fixture_->dataPath() + kCompanyDatabaseFile; }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { stopProgram(); }

    // The user closes the program while a report is filled: the window goes on meanwhile, the
    // fill ends and its report shows, or its refusal is told and the home screen shown; then the
    // program closes as asked, its connections with it, each message box after the one before.
    void aCloseWaitsForTheFill_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("the fill reads") << false;
        QTest::newRow("another program refuses the fill, then holds the company") << true;
    }
    void aCloseWaitsForTheFill() {
        QFETCH(bool, refused);
        QVERIFY(startProgram());
        std::unique_ptr<Database> other;
        if (refused) {
            program_->state.busyTimeout = std::chrono::milliseconds(50);
            program_->company().setBusyTimeout(program_->state.busyTimeout);
            other = fixture_->openCompany();
        }
        std::atomic<bool> released{false};
        bool wasHeld = false;
        QTimer::singleShot(100, this, [&] { program_->window->close(); });
        QTimer::singleShot(300, this, [&] {
            wasHeld = program_->state.companyDatabase && program_->state.isBusy();
            if (other) {
                other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
            }
            released = true;
        });
        // Each box runs an event loop of its own while it is up, as a modal message box does.
        int boxesUp = 0;
        int mostBoxesUp = 0;
        int windowAtTheQuestion = 0;
        program_->messages.whenShown = [&](const ScriptedMessages::Shown& shown) {
            if (shown.kind == ScriptedMessages::Kind::Warning && other) {
                // The other program goes on writing, which lets the home screen read.
                other->exec(QStringLiteral("ROLLBACK"));
                other->exec(QStringLiteral("BEGIN IMMEDIATE"));
            } else if (shown.kind == ScriptedMessages::Kind::Question) {
                windowAtTheQuestion = program_->state.windows.currentWindowIndex;
            }
            mostBoxesUp = std::max(mostBoxesUp, ++boxesUp);
            QCoreApplication::processEvents();
            --boxesUp;
        };
        if (other) {
            // Exit asks whether to wait for the other program, which lets go as Yes is answered.
            program_->messages.answer(true, [&] { other->exec(QStringLiteral("ROLLBACK")); });
        }
        auto* report = new HeldFillWindow(program_->state, *program_->window, [&](Database& db) {
            while (!released) {
                if (!other) {
                    db.scalar(QStringLiteral("SELECT count(*) FROM Customer"));
                }
                QThread::msleep(5);
            }
            db.scalar(QStringLiteral("SELECT count(*) FROM Customer"));
        });
        const QPointer<HeldFillWindow> shown(report);
        program_->window->showChild(report);
        QVERIFY(wasHeld);
        if (refused) {
            QCOMPARE(program_->messages.shown().size(), 1);
            QCOMPARE(program_->messages.last().text, kBusyText);
            QCOMPARE(program_->messages.last().title, HeldFillWindow::kHeldFillTitle);
            QCOMPARE(program_->window->shownChild()->objectName(),
                     QStringLiteral("frmSelectCompany"));
        } else {
            QCOMPARE(report->lastData().rowCount(), kRows);
            QVERIFY(program_->messages.shown().isEmpty());
        }
        QTRY_VERIFY(!program_->state.companyDatabase);
        QVERIFY(!shown);
        if (refused) {
            QCOMPARE(program_->messages.titles(),
                     QStringList({HeldFillWindow::kHeldFillTitle, "Database Busy"}));
            QCOMPARE(mostBoxesUp, 1);
            QCOMPARE(windowAtTheQuestion, int(WindowId::SelectCompany));
        }
        QVERIFY(!program_->state.companyReader.isOpen());
        QVERIFY(test::isFreeToTake(companyPath()));
    }

    // The program's own code closes a report while its fill is read (a button's click, say):
    // the program goes on, and nothing of the fill is shown or said, whether it read or failed.
    void aWindowClosedDuringItsFillShowsNothing_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("the fill reads") << false;
        QTest::newRow("the fill fails") << true;
    }
    void aWindowClosedDuringItsFillShowsNothing() {
        QFETCH(bool, fails);
        QVERIFY(startProgram());
        std::atomic<bool> released{false};
        HeldFillWindow* report = nullptr;
        QTimer::singleShot(100, this, [&] {
            report->closeWindow();
            released = true;
        });
        report = new HeldFillWindow(program_->state, *program_->window, [&](Database& db) {
            while (!released) {
                QThread::msleep(5);
            }
            db.scalar(fails ? QStringLiteral("SELECT count(*) FROM NoSuchTable")
                            : QStringLiteral("SELECT count(*) FROM Customer"));
        });
        const QPointer<HeldFillWindow> shown(report);
        program_->window->showChild(report);
        QTRY_VERIFY(!shown);
        QVERIFY(program_->messages.shown().isEmpty());
        QVERIFY(!program_->state.isBusy());
        QVERIFY(!program_->window->shownChild());
        QVERIFY(!program_->state.windows.openWindowFlags[std::size_t(WindowId::CRInventory)]);

        // The program goes on: the next report opens and shows its rows.
        program_->window->runCommand(QStringLiteral("mnuProfitLoss"));
        auto* next = qobject_cast<ProfitLossWindow*>(program_->window->shownChild());
        QVERIFY(next);
        QVERIFY(next->lastData().rowCount() > 0);
        QVERIFY(program_->messages.shown().isEmpty());
    }

#if OVRA_HAS_WINDOW_SYSTEM_INPUT
    // A key or a click that the window system hands the program while a report is filled waits
    // for the fill's end: it reaches no window before.
    void theUsersInputWaitsForTheFill_data() {
        QTest::addColumn<bool>("isKey");
        QTest::newRow("a key") << true;
        QTest::newRow("a click") << false;
    }
    void theUsersInputWaitsForTheFill() {
        QFETCH(bool, isKey);
        QVERIFY(startProgram());
        QVERIFY(showProgram());
        QWindow* window = program_->window->windowHandle();
        const QPointF inside(window->width() / 2.0, window->height() / 2.0);
        InputWatch watch(isKey ? QEvent::KeyPress : QEvent::MouseButtonPress);
        std::atomic<bool> released{false};
        QTimer::singleShot(0, this, [&] {
            // Queued as the window system queues what the user does, for the event loop to take.
            if (isKey) {
                postKey(window, Qt::Key_F13);
            } else {
                postClick(window, inside);
            }
            // Any of these turns of the fill's wait would deliver it, were it not held.
            afterTurns(this, 20, [&] { released = true; });
        });
        auto* report = new HeldFillWindow(program_->state, *program_->window, [&](Database&) {
            while (!released) {
                QThread::msleep(1);
            }
        });
        program_->window->showChild(report);
        watch.isFilling = false;
        QCOMPARE(report->lastData().rowCount(), kRows);
        QTRY_VERIFY(watch.arrived);
        QVERIFY2(!watch.arrivedDuringFill, "the user's input reached a window during the fill");
    }
#endif

    // Another program holds the company as a report opens: its options are read no longer than a
    // moment (the program's own serve), its fill is refused with the program's own words under
    // the report's title, and the home screen is shown; the other windows work as before.
    void aReportRefusedByAnotherProgramGivesWayToTheHomeScreen() {
        QVERIFY(startProgram());
        program_->state.busyTimeout = std::chrono::milliseconds(50);
        program_->company().setBusyTimeout(program_->state.busyTimeout);
        auto other = fixture_->openCompany();
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        program_->messages.whenShown = [&](const ScriptedMessages::Shown&) {
            other->exec(QStringLiteral("ROLLBACK"));
        };
        program_->window->runCommand(QStringLiteral("mnuProfitLoss"));
        program_->messages.whenShown = nullptr;
        QCOMPARE(program_->messages.shown().size(), 1);
        QCOMPARE(program_->messages.last().text, kBusyText);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Profit and Loss"));
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
        QVERIFY(!program_->state.isBusy());
        QVERIFY(!program_->state.windows.isLoadingControls);
        QVERIFY(!program_->window->findChild<QAction*>(QStringLiteral("mnuPrint"))->isEnabled());

        // Order Entry's sort box sorts again.
        program_->window->runCommand(QStringLiteral("mnuOrderEntry"));
        QWidget* orderEntry = program_->window->shownChild();
        QCOMPARE(orderEntry->objectName(), QStringLiteral("frmOrderEntry"));
        auto* findLastName = control<QLineEdit>(orderEntry, QStringLiteral("txtFindLastName"));
        QVERIFY(findLastName->isVisibleTo(orderEntry));
        control<QComboBox>(orderEntry, QStringLiteral("cmbSort"))->setCurrentIndex(2);
        QVERIFY(!findLastName->isVisibleTo(orderEntry));
        QCOMPARE(program_->messages.shown().size(), 1);
    }

    // Another program writing the company (it holds the write lock, readers come in) keeps no
    // report from opening: the report reads its options as stored and shows its rows, and
    // nothing is said.
    void aReportOpensWhileAnotherProgramWrites() {
        QVERIFY(startProgram());
        program_->state.busyTimeout = std::chrono::milliseconds(50);
        program_->company().setBusyTimeout(program_->state.busyTimeout);
        const QString font = QStringLiteral("Liberation Serif");
        auto other = fixture_->openCompany();
        other->exec(QStringLiteral("UPDATE StringOptions SET Option = ? WHERE OptionNumber = 3"),
                    {font});
        other->exec(QStringLiteral("BEGIN IMMEDIATE"));
        program_->window->runCommand(QStringLiteral("mnuProfitLoss"));
        auto* shown = qobject_cast<ProfitLossWindow*>(program_->window->shownChild());
        QVERIFY(shown);
        QVERIFY(shown->lastData().rowCount() > 0);
        QVERIFY(program_->messages.shown().isEmpty());
        QCOMPARE(program_->state.options.reportFontName, font);
        QCOMPARE(program_->window->findChild<QComboBox*>("cmbFonts")->currentText(), font);
        other->exec(QStringLiteral("ROLLBACK"));
    }

    // The program ends while a report is filled: the fill is cut short, nothing is shown or
    // said, and once the program is gone no thread, connection or lock of it is left.
    void theProgramsEndCutsTheFillShort() {
        QVERIFY(startProgram());
        HeldFillWindow* report = nullptr;
        QTimer::singleShot(0, this, [&] {
            report = new HeldFillWindow(program_->state, *program_->window, [](Database& db) {
                db.scalar(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                         "FROM n) SELECT count(*) FROM n, Customer"));
            });
            program_->window->showChild(report);
        });
        int threadsFilling = 0;
        QTimer::singleShot(300, this, [&] {
            threadsFilling = fillThreads();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        QVERIFY(report);
        QCOMPARE(threadsFilling, 1);
        QCOMPARE(report->lastData().rowCount(), 0);
        QVERIFY(!program_->state.isBusy());
        QVERIFY(program_->messages.shown().isEmpty());
        QVERIFY(test::isFreeToTake(companyPath()));
        stopProgram();
        QCOMPARE(fillThreads(), 0);
    }

    // With no thread to fill on, the report is filled on the window thread, as it would be with
    // no reader at all.
    void aRefusedThreadFillsOnTheWindowThread() {
        QVERIFY(startProgram());
        // The start's check left the reader's thread running; the fill must start one of its own.
        program_->state.companyReader.close();
        {
            const NoNewThreads noThreads;
            program_->window->runCommand(QStringLiteral("mnuProfitLoss"));
        }
        auto* shown = qobject_cast<ProfitLossWindow*>(program_->window->shownChild());
        QVERIFY(shown);
        QVERIFY(shown->lastData().rowCount() > 0);
        QVERIFY(program_->messages.shown().isEmpty());
        QVERIFY(!program_->state.companyReader.isOpen());
    }
};

OVRA_TEST(ReportFillTest)

#include "ReportFillTest.moc"
