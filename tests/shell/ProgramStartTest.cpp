#include "shell/ui/ProgramStart.h"

#include "DataFolderFixture.h"
#include "HeldStatement.h"
#include "OldDatabaseFixtures.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "ThisComputer.h"
#include "WorkingFileNames.h"
#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "platform/RunningPrograms.h"
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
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

// Counts the splash's paints, for a thread that reads the count.
class SplashPaints final : public QObject {
public:
    SplashPaints(const QWidget& splash, std::atomic<int>& count) : splash_(splash), count_(count) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &splash_ && event->type() == QEvent::Paint) {
            ++count_;
        }
        return false;
    }

private:
    const QWidget& splash_;
    std::atomic<int>& count_;
};

QWidget* shownSplash() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmStart") && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// The company and the zip codes in the fixture's data folder, the company's starts counted to
// `startsCounted` since its last compaction (the start that finds 8 compacts it).
void installCompany(DataFolderFixture& fixture, int startsCounted) {
    fixture.installCompanyDatabase();
    fixture.installZipCodes();
    fixture.openCompany()->exec(QStringLiteral("UPDATE CompactCount SET CompactCounter = ?"),
                                {startsCounted});
}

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
        installCompany(fixture, 8);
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

    // The reads of the start that go through the whole company (the damage check, the look for
    // card numbers kept in clear, which reads every order, and every eighth start's compaction)
    // run beside the window, whose event loop goes on meanwhile, painting the splash where there
    // is one (the program's start) or the main window where there is none (a start run from
    // Change Data Drive); the start decides as before and goes on to its home screen.
    void theWindowRunsWhileTheCompanyIsRead_data() {
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<int>("startsCounted");
        QTest::addColumn<bool>("withSplash");
        QTest::newRow("the damage check") << QByteArray("PRAGMA quick_check") << 1 << true;
        QTest::newRow("the damage check, no splash")
            << QByteArray("PRAGMA quick_check") << 1 << false;
        QTest::newRow("card numbers in clear")
            << QByteArray("SELECT h.OrderNumber, h.CCNumber") << 1 << true;
        QTest::newRow("the compaction") << QByteArray("VACUUM INTO") << 8 << true;
    }
    void theWindowRunsWhileTheCompanyIsRead() {
        QFETCH(QByteArray, statement);
        QFETCH(int, startsCounted);
        QFETCH(bool, withSplash);
        DataFolderFixture fixture;
        installCompany(fixture, startsCounted);
        ShellTestProgram program(fixture);
        MessageBoxes owners;
        ProgramStart start(*program.window, owners, 200);
        std::atomic<int> ticks = 0;
        std::atomic<int> paints = 0;
        std::atomic<int> ticksAtCheck = -1;
        std::atomic<int> paintsAtCheck = -1;
        CheckHold hold;
        hold.statement = statement;
        hold.isReleased = [&] {
            if (ticksAtCheck < 0) {
                ticksAtCheck = int(ticks);
                paintsAtCheck = int(paints);
            }
            return ticks >= ticksAtCheck + 3 && (!withSplash || paints > paintsAtCheck);
        };
        QTimer window;
        connect(&window, &QTimer::timeout, [&] {
            ++ticks;
            if (QWidget* splash = shownSplash()) {
                splash->update();
            }
        });
        SplashPaints paintCount(start.splash(), paints);
        qApp->installEventFilter(&paintCount);
        window.start(1);
        {
            const HeldCheck held(hold);
            if (withSplash) {
                QVERIFY(start.begin());
            } else {
                program.window->prepare();
            }
        }
        window.stop();
        qApp->removeEventFilter(&paintCount);
        QVERIFY2(hold.isSeen, "the start ran no such read");
        QVERIFY2(hold.isOffWindowThread, "the read ran on the window thread");
        QVERIFY2(hold.wasReleased, "the window thread did not run during the read");
        QCOMPARE(program.messages.shown().size(), 0);
        QCOMPARE(program.window->findChild<QComboBox*>("cmbFontSize")->count(), 10);
        if (!withSplash) {
            program.window->present();
        }
        QTRY_VERIFY_WITH_TIMEOUT(program.window->findChild<QWidget*>("frmSelectCompany"), 10000);
    }

    // End on the splash while the start reads the whole company ends the program as End does at
    // any wait of the start, with the exit status Exit gives, and nothing said: a check ends
    // before anything is written to the company; a compaction leaves the company whole, as it was
    // or compacted, and no working file behind.
    void endWhileTheCompanyIsReadEndsTheStart_data() {
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<int>("startsCounted");
        QTest::addColumn<QString>("notice");
        QTest::newRow("the damage check")
            << QByteArray("PRAGMA quick_check") << 1 << "Checking the company database...";
        QTest::newRow("the compaction")
            << QByteArray("VACUUM INTO") << 8 << "Compacting the company database...";
    }
    void endWhileTheCompanyIsReadEndsTheStart() {
        QFETCH(QByteArray, statement);
        QFETCH(int, startsCounted);
        QFETCH(QString, notice);
        DataFolderFixture fixture;
        installCompany(fixture, startsCounted);
        ShellTestProgram program(fixture);
        MessageBoxes owners;
        ProgramStart start(*program.window, owners, 200);
        NoticeWatcher watcher(start.splash());
        std::atomic<bool> isEndClicked = false;
        CheckHold hold;
        hold.statement = statement;
        hold.isReleased = [&] { return bool(isEndClicked); };
        QTimer user;
        connect(&user, &QTimer::timeout, [&] {
            auto* end = start.splash().findChild<QPushButton*>("cmdEnd");
            if (hold.isSeen && !isEndClicked && end && end->isVisible()) {
                QTest::mouseClick(end, Qt::LeftButton);
                isEndClicked = true;
            }
        });
        user.start(10);
        qApp->installEventFilter(&watcher);
        bool begun = true;
        {
            const HeldCheck held(hold);
            begun = start.begin();
        }
        qApp->removeEventFilter(&watcher);
        QVERIFY(hold.isOffWindowThread);
        QVERIFY(isEndClicked);
        QVERIFY(!begun);
        QCOMPARE(start.endedStatus(), 0);
        QVERIFY2(watcher.painted.contains(notice),
                 qPrintable(watcher.painted.join(QLatin1Char('|'))));
        QCOMPARE(program.messages.shown().size(), 0);
        const QString company = fixture.dataPath() + QStringLiteral("Ovra.mdb");
        QCOMPARE(databaseFileProblem(company), QString());
        QCOMPARE(workingEntriesIn(fixture.dataPath()), QStringList());
        if (startsCounted == 1) {
            QCOMPARE(fixture.openCompany()
                         ->scalar(QStringLiteral("SELECT CompactCounter FROM CompactCount"))
                         .toInt(),
                     1);
        }
    }
};

OVRA_TEST(ProgramStartTest)
#include "ProgramStartTest.moc"
