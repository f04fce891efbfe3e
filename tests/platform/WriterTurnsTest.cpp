#include "platform/WriterTurns.h"

#include "TestRegistry.h"
#include "platform/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace ovra;

namespace {

// Another program's connection that reads the file for a while: it holds the shared lock a
// commit has to wait for, and lets it go on its own.
class ReaderForAWhile {
public:
    explicit ReaderForAWhile(const QString& path) {
        sqlite3_open(QFile::encodeName(path).constData(), &connection_);
        sqlite3_exec(connection_, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                     nullptr);
        reader_ = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
    ~ReaderForAWhile() {
        reader_.join();
        sqlite3_close(connection_);
    }
    ReaderForAWhile(const ReaderForAWhile&) = delete;
    ReaderForAWhile& operator=(const ReaderForAWhile&) = delete;

private:
    sqlite3* connection_ = nullptr;
    std::thread reader_;
};

} // namespace

// The programs that wait for one database file stand in line: each gets its turn in the order it
// came, a program that left the line without a word is passed, and one about to write while
// others wait goes behind them.
class WriterTurnsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString database() const { return dir_.filePath(QStringLiteral("Ovra.mdb")); }

    std::unique_ptr<WriterTurns> inLine() {
        auto turns = std::make_unique<WriterTurns>(database());
        turns->join();
        return turns;
    }

private slots:
    void init() {
        QFile::remove(database() + kWriterTurnsSuffix);
        auto db = Database::open(database(), Database::OpenMode::Create);
        db->execScript(QStringLiteral("DROP TABLE IF EXISTS Source; "
                                      "CREATE TABLE Source (SourceNumber LONG PRIMARY KEY)"));
    }

    void placesAreServedInTheOrderTheyWereTaken() {
        auto first = inLine();
        auto second = inLine();
        auto third = inLine();
        QVERIFY(first->isServed(first->servedPlace()));
        QVERIFY(!third->isServed(third->servedPlace()));
        // The second leaves before its turn, as a program whose wait ended does.
        second->leave();
        QVERIFY(!third->isServed(third->servedPlace()));
        first->leave();
        QVERIFY(third->isServed(third->servedPlace()));
        QVERIFY(third->isAnyoneWaiting());
        third->leave();
        QVERIFY(!WriterTurns(database()).isAnyoneWaiting());
    }

    // A program killed while it stands in line cannot give its place up: the system frees the
    // place's byte, and the line goes past it.
    void thePlaceOfAKilledProgramIsPassed() {
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t program = ::fork();
        if (program == 0) {
            WriterTurns turns(database());
            turns.join();
            const char said = 'j';
            [[maybe_unused]] const ssize_t written = ::write(ready[1], &said, 1);
            ::pause();
            ::_exit(0);
        }
        char heard = 0;
        QCOMPARE(::read(ready[0], &heard, 1), ssize_t(1));
        auto after = inLine();
        QVERIFY(!after->isServed(after->servedPlace()));
        ::kill(program, SIGKILL);
        ::waitpid(program, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        QVERIFY(after->isServed(after->servedPlace()));
    }

    // A program that never has to wait writes nothing beside the database.
    void theLineIsMadeOnlyWhenAProgramWaits() {
        auto db = Database::open(database());
        db->takeTurnsWithOtherWriters();
        Transaction transaction(*db, Transaction::Kind::Immediate);
        db->exec(QStringLiteral("INSERT INTO Source VALUES (3)"));
        transaction.commit();
        QVERIFY(!QFile::exists(database() + kWriterTurnsSuffix));
    }

    // An immediate transaction begun while another program waits in line waits behind it, though
    // the file is free that moment: a program writing again right after its commit does not go
    // first. Once the line is empty it begins at once.
    void aWriterGoesBehindTheProgramsWaiting() {
        auto db = Database::open(database(), Database::OpenMode::ReadWrite,
                                 std::chrono::milliseconds(100));
        db->takeTurnsWithOtherWriters();
        auto waiting = inLine();
        try {
            Transaction transaction(*db, Transaction::Kind::Immediate);
            QFAIL("The transaction went ahead of the program waiting in line.");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.isBusy(), qPrintable(error.engineMessage()));
        }
        // A read meets no lock and waits for nobody.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Source")).toInt(), 0);
        waiting->leave();
        Transaction transaction(*db, Transaction::Kind::Immediate);
        db->exec(QStringLiteral("INSERT INTO Source VALUES (1)"));
        transaction.commit();
        QVERIFY(!WriterTurns(database()).isAnyoneWaiting());
    }

    // A commit waiting for readers holds the write lock the programs in line wait for: it never
    // joins the line, or it would wait for them while they wait for it.
    void aCommitHoldingTheLockDoesNotWaitInLine() {
        auto db =
            Database::open(database(), Database::OpenMode::ReadWrite, std::chrono::seconds(60));
        db->takeTurnsWithOtherWriters();
        Transaction transaction(*db, Transaction::Kind::Immediate);
        db->exec(QStringLiteral("INSERT INTO Source VALUES (2)"));
        auto waiting = inLine();
        {
            const ReaderForAWhile reader(database());
            transaction.commit();
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Source")).toInt(), 1);
    }
};

OVRA_TEST(WriterTurnsTest)
#include "WriterTurnsTest.moc"
