#include "platform/BackgroundReader.h"

#include "FreeFile.h"
#include "RefusedThreads.h"
#include "TestRegistry.h"
#include "platform/ChangeStamp.h"
#include "platform/DatabaseError.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

using namespace ovra;

namespace {

// A read that goes on until it is cut short, holding its read of the file all along.
const QString kEndlessRead =
    QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                   "SELECT count(*) FROM n, Customer");

} // namespace

// The reports' reader: a connection of its own on a thread of its own, while the thread that asks
// goes on with its event loop.
class BackgroundReaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<Database> program_; // the program's own connection

    BackgroundReader::Source source() const {
        return {path_, *program_->openedFile(), std::chrono::milliseconds(8000)};
    }
    // Counts the company's customers through the reader.
    BackgroundReader::Outcome readCustomerCount(BackgroundReader& reader, int& count) const {
        return reader.readAndWait(source(), [&count](Database& db) {
            count = db.scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt();
        });
    }

private slots:
    void init() {
        path_ = dir_.filePath(QStringLiteral("Ovra.mdb"));
        QFile::remove(path_);
        program_ = Database::open(path_, Database::OpenMode::Create);
        program_->execScript(
            QStringLiteral("CREATE TABLE Customer (CustomerNumber LONG PRIMARY KEY, LastName TEXT);"
                           "INSERT INTO Customer VALUES (1, 'Åsa');"
                           "INSERT INTO Customer VALUES (2, 'adams')"));
    }
    void cleanup() { program_.reset(); }

    // The read runs on another thread, through a connection set up as the program's are but kept
    // from writing, which stays open from one read to the next and holds nothing between them.
    void aReadRunsBesideOnAKeptConnectionThatWritesNothing() {
        BackgroundReader reader;
        QThread* here = QThread::currentThread();
        QThread* readOn = nullptr;
        QStringList names;
        ChangeStamp first;
        QCOMPARE(reader.readAndWait(source(),
                                    [&](Database& db) {
                                        readOn = QThread::currentThread();
                                        names = {};
                                        for (const Row& row : db.query(QStringLiteral(
                                                 "SELECT OVRA_UPPER_NAME(LastName) FROM Customer "
                                                 "ORDER BY LastName COLLATE OVRA_NAMES"))) {
                                            names << row.value(0).toString();
                                        }
                                        first = changeStamp(db);
                                    }),
                 BackgroundReader::Outcome::Read);
        QVERIFY(readOn && readOn != here);
        QCOMPARE(names, QStringList({"ADAMS", "ÅSA"}));
        QVERIFY(reader.isOpen());
        QVERIFY(test::isFreeToTake(path_));

        bool refused = false;
        ChangeStamp second;
        reader.readAndWait(source(), [&](Database& db) {
            second = changeStamp(db);
            try {
                db.exec(QStringLiteral("DELETE FROM Customer"));
            } catch (const DatabaseError&) {
                refused = true;
            }
        });
        QVERIFY(refused);
        QCOMPARE(second, first); // the same connection, and nothing changed the file
        QCOMPARE(program_->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 2);

        // The program's own writes are another connection's to the reader.
        program_->exec(QStringLiteral("UPDATE Customer SET LastName = 'Baker' WHERE "
                                      "CustomerNumber = 2"));
        ChangeStamp third;
        reader.readAndWait(source(), [&](Database& db) { third = changeStamp(db); });
        QVERIFY(third != first);

        reader.close();
        QVERIFY(!reader.isOpen());
    }

    // What the read throws reaches the thread that waits for it; the reader goes on serving.
    void aFailureIsThrownWhereTheReadWasAskedFor() {
        BackgroundReader reader;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, reader.readAndWait(source(), [](Database& db) {
            db.query(QStringLiteral("SELECT * FROM NoSuchTable"));
        }));
        int count = 0;
        QCOMPARE(readCustomerCount(reader, count), BackgroundReader::Outcome::Read);
        QCOMPARE(count, 2);
    }

    // A read asked inside another's wait (from a timer, say) waits for the one under way without
    // holding the asking thread, then runs; each caller gets its own read's outcome, whichever
    // fails.
    void aReadAskedDuringAReadGetsItsOwnOutcome_data() {
        QTest::addColumn<bool>("firstFails");
        QTest::addColumn<bool>("secondFails");
        QTest::newRow("the first fails, the second reads") << true << false;
        QTest::newRow("the first reads, the second fails") << false << true;
        QTest::newRow("both fail") << true << true;
        QTest::newRow("both read") << false << false;
    }
    void aReadAskedDuringAReadGetsItsOwnOutcome() {
        QFETCH(bool, firstFails);
        QFETCH(bool, secondFails);
        // Each read fails on a table of its own name, so that a failure shows whose it is.
        const auto readOrFail = [](bool fails, const QString& table, int& count) {
            return [fails, table, &count](Database& db) {
                count = db.scalar(QStringLiteral("SELECT count(*) FROM ") +
                                  (fails ? table : QStringLiteral("Customer")))
                            .toInt();
            };
        };
        const auto failureOf = [](const std::function<void()>& wait) {
            try {
                wait();
            } catch (const DatabaseError& error) {
                return error.engineMessage();
            }
            return QString();
        };
        BackgroundReader reader;
        std::atomic<bool> released{false};
        bool wasReleased = false;
        int firstCount = 0;
        int secondCount = 0;
        auto secondOutcome = BackgroundReader::Outcome::CutShort;
        QString secondFailure;
        QTimer::singleShot(0, this, [&] {
            // Fires only while the window thread goes on during the second read's wait.
            QTimer::singleShot(0, this, [&] { released = true; });
            secondFailure = failureOf([&] {
                secondOutcome = reader.readAndWait(
                    source(),
                    readOrFail(secondFails, QStringLiteral("NoSecondTable"), secondCount));
            });
        });
        const QString firstFailure = failureOf([&] {
            QCOMPARE(reader.readAndWait(source(),
                                        [&](Database& db) {
                                            // A bound that only a held window thread reaches.
                                            const QDeadlineTimer bound(std::chrono::seconds(20));
                                            while (!released && !bound.hasExpired()) {
                                                QThread::msleep(1);
                                            }
                                            wasReleased = released;
                                            readOrFail(firstFails, QStringLiteral("NoFirstTable"),
                                                       firstCount)(db);
                                        }),
                     BackgroundReader::Outcome::Read);
        });
        QVERIFY2(wasReleased, "the second read held the window thread while the first read ran");
        QCOMPARE(firstFailure.contains(QLatin1String("NoFirstTable")), firstFails);
        QCOMPARE(firstFailure.isEmpty(), !firstFails);
        QCOMPARE(secondFailure.contains(QLatin1String("NoSecondTable")), secondFails);
        QCOMPARE(secondFailure.isEmpty(), !secondFails);
        if (!secondFails) {
            QCOMPARE(secondOutcome, BackgroundReader::Outcome::Read);
            QCOMPARE(secondCount, 2);
        }
        if (!firstFails) {
            QCOMPARE(firstCount, 2);
        }
    }

    // While another program holds the file, the read waits for it as the program's connection
    // would, and the asking thread's event loop goes on meanwhile (its timers fire).
    void theAskingThreadsEventLoopGoesOnWhileTheReadWaits() {
        auto other = Database::open(path_);
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        int ticks = 0;
        QTimer tick;
        tick.setInterval(20);
        connect(&tick, &QTimer::timeout, this, [&] {
            if (++ticks == 10) {
                other->exec(QStringLiteral("COMMIT"));
            }
        });
        tick.start();
        BackgroundReader reader;
        int count = 0;
        QCOMPARE(readCustomerCount(reader, count), BackgroundReader::Outcome::Read);
        QVERIFY(ticks >= 10);
        QCOMPARE(count, 2);
    }

    // The program ends while a read is under way: the read is cut short, whether it reads or
    // waits for another program, and nothing of it holds the file.
    void theProgramsEndCutsTheReadShort_data() {
        QTest::addColumn<bool>("whileWaiting");
        QTest::newRow("reading") << false;
        QTest::newRow("waiting for another program") << true;
    }
    void theProgramsEndCutsTheReadShort() {
        QFETCH(bool, whileWaiting);
        std::unique_ptr<Database> other;
        if (whileWaiting) {
            other = Database::open(path_);
            other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        }
        BackgroundReader reader;
        auto outcome = BackgroundReader::Outcome::Read;
        QElapsedTimer cut;
        QTimer::singleShot(200, this, [&] {
            cut.start();
            QCoreApplication::exit(0);
        });
        QTimer::singleShot(0, this, [&] {
            outcome = reader.readAndWait(source(), [](Database& db) { db.scalar(kEndlessRead); });
        });
        QCoreApplication::exec();
        QCOMPARE(outcome, BackgroundReader::Outcome::CutShort);
        QVERIFY2(cut.elapsed() < 2000, "the read went on after the program's end");
        if (other) {
            other->exec(QStringLiteral("ROLLBACK"));
        }
        QVERIFY(test::isFreeToTake(path_));
        reader.close();
        QVERIFY(!reader.isOpen());
    }

    // With no thread to read on, or where the file at the path is no longer the program's, the
    // reader reads nothing and says so, for the caller to read on its own connection.
    void nothingIsReadWhereTheReaderCannotServe() {
        BackgroundReader refused;
        bool read = false;
        {
            const test::NoNewThreads noThreads;
            QCOMPARE(refused.readAndWait(source(), [&](Database&) { read = true; }),
                     BackgroundReader::Outcome::NotRead);
        }
        QVERIFY(!read);

        const QString aside = dir_.filePath(QStringLiteral("aside.mdb"));
        QFile::remove(aside);
        QVERIFY(QFile::rename(path_, aside));
        Database::open(path_, Database::OpenMode::Create)
            ->execScript(QStringLiteral("CREATE TABLE Customer (CustomerNumber LONG)"));
        BackgroundReader replaced;
        QCOMPARE(replaced.readAndWait(source(), [&](Database&) { read = true; }),
                 BackgroundReader::Outcome::NotRead);
        QVERIFY(!read);
    }
};

OVRA_TEST(BackgroundReaderTest)

#include "BackgroundReaderTest.moc"
