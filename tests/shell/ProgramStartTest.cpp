#include "shell/ui/ProgramStart.h"

#include "DataFolderFixture.h"
#include "OldDatabaseFixtures.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "ThisComputer.h"
#include "platform/Database.h"
#include "platform/RunningPrograms.h"
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace ovra;
using namespace ovra::test;

namespace {

// The splash's bottom line each time the splash is painted.
class NoticeWatcher final : public QObject {
public:
    explicit NoticeWatcher(const SplashWindow& splash) : splash_(splash) {}
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &splash_ && event->type() == QEvent::Paint) {
            painted << splash_.notice();
        }
        return false;
    }

private:
    const SplashWindow& splash_;
};

} // namespace

// The start-up's work runs while the splash shows, so the home screen follows the splash at
// once instead of after another wait.
class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    void theWorkIsDoneBehindTheSplash() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        ShellTestProgram program(fixture);
        MessageBoxes owners;
        ProgramStart start(*program.window, owners, 200);
        QSignalSpy presented(&start, &ProgramStart::presented);

        QVERIFY(start.begin());
        QVERIFY(program.state.companyDatabase);
        QCOMPARE(program.window->findChild<QComboBox*>("cmbFontSize")->count(), 10);
        QVERIFY(start.splash().isVisible());
        QVERIFY(!program.window->isVisible());
        QVERIFY(!program.window->findChild<QWidget*>("frmSelectCompany"));

        QTRY_COMPARE_WITH_TIMEOUT(presented.count(), 1, 10000);
        QVERIFY(!start.splash().isVisible());
        QVERIFY(program.window->isVisible());
        QVERIFY(program.window->findChild<QWidget*>("frmSelectCompany"));
    }

    // A start that compacts the company database says so on the splash while it does; the
    // splash's own line comes back after.
    void theSplashSaysWhileTheCompanyIsCompacted() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        fixture.openCompany()->exec("UPDATE CompactCount SET CompactCounter = 8");
        ShellTestProgram program(fixture);
        MessageBoxes owners;
        ProgramStart start(*program.window, owners, 200);
        const QString ownLine = start.splash().notice();
        NoticeWatcher watcher(start.splash());
        qApp->installEventFilter(&watcher);
        QVERIFY(start.begin());
        qApp->removeEventFilter(&watcher);
        QVERIFY2(watcher.painted.contains(QStringLiteral("Compacting the company database...")),
                 qPrintable(watcher.painted.join(QLatin1Char('|'))));
        QCOMPARE(watcher.painted.last(), ownLine);
        QVERIFY(QFile::exists(fixture.dataPath() + "Ovra.bak"));
    }

    // Another program holds the write lock of an old company database for longer than the
    // start's moment (an upgrade copying a large company aside): the start does not freeze in
    // the engine's wait but says on the splash that it waits, beside End, and goes on by itself
    // once the lock is released, upgrading the database.
    void aStartWaitsOutAnotherProgramsWriteLockOnItsSplash() {
        DataFolderFixture fixture;
        const QString path = fixture.dataPath() + "Ovra.mdb";
        createOldCompanyDatabase(path, schema::Layout::V51);
        fixture.installZipCodes();
        auto other = Database::open(path);
        std::optional<Transaction> writing(std::in_place, *other, Transaction::Kind::Immediate);
        ShellTestProgram program(fixture);
        program.state.startUp.busyMoment = std::chrono::milliseconds(20);
        MessageBoxes owners;
        ProgramStart start(*program.window, owners, 200);
        NoticeWatcher watcher(start.splash());
        int ticksWhileWaiting = 0;
        QTimer user;
        connect(&user, &QTimer::timeout, [&] {
            auto* end = start.splash().findChild<QPushButton*>("cmdEnd");
            if (writing && end && end->isVisible() && ++ticksWhileWaiting == 3) {
                writing.reset();
            }
        });
        user.start(50);
        qApp->installEventFilter(&watcher);
        const bool begun = start.begin();
        qApp->removeEventFilter(&watcher);
        QVERIFY(begun);
        QCOMPARE(ticksWhileWaiting, 3);
        QVERIFY2(watcher.painted.contains(QStringLiteral(
                     "Waiting for another program to finish with the company database...")),
                 qPrintable(watcher.painted.join(QLatin1Char('|'))));
        QCOMPARE(program.state.company()
                     .scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion"))
                     .toFloat(),
                 6.0f);
    }

    // A start that waits for another computer's upgrade (its question answered No) says on the
    // splash whom it waits for, keeps the event loop running, and ends at End with the status
    // Exit gives.
    void aWaitForAnotherUpgradeShowsOnTheSplashAndEndEndsIt() {
        DataFolderFixture fixture;
        createOldCompanyDatabase(fixture.dataPath() + "Ovra.mdb", schema::Layout::V40);
        fixture.installZipCodes();
        ProgramIdentity holder = test::programOnAnotherComputer(QStringLiteral("office-2"));
        {
            auto db = fixture.openCompany();
            leaveUpgradeClaim(*db, holder);
        }
        ShellTestProgram program(fixture);
        program.messages.answer(false);
        MessageBoxes owners;
        ProgramStart start(*program.window, owners, 200);
        NoticeWatcher watcher(start.splash());
        int ticksWhileWaiting = 0;
        QTimer user;
        connect(&user, &QTimer::timeout, [&] {
            auto* end = start.splash().findChild<QPushButton*>("cmdEnd");
            if (end && end->isVisible() && ++ticksWhileWaiting == 3) {
                QTest::mouseClick(end, Qt::LeftButton);
            }
        });
        user.start(100);
        qApp->installEventFilter(&watcher);
        const bool begun = start.begin();
        qApp->removeEventFilter(&watcher);
        QVERIFY(!begun);
        QCOMPARE(start.endedStatus(), 0);
        QCOMPARE(ticksWhileWaiting, 3);
        QVERIFY2(watcher.painted.contains(
                     QStringLiteral("Waiting for the upgrade on office-2 to finish...")),
                 qPrintable(watcher.painted.join(QLatin1Char('|'))));
        QCOMPARE(program.messages.shown().size(), 1);
    }
};

OVRA_TEST(ProgramStartTest)
#include "ProgramStartTest.moc"
