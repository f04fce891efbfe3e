#include "DataFolderFixture.h"
#include "FreeFile.h"
#include "ListReport.h"
#include "RefusedThreads.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "core/DataFileNames.h"
#include "platform/BackgroundReader.h"
#include "platform/DatabaseError.h"
#include "reports/ui/ProfitLossWindow.h"
#include "reports/ui/ReportWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QThread>
#include <QTimer>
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
    }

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
    // fill ends and its report shows, then the program closes, its connections with it.
    void aCloseWaitsForTheFill() {
        QVERIFY(startProgram());
        std::atomic<bool> released{false};
        bool wasHeld = false;
        QTimer::singleShot(100, this, [&] { program_->window->close(); });
        QTimer::singleShot(300, this, [&] {
            wasHeld = program_->state.companyDatabase && program_->state.isBusy();
            released = true;
        });
        auto* report = new HeldFillWindow(program_->state, *program_->window, [&](Database& db) {
            while (!released) {
                db.scalar(QStringLiteral("SELECT count(*) FROM Customer"));
                QThread::msleep(5);
            }
        });
        program_->window->showChild(report);
        QVERIFY(wasHeld);
        QCOMPARE(report->lastData().rowCount(), kRows);
        QVERIFY(program_->messages.shown().isEmpty());
        QTRY_VERIFY(!program_->state.companyDatabase);
        QVERIFY(!program_->state.companyReader.isOpen());
        QVERIFY(test::isFreeToTake(companyPath()));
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
