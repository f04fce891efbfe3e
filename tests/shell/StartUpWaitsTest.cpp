#include "DataFolderFixture.h"
#include "ShellTestProgram.h"
#include "StatementTrace.h"
#include "TestRegistry.h"
#include "platform/ProgramEnded.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/BackupRestore.h"
#include "shell/BusyCompanyWait.h"
#include "shell/ui/ProgramStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>

using namespace ovra;
using namespace ovra::test;

namespace {

// Another program's connection to the company, in a thread of its own: it takes the company's
// exclusive lock (what a compaction holds) or its write lock when asked, and holds it until asked
// to let go. A lock
// nobody asks it to let go within a while, long beyond the start's moment and short of the
// window's wait, it lets go by itself: a statement of the start waited for it in the engine.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) : path_(path.toUtf8()), thread_([this] { run(); }) {}
    ~OtherProgram() {
        {
            const std::lock_guard lock(mutex_);
            request_ = Request::Quit;
        }
        changed_.notify_all();
        thread_.join();
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // False when the start holds a lock of its own that keeps the other program out.
    bool take(const QByteArray& begin) {
        std::unique_lock lock(mutex_);
        begin_ = begin;
        request_ = Request::Take;
        changed_.notify_all();
        changed_.wait(lock, [this] { return request_ == Request::None; });
        return isHolding_;
    }
    void release() {
        std::unique_lock lock(mutex_);
        if (!isHolding_) {
            return;
        }
        request_ = Request::Release;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !isHolding_; });
    }
    bool hasLetGoByItself() const { return hasLetGoByItself_; }
    bool isHolding() {
        const std::lock_guard lock(mutex_);
        return isHolding_;
    }
    sqlite3* connection() const { return connection_; }

private:
    enum class Request { None, Take, Release, Quit };

    void run() {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path_.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        connection_ = db;
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return request_ != Request::None; });
            if (request_ == Request::Quit) {
                break;
            }
            if (request_ == Request::Release) {
                request_ = Request::None;
                changed_.notify_all();
                continue;
            }
            isHolding_ =
                sqlite3_exec(db, begin_.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            request_ = Request::None;
            changed_.notify_all();
            if (!isHolding_) {
                continue;
            }
            const bool asked = changed_.wait_for(lock, std::chrono::seconds(20), [this] {
                return request_ == Request::Release || request_ == Request::Quit;
            });
            hasLetGoByItself_ = hasLetGoByItself_ || !asked;
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            isHolding_ = false;
            if (request_ == Request::Release) {
                request_ = Request::None;
            }
            changed_.notify_all();
        }
        sqlite3_close(db);
    }

    QByteArray path_;
    QByteArray begin_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Request request_ = Request::None;
    bool isHolding_ = false;
    std::atomic<bool> hasLetGoByItself_ = false;
    std::atomic<sqlite3*> connection_ = nullptr;
    std::thread thread_;
};

// Watches the statements the start runs on the company file, on any connection of the program
// (every connection the engine opens is traced), and has the other program take its lock just
// before the first one whose text begins with `lockBefore`.
struct StatementWatch {
    OtherProgram* other = nullptr;
    QByteArray lockBefore;
    QByteArray begin;
    bool isSeen = false;
    bool isTaken = false;
};

void onStatement(StatementWatch& watch, sqlite3_stmt* statement) {
    if (watch.isSeen) {
        return;
    }
    sqlite3* db = sqlite3_db_handle(statement);
    const char* file = sqlite3_db_filename(db, "main");
    if (db == watch.other->connection() || !file || !QByteArray(file).endsWith("/Ovra.mdb") ||
        !QByteArray(sqlite3_sql(statement)).startsWith(watch.lockBefore)) {
        return;
    }
    watch.isSeen = true;
    watch.isTaken = watch.other->take(watch.begin);
}

// Watches every statement the program's connections run while it lives.
class WatchedStatements {
public:
    explicit WatchedStatements(StatementWatch& watch, sqlite3* alreadyOpen = nullptr)
        : trace_([&watch](sqlite3_stmt* statement) { onStatement(watch, statement); },
                 alreadyOpen) {}

private:
    StatementTrace trace_;
};

// One start on `fixture`, another program taking the company's lock (`begin`) before the
// statement `lockBefore`. The splash's wait hook counts its calls and lets the other program go,
// or chooses End.
struct StartRun {
    bool isSeen = false;
    bool isTaken = false;
    int waits = 0;
    bool hasLetGoByItself = false;
    bool isEnded = false;
    bool isHome = false;
};

StartRun startWithLock(DataFolderFixture& fixture, const QByteArray& lockBefore,
                       const QByteArray& begin, bool endAtTheWait = false) {
    OtherProgram other(fixture.dataPath() + QStringLiteral("Ovra.mdb"));
    StartRun run;
    ShellTestProgram program(fixture);
    program.messages.answer(true);
    program.state.startUp.busyMoment = std::chrono::milliseconds(20);
    program.state.busyTimeout = std::chrono::seconds(60);
    program.state.waitOnStartUp = [&](const QString&) {
        ++run.waits;
        other.release();
        return !endAtTheWait;
    };
    StatementWatch watch{&other, lockBefore, begin};
    {
        const WatchedStatements watched(watch);
        try {
            program.window->prepare();
        } catch (const ProgramEnded&) {
            run.isEnded = true;
        }
    }
    run.isSeen = watch.isSeen;
    run.isTaken = watch.isTaken;
    run.hasLetGoByItself = other.hasLetGoByItself();
    other.release();
    if (!run.isEnded) {
        program.window->present();
        run.isHome = program.window->findChild<QWidget*>(QStringLiteral("frmSelectCompany"));
    }
    return run;
}

} // namespace

// A company busy in another program (holding the exclusive lock of a compaction, or the write lock
// of a long write) never ends the start and never freezes it: whichever statement of the start
// meets the lock waits only a moment in the engine, then on the splash, where End is at hand, and
// the start goes on by itself once the lock is let go. The window's own statements wait a minute
// here, so a statement that waited in the engine would keep the other program waiting until it
// lets go by itself.
class StartUpWaitsTest : public QObject {
    Q_OBJECT
private slots:
    // Each kind of statement of the start, met by the other program's exclusive lock and by its
    // write lock (which keeps out the start's next write). A statement the start runs in a read
    // transaction of its own meets only the write lock: the exclusive one cannot be taken then.
    void everyStatementOfTheStartWaitsOnTheSplash_data() {
        QTest::addColumn<QByteArray>("lockBefore");
        QTest::addColumn<bool>("mends");
        QTest::addColumn<bool>("isRead");
        const std::pair<const char*, const char*> statements[] = {
            {"opening", "SELECT count(*) FROM sqlite_master"},
            {"journal", "PRAGMA journal_mode = DELETE"},
            {"work tables", "CREATE TEMP TABLE"},
            {"catalogue", "SELECT type, name, tbl_name, sql FROM main.sqlite_master"},
            {"starts counted", "SELECT CompactCounter"},
            {"damage check", "PRAGMA quick_check"},
            {"version", "SELECT ProgramVersion"},
            {"passwords", "SELECT SecurityIDNumber, Password"},
            {"card numbers", "SELECT h.OrderNumber, h.CCNumber"},
            {"record locks", "SELECT l.LockNumber"},
            {"start counted", "UPDATE CompactCount"},
            {"options", "SELECT OptionNumber, Option FROM NumberOptions"},
            {"string options", "SELECT OptionNumber, Option FROM StringOptions"},
            {"back-up reminder", "SELECT LastBackupWarning"},
            {"sign-in", "UPDATE Security SET LogIn"},
        };
        for (const auto& [name, sql] : statements) {
            QTest::addRow("%s", name) << QByteArray(sql) << false << false;
        }
        QTest::addRow("structure check")
            << QByteArray("SELECT name, type, \"notnull\"") << false << true;
        // A company with an index the program does not make, dropped once the user says Yes: the
        // mend is the start's first write.
        QTest::addRow("mend") << QByteArray("BEGIN IMMEDIATE") << true << false;
    }
    void everyStatementOfTheStartWaitsOnTheSplash() {
        QFETCH(QByteArray, lockBefore);
        QFETCH(bool, mends);
        QFETCH(bool, isRead);
        QList<QByteArray> locks{QByteArray("BEGIN IMMEDIATE")};
        if (!isRead) {
            locks << QByteArray("BEGIN EXCLUSIVE");
        }
        for (const QByteArray& begin : locks) {
            DataFolderFixture fixture;
            fixture.installCompanyDatabase();
            fixture.installZipCodes();
            if (mends) {
                fixture.openCompany()->exec(
                    QStringLiteral("CREATE INDEX Foreign_Index ON Customer (City)"));
            }
            const StartRun run = startWithLock(fixture, lockBefore, begin);
            QVERIFY2(run.isSeen, "the start ran no such statement");
            QVERIFY2(run.isTaken, "the start kept the other program out: " + begin);
            QVERIFY2(!run.hasLetGoByItself, "the start waited in the engine: " + begin);
            QVERIFY2(run.waits > 0, "the start never waited on the splash: " + begin);
            QVERIFY2(run.isHome, "the start did not reach the home screen: " + begin);
        }
    }

    // The start run again after a back-up has no splash: it waits with the busy cursor and asks
    // whether to wait on, saying that the back-up was made; No ends the program, the back-up kept.
    void aBackUpMeetingABusyCompanyAsksAndKeepsItsFile() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        ShellTestProgram program(fixture);
        QVERIFY(program.start());
        program.state.busyTimeout = std::chrono::milliseconds(100);
        program.messages.clear();
        program.messages.answer(true);
        OtherProgram other(fixture.dataPath() + QStringLiteral("Ovra.mdb"));
        // The reopened company's first statement of its own; the copy makes no work tables.
        StatementWatch watch{&other, "CREATE TEMP TABLE", "BEGIN EXCLUSIVE"};
        const QString folder = fixture.root() + QStringLiteral("backup/");
        bool isEnded = false;
        {
            const WatchedStatements watched(watch);
            try {
                BackUpDatabase(program.state, folder);
            } catch (const ProgramEnded&) {
                isEnded = true;
            }
        }
        other.release();
        QVERIFY(watch.isTaken);
        QVERIFY(isEnded);
        QCOMPARE(program.messages.titles(),
                 QStringList({QStringLiteral("Database Busy"), QStringLiteral("Database Busy")}));
        QVERIFY2(program.messages.last().text.contains(
                     QStringLiteral("The back-up was made:\n\n") +
                     QDir::toNativeSeparators(folder + QStringLiteral("Ovra.mdb"))),
                 qPrintable(program.messages.last().text));
        QCOMPARE(problemsWithDatabaseFile(folder + QStringLiteral("Ovra.mdb")), QString());
    }

    // The start that compacts meets another program's write transaction: the compaction gives
    // up at once, saying nothing, and the start goes on without waiting on its splash for the
    // other program (a loaded machine may show the compaction's own notice meanwhile). The company
    // is left as it was, and its count of starts begins again, so the next attempt comes eight
    // starts later.
    void aCompactionMeetingAnotherProgramsWriteLeavesTheCompanyAsItWas() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        {
            auto company = fixture.openCompany();
            company->exec(QStringLiteral("UPDATE CompactCount SET CompactCounter = 8"));
            // Free pages that a compaction would give back.
            company->exec(QStringLiteral("CREATE TABLE Scratch (Filler)"));
            company->exec(QStringLiteral("INSERT INTO Scratch VALUES (zeroblob(100000))"));
            company->exec(QStringLiteral("DROP TABLE Scratch"));
            QVERIFY(company->scalar(QStringLiteral("PRAGMA freelist_count")).toInt() > 0);
        }
        OtherProgram other(fixture.dataPath() + QStringLiteral("Ovra.mdb"));
        ShellTestProgram program(fixture);
        program.state.startUp.busyMoment = std::chrono::milliseconds(20);
        program.state.busyTimeout = std::chrono::seconds(60);
        QStringList waitedFor;
        program.state.waitOnStartUp = [&](const QString& notice) {
            waitedFor << notice;
            return true;
        };
        bool isTaken = false;
        program.state.showStartUpNotice = [&](const QString& notice) {
            if (notice.isEmpty()) {
                other.release();
            } else {
                isTaken = other.take("BEGIN IMMEDIATE");
            }
        };
        program.window->prepare();
        QVERIFY(isTaken);
        QVERIFY2(!waitedFor.contains(kBusyCompanyNotice), qPrintable(waitedFor.join(u'|')));
        QVERIFY(!other.hasLetGoByItself());
        QCOMPARE(program.messages.titles(), QStringList());
        auto company = fixture.openCompany();
        QVERIFY(company->scalar(QStringLiteral("PRAGMA freelist_count")).toInt() > 0);
        QCOMPARE(company->scalar(QStringLiteral("SELECT CompactCounter FROM CompactCount")).toInt(),
                 1);
        QVERIFY(!QFile::exists(fixture.dataPath() + QStringLiteral("Ovra.bak")));
    }

    // After the splash, another program that holds the company is waited for a moment, then the
    // user is asked, naming the company being opened: from the sign-in to the first window, at
    // Exit, and on the folder a change of data folder opens. No ends the program as End does,
    // with the exit status 0.
    void aWaitAfterTheSplashAsksAndNoEndsAsEndDoes_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QByteArray>("lockBefore");
        QTest::newRow("after the sign-in") << "sign-in" << QByteArray("SELECT ReminderNumber");
        QTest::newRow("Exit Program") << "exit" << QByteArray("UPDATE Security SET LogOut");
        QTest::newRow("Change Data Drive")
            << "data folder" << QByteArray("PRAGMA journal_mode = DELETE");
    }
    void aWaitAfterTheSplashAsksAndNoEndsAsEndDoes() {
        QFETCH(QString, step);
        QFETCH(QByteArray, lockBefore);
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        QString company = fixture.dataPath() + QStringLiteral("Ovra.mdb");
        const QString otherFolder = fixture.root() + QStringLiteral("Other/");
        if (step == QLatin1String("data folder")) {
            QVERIFY(QDir().mkpath(otherFolder));
            for (const QString& file :
                 {QStringLiteral("Ovra.mdb"), QStringLiteral("ZipCodes.mdb")}) {
                QVERIFY(QFile::copy(fixture.dataPath() + file, otherFolder + file));
            }
            company = otherFolder + QStringLiteral("Ovra.mdb");
        }
        OtherProgram other(company);
        ShellTestProgram program(fixture);
        program.state.busyTimeout = std::chrono::seconds(60);
        MessageBoxes owners;
        ProgramStart start(*program.window, owners, 0);
        if (step != QLatin1String("sign-in")) {
            QVERIFY(program.start());
        }
        StatementWatch watch{&other, lockBefore, "BEGIN EXCLUSIVE"};
        std::optional<WatchedStatements> watched;
        watched.emplace(watch, program.state.companyDatabase ? program.company().engineConnection()
                                                             : nullptr);
        program.messages.clear();
        QTimer::singleShot(0, program.window.get(), [&] {
            if (step == QLatin1String("sign-in")) {
                start.begin();
            } else if (step == QLatin1String("exit")) {
                program.window->runCommand(QStringLiteral("mnuExitProgram"));
            } else {
                program.window->runCommand(QStringLiteral("mnuChangeDataDrive"));
                auto* backup = program.window->findChild<QWidget*>(QStringLiteral("frmBackup"));
                backup->findChild<QLineEdit*>(QStringLiteral("Dir1"))->setText(otherFolder);
                backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            }
        });
        // A bound on a program that failed to end.
        QTimer::singleShot(std::chrono::seconds(120), [] { QCoreApplication::exit(2); });
        const int status = QCoreApplication::exec();
        watched.reset();
        other.release();
        QVERIFY(watch.isTaken);
        QVERIFY2(!other.hasLetGoByItself(), "a statement waited in the engine");
        QCOMPARE(program.messages.titles(), QStringList{QStringLiteral("Database Busy")});
        QVERIFY2(program.messages.last().text.contains(QDir::toNativeSeparators(company)),
                 qPrintable(program.messages.last().text));
        QCOMPARE(status, 0);
    }

    void endEndsAStartThatWaits() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        const StartRun run = startWithLock(fixture, "UPDATE CompactCount", "BEGIN EXCLUSIVE", true);
        QVERIFY(run.isTaken);
        QCOMPARE(run.waits, 1);
        QVERIFY(run.isEnded);
    }
};

OVRA_TEST(StartUpWaitsTest)
#include "StartUpWaitsTest.moc"
