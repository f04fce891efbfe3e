#include "platform/Database.h"

#include "HelperProcesses.h"
#include "OtherProgramsWrite.h"
#include "TestRegistry.h"
#include "platform/AttachedDatabase.h"
#include "platform/Currency.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/KeyList.h"
#include "platform/RepeatedTexts.h"
#include "platform/ScopedPageCache.h"
#include "platform/StoredValues.h"
#include "platform/WallClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <functional>
#include <limits>
#include <optional>
#include <sqlite3.h>

using namespace ovra;

namespace {

enum class WrittenIn { NoTransaction, Deferred, Immediate };

// How often a thread has given up the processor of its own accord (each sleep counts once), as
// the system counts it in the status file; -1 once it is gone.
qint64 voluntarySwitchesIn(const QString& statusFile) {
    QFile status(statusFile);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray field("voluntary_ctxt_switches:");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(field.size()).trimmed().toLongLong();
        }
    }
    return -1;
}

// The same for the process's main thread.
qint64 voluntarySwitches(qint64 pid) {
    return voluntarySwitchesIn(QStringLiteral("/proc/%1/status").arg(pid));
}

// The same for this thread: a wait for a lock sleeps again and again.
qint64 sleepsOfThisThread() {
    return voluntarySwitchesIn(QStringLiteral("/proc/thread-self/status"));
}

} // namespace

class DatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    std::unique_ptr<Database> sourceTable(const char* name) {
        auto db = Database::open(path(name), Database::OpenMode::Create);
        db->execScript(QStringLiteral(
            "CREATE TABLE Source (SourceNumber LONG PRIMARY KEY, "
            "Description TEXT COLLATE NOCASE NOT NULL CHECK(length(Description) <= 30), "
            "Flag YESNO, Amount CURRENCY, Added DATETIME)"));
        return db;
    }

private slots:
    // The engine forgets an interrupt asked before a statement begins; a connection cut short
    // stops the statement it begins next all the same (a read cut as it starts would otherwise
    // run to its end).
    void aStatementBegunAfterTheCutStops() {
        auto db = Database::open(path("cut.mdb"), Database::OpenMode::Create);
        db->interrupt();
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            db->scalar(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                      "FROM n) SELECT count(*) FROM n")));
    }

    // Every connection distrusts the schema of its file and is defensive; only a working copy
    // keeps no journal, switched off before defensive mode would refuse it.
    void everyConnectionIsDefensive_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("journal");
        QTest::newRow("created") << int(Database::OpenMode::Create) << "delete";
        QTest::newRow("read-write") << int(Database::OpenMode::ReadWrite) << "delete";
        QTest::newRow("read-only") << int(Database::OpenMode::ReadOnly) << "delete";
        QTest::newRow("working copy") << int(Database::OpenMode::UnjournalledCopy) << "off";
    }
    void everyConnectionIsDefensive() {
        QFETCH(int, mode);
        QFETCH(QString, journal);
        const QString file = path("connection.db");
        QFile::remove(file);
        Database::open(file, Database::OpenMode::Create)
            ->exec(QStringLiteral("CREATE VIEW Upper AS SELECT OVRA_UPPER_NAME('a') AS Name"));
        auto db = Database::open(file, Database::OpenMode(mode));
        QCOMPARE(db->scalar(QStringLiteral("PRAGMA trusted_schema")).toInt(), 0);
        int defensive = -1;
        QCOMPARE(
            sqlite3_db_config(db->engineConnection(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive),
            SQLITE_OK);
        QCOMPARE(defensive, 1);
        QCOMPARE(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), journal);
        db->query(QStringLiteral("PRAGMA journal_mode = OFF"));
        QCOMPARE(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), journal);
        // The file's view may not call a function of the program's.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->query(QStringLiteral("SELECT * FROM Upper")));
    }

    void bindsValuesInTheirStoredForms() {
        auto db = sourceTable("forms.db");
        db->insert(QStringLiteral("Source"),
                   {{QStringLiteral("SourceNumber"), 1},
                    {QStringLiteral("Description"), QStringLiteral("O'Brien; DROP TABLE Source")},
                    {QStringLiteral("Flag"), true},
                    {QStringLiteral("Amount"), QVariant::fromValue(Currency::fromCents(1250))},
                    {QStringLiteral("Added"), QDate(2025, 3, 4)}});
        const auto rows = db->query(QStringLiteral("SELECT * FROM Source WHERE Description = ?"),
                                    {QStringLiteral("o'brien; drop table source")});
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].value(QStringLiteral("flag")).toInt(), -1);
        QCOMPARE(rows[0].value(QStringLiteral("Amount")).toLongLong(), 125000);
        QCOMPARE(rows[0].value(QStringLiteral("Added")).toString(),
                 QStringLiteral("2025-03-04 00:00:00"));
        QCOMPARE(dateTimeFromStored(rows[0].value(QStringLiteral("Added"))),
                 wallClockTime(QDate(2025, 3, 4)));
    }

    // The setting belongs to the whole connection: what one long read sets must not stay for
    // every other statement, even when the read ends by an error.
    void aLargerPageCacheLastsOnlyAsLongAsItsScope() {
        auto db = sourceTable("cache.db");
        db->exec(QStringLiteral("PRAGMA cache_size = -3000"));
        try {
            const ScopedPageCache larger(*db, 64);
            QCOMPARE(ScopedPageCache::currentSetting(*db), -65536LL);
            throw std::runtime_error("the read failed");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(ScopedPageCache::currentSetting(*db), -3000LL);
    }

    // More keys than a statement may have parameters, in one bound value.
    void readsTheRowsOfAListOfKeysInOneStatement() {
        auto db = sourceTable("listed.db");
        Transaction inOne(*db);
        for (qint64 n = 1; n <= 40'000; ++n) {
            db->insert(QStringLiteral("Source"), {{QStringLiteral("SourceNumber"), n},
                                                  {QStringLiteral("Description"), QString()}});
        }
        inOne.commit();
        std::vector<qint64> keys;
        for (qint64 n = 40'000; n >= 1; n -= 2) {
            keys.push_back(n);
        }
        keys.push_back(99'999);
        const QString sql = QStringLiteral("SELECT count(*), sum(SourceNumber) FROM Source WHERE "
                                           "SourceNumber IN (") +
                            listedKeys() + QLatin1Char(')');
        const auto rows = db->query(sql, {listedKeysValue(keys)});
        QCOMPARE(rows[0].value(0).toLongLong(), 20'000);
        QCOMPARE(rows[0].value(1).toLongLong(), 20'000LL * 20'001);
        QCOMPARE(db->scalar(sql, {listedKeysValue({})}).toLongLong(), 0);
    }

    void readsStoredDates_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDateTime>("read");
        QTest::newRow("date and time") << QVariant(QStringLiteral("2024-02-29 14:05:09"))
                                       << QDateTime(QDate(2024, 2, 29), QTime(14, 5, 9));
        QTest::newRow("a date alone")
            << QVariant(QStringLiteral("2024-02-29")) << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        QTest::newRow("a day the month lacks")
            << QVariant(QStringLiteral("2023-02-29 00:00:00")) << QDateTime();
        QTest::newRow("not a date")
            << QVariant(QStringLiteral("2024-0x-01 00:00:00")) << QDateTime();
        QTest::newRow("Null") << QVariant() << QDateTime();
    }
    void readsStoredDates() {
        QFETCH(QVariant, stored);
        QFETCH(QDateTime, read);
        QCOMPARE(dateTimeFromStored(stored), wallClockTime(read));
        // The engine's own text gives the same day.
        QCOMPARE(dayFromStored(stored.toString().toUtf8()), read.date());
    }

    void errorsCarryStatementAndEngineMessage() {
        auto db = sourceTable("errors.db");
        try {
            db->insert(QStringLiteral("Source"),
                       {{QStringLiteral("SourceNumber"), 1},
                        {QStringLiteral("Description"), QString(31, 'x')}});
            QFAIL("a text longer than its column was stored");
        } catch (const DatabaseError& error) {
            QVERIFY(error.statement().startsWith(QLatin1String("INSERT INTO [Source]")));
            QVERIFY(error.engineMessage().contains(QLatin1String("CHECK"), Qt::CaseInsensitive));
            // The engine's words alone: the driver's account of its call is no reason.
            QVERIFY2(!error.engineMessage().contains(QLatin1String("Unable to")),
                     qPrintable(error.engineMessage()));
        }
        // A statement the driver refuses before the engine sees it has the driver's words.
        try {
            db->exec(QStringLiteral("INSERT INTO Source (SourceNumber) VALUES (?)"), {1, 2});
            QFAIL("a value without its place was bound");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.engineMessage(), QStringLiteral("Parameter count mismatch"));
        }
    }

    // The engine's own reader: values bound in their stored forms, each column read as asked.
    void readsRowsAsTheEngineStoresThem() {
        auto db = sourceTable("stored.db");
        db->execScript(QStringLiteral("CREATE TABLE Reading (Number LONG, Amount CURRENCY, "
                                      "Note TEXT, Added DATETIME)"));
        db->exec(QStringLiteral("INSERT INTO Reading VALUES (?, ?, ?, ?), (?, ?, ?, ?), "
                                "(?, 12345.5, ?, NULL)"),
                 {qint64(1) << 40, QVariant::fromValue(Currency::fromCents(-1999)),
                  QStringLiteral("Café – naïve"), QDate(2024, 12, 31), -7, QVariant(), QVariant(),
                  QVariant(), 3, QVariant()});
        struct Read {
            qint64 number;
            bool amountIsNull;
            Currency amount;
            QString note;
        };
        std::vector<Read> read;
        db->forEachStored(
            QStringLiteral("SELECT Number, Amount, Note FROM Reading WHERE Added = ? OR Added IS "
                           "NULL ORDER BY rowid"),
            {QDate(2024, 12, 31)}, [&](const StoredRow& row) {
                read.push_back({row.integer(0), row.isNull(1), row.money(1), row.text(2)});
            });
        QCOMPARE(read.size(), std::size_t(3));
        QCOMPARE(read[0].number, qint64(1) << 40);
        QCOMPARE(read[0].amount, Currency::fromCents(-1999));
        QCOMPARE(read[0].note, QStringLiteral("Café – naïve"));
        QCOMPARE(read[1].number, qint64(-7));
        QVERIFY(read[1].amountIsNull);
        QCOMPARE(read[1].amount, Currency());
        QVERIFY(read[1].note.isEmpty());
        // A real amount (an average, say) is read to the nearest ten-thousandth.
        QCOMPARE(read[2].amount, Currency::fromStored(12346));
        QCOMPARE(read[2].note, QString());

        std::vector<QDate> days;
        db->forEachStored(QStringLiteral("SELECT Added FROM Reading ORDER BY rowid"), {},
                          [&](const StoredRow& row) { days.push_back(row.day(0)); });
        QCOMPARE(days, (std::vector<QDate>{QDate(2024, 12, 31), QDate(), QDate()}));

        try {
            db->forEachStored(QStringLiteral("SELECT Missing FROM Reading"), {},
                              [](const StoredRow&) {});
            QFAIL("a statement the engine refused ran");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.statement(), QStringLiteral("SELECT Missing FROM Reading"));
            QVERIFY(error.engineMessage().contains(QLatin1String("Missing")));
        }
    }
    // A text that repeats down a result is made once and shared by every row that holds it.
    void repeatedTextsAreMadeOnce() {
        auto db = sourceTable("repeated.db");
        db->exec(QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (1, ?), "
                                "(2, ?), (3, ?), (4, '')"),
                 {QStringLiteral("Café"), QStringLiteral("Tea"), QStringLiteral("Café")});
        RepeatedTexts texts;
        QStringList read;
        db->forEachStored(QStringLiteral("SELECT Description FROM Source ORDER BY SourceNumber"),
                          {}, [&](const StoredRow& row) { read << texts.text(row, 0); });
        QCOMPARE(read, (QStringList{QStringLiteral("Café"), QStringLiteral("Tea"),
                                    QStringLiteral("Café"), QString()}));
        QVERIFY(read[0].isSharedWith(read[2]));

        // A shown text made from the stored one is made once for each stored text.
        int made = 0;
        RepeatedTexts shown([&made](QByteArrayView stored) {
            ++made;
            return QString::fromUtf8(stored).toUpper();
        });
        read.clear();
        db->forEachStored(QStringLiteral("SELECT Description FROM Source ORDER BY SourceNumber"),
                          {}, [&](const StoredRow& row) { read << shown.text(row, 0); });
        QCOMPARE(read, (QStringList{QStringLiteral("CAFÉ"), QStringLiteral("TEA"),
                                    QStringLiteral("CAFÉ"), QString()}));
        QCOMPARE(made, 3);
    }

    // Rows copied into another file inside the engine, in one transaction; the file is let go
    // with the guard.
    void copiesRowsIntoAnAttachedFile() {
        auto db = sourceTable("attaching.db");
        db->exec(QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (1, 'a'), "
                                "(2, 'b'), (3, 'c')"));
        Database::open(path("attached.db"), Database::OpenMode::Create)
            ->exec(QStringLiteral("CREATE TABLE Copied (Number LONG, Description TEXT)"));
        for (int round = 0; round < 2; ++round) {
            const AttachedDatabase attached(*db, path("attached.db"), QStringLiteral("Other"));
            Transaction transaction(*db);
            QCOMPARE(db->exec(QStringLiteral("INSERT INTO Other.Copied SELECT SourceNumber, "
                                             "Description FROM Source WHERE SourceNumber > ?"),
                              {1}),
                     2);
            transaction.commit();
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 db->scalar(QStringLiteral("SELECT count(*) FROM Other.Copied")));
        QCOMPARE(Database::open(path("attached.db"))
                     ->scalar(QStringLiteral("SELECT group_concat(Description, '') FROM Copied"))
                     .toString(),
                 QStringLiteral("bcbc"));
    }

    void transactionRollsBackUnlessCommitted() {
        auto db = sourceTable("tx.db");
        {
            Transaction outer(*db);
            db->exec(
                QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (1, 'a')"));
            {
                Transaction inner(*db);
                db->exec(QStringLiteral(
                    "INSERT INTO Source (SourceNumber, Description) VALUES (2, 'b')"));
            }
            outer.commit();
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(SourceNumber) FROM Source")),
                 QVariant(QStringLiteral("1")));
        {
            Transaction abandoned(*db, Transaction::Kind::Immediate);
            db->exec(QStringLiteral("DELETE FROM Source"));
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Source")).toInt(), 1);
        QVERIFY(!db->inTransaction());
    }

    void nextKeyIsHighestPlusOne() {
        auto db = sourceTable("keys.db");
        Transaction transaction(*db, Transaction::Kind::Immediate);
        QCOMPARE(db->nextKey(QStringLiteral("Source"), QStringLiteral("SourceNumber")), 1);
        for (int key : {1, 2, 7}) {
            db->insert(QStringLiteral("Source"), {{QStringLiteral("SourceNumber"), key},
                                                  {QStringLiteral("Description"), QString()}});
        }
        QCOMPARE(db->nextKey(QStringLiteral("Source"), QStringLiteral("SourceNumber")), 8);
        QCOMPARE(db->nextKey(QStringLiteral("[Source]"), QStringLiteral("SourceNumber")), 8);
        QCOMPARE(db->insertWithNextKey(QStringLiteral("Source"), QStringLiteral("SourceNumber"),
                                       {{QStringLiteral("Description"), QStringLiteral("x")}}),
                 8);
        // Keys another program stored otherwise: text, which sorts above every number, and a
        // number with a fraction.
        db->exec(QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES ('T1', ''), "
                                "(8.5, '')"));
        QCOMPARE(db->nextKey(QStringLiteral("Source"), QStringLiteral("SourceNumber")), 9);
        transaction.commit();
    }

    // Another program stored a key at the end of the range, or a real at or beyond it: no number
    // comes after it, so the next key and the add are refused in the program's own words, with
    // nothing written. Below the end the numbers go on as ever.
    void nextKeyAtTheEndOfTheRange_data() {
        constexpr qint64 kLast = std::numeric_limits<qint64>::max();
        constexpr qint64 kFirst = std::numeric_limits<qint64>::min();
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QVariant>("next"); // none when refused
        QTest::newRow("2^63-1") << QVariantList{1, kLast} << QVariant();
        QTest::newRow("2^63-1 beside -2^63") << QVariantList{kFirst, 1, kLast} << QVariant();
        QTest::newRow("the real 1e20") << QVariantList{1, 1e20} << QVariant();
        QTest::newRow("the real 9.223372036854775807e18")
            << QVariantList{1, 9.223372036854775807e18} << QVariant();
        QTest::newRow("an infinite real")
            << QVariantList{1, std::numeric_limits<double>::infinity()} << QVariant();
        QTest::newRow("2^63-2") << QVariantList{1, kLast - 1} << QVariant(kLast);
        QTest::newRow("a real below the range alone") << QVariantList{-1e20} << QVariant(kFirst);
    }
    void nextKeyAtTheEndOfTheRange() {
        QFETCH(QVariantList, stored);
        QFETCH(QVariant, next);
        auto db = sourceTable(QTest::currentDataTag());
        for (const QVariant& key : stored) {
            db->insert(QStringLiteral("Source"), {{QStringLiteral("SourceNumber"), key},
                                                  {QStringLiteral("Description"), QString()}});
        }
        const auto rows = [&db] {
            return db->scalar(QStringLiteral("SELECT count(*) FROM Source")).toInt();
        };
        const std::function<qint64()> takeNext = [&db] {
            Transaction transaction(*db, Transaction::Kind::Immediate);
            return db->nextKey(QStringLiteral("Source"), QStringLiteral("SourceNumber"));
        };
        const std::function<qint64()> add = [&db] {
            return db->insertWithNextKey(QStringLiteral("[Source]"), QStringLiteral("SourceNumber"),
                                         {{QStringLiteral("Description"), QStringLiteral("x")}});
        };
        if (next.isValid()) {
            QCOMPARE(takeNext(), next.toLongLong());
            QCOMPARE(add(), next.toLongLong());
            QCOMPARE(rows(), int(stored.size()) + 1);
            return;
        }
        for (const auto& take : {takeNext, add}) {
            try {
                take();
                QFAIL("a number past the last was given");
            } catch (const DatabaseError& error) {
                QCOMPARE(databaseErrorText(error),
                         QStringLiteral("No new number can be given: the numbers of Source "
                                        "(SourceNumber) have reached the highest the database "
                                        "can hold."));
            }
            QVERIFY(!db->inTransaction());
            QCOMPARE(rows(), int(stored.size()));
        }
    }

    // A number taken without the write lock can be taken by another user too, so the layer
    // refuses to hand one out there rather than leave the guarantee to every caller.
    void keysAreTakenOnlyUnderTheWriteLock_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<bool>("viaInsert");
        QTest::addColumn<bool>("refused");
        enum { None, Deferred, Immediate };
        QTest::newRow("nextKey outside a transaction") << int(None) << false << true;
        QTest::newRow("nextKey in a deferred transaction") << int(Deferred) << false << true;
        QTest::newRow("nextKey in an immediate transaction") << int(Immediate) << false << false;
        QTest::newRow("insert outside a transaction") << int(None) << true << false;
        QTest::newRow("insert nested in a deferred transaction") << int(Deferred) << true << true;
        QTest::newRow("insert nested in an immediate transaction")
            << int(Immediate) << true << false;
    }
    void keysAreTakenOnlyUnderTheWriteLock() {
        QFETCH(int, outer);
        QFETCH(bool, viaInsert);
        QFETCH(bool, refused);
        auto db = sourceTable(QTest::currentDataTag());
        std::optional<Transaction> transaction;
        if (outer != 0) {
            transaction.emplace(*db, outer == 2 ? Transaction::Kind::Immediate
                                                : Transaction::Kind::Deferred);
        }
        const auto take = [&] {
            if (viaInsert) {
                db->insertWithNextKey(QStringLiteral("Source"), QStringLiteral("SourceNumber"),
                                      {{QStringLiteral("Description"), QStringLiteral("x")}});
            } else {
                db->nextKey(QStringLiteral("Source"), QStringLiteral("SourceNumber"));
            }
        };
        if (refused) {
            try {
                take();
                QFAIL("a key was handed out without the write lock");
            } catch (const DatabaseError& error) {
                QVERIFY(error.engineMessage().contains(QLatin1String("immediate transaction")));
            }
        } else {
            take();
        }
        if (transaction) {
            transaction->commit();
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Source")).toInt(),
                 viaInsert && !refused ? 1 : 0);
    }

    // Work another program's lock put off (a record lock's release) is done before this
    // connection's next write of any kind, on its own: a transaction that then writes does not
    // hold it up, and undoes nothing of it when it rolls back. A snapshot transaction, which only
    // reads, leaves it kept for that write.
    void putOffWorkIsDoneBeforeTheNextWrite_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("commits");
        QTest::addColumn<bool>("snapshotFirst");
        QTest::newRow("a lone write") << int(WrittenIn::NoTransaction) << true << false;
        QTest::newRow("an immediate transaction") << int(WrittenIn::Immediate) << true << false;
        QTest::newRow("a deferred transaction") << int(WrittenIn::Deferred) << true << false;
        QTest::newRow("a deferred transaction rolled back")
            << int(WrittenIn::Deferred) << false << false;
        QTest::newRow("a snapshot read before a lone write")
            << int(WrittenIn::NoTransaction) << true << true;
    }
    void putOffWorkIsDoneBeforeTheNextWrite() {
        QFETCH(int, kind);
        QFETCH(bool, commits);
        QFETCH(bool, snapshotFirst);
        auto db = sourceTable(QTest::currentDataTag());
        db->exec(
            QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (1, 'held')"));
        db->setBusyTimeout(std::chrono::milliseconds(20));
        auto other = Database::open(db->path());
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        db->runOrDefer([](Database& company) {
            company.exec(QStringLiteral("DELETE FROM Source WHERE SourceNumber = 1"));
        });
        other->exec(QStringLiteral("ROLLBACK"));
        const QString held = QStringLiteral("SELECT count(*) FROM Source WHERE SourceNumber = 1");
        QCOMPARE(db->scalar(held).toInt(), 1);
        if (snapshotFirst) {
            Transaction snapshot(*db, Transaction::Kind::Snapshot);
            QCOMPARE(db->scalar(held).toInt(), 1);
            snapshot.commit();
            QVERIFY(db->keepsDeferredWork());
        }

        std::optional<Transaction> transaction;
        if (kind != int(WrittenIn::NoTransaction)) {
            transaction.emplace(*db, kind == int(WrittenIn::Immediate)
                                         ? Transaction::Kind::Immediate
                                         : Transaction::Kind::Deferred);
        }
        db->exec(
            QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (2, 'new')"));
        if (transaction && commits) {
            transaction->commit();
        }
        transaction.reset();
        QCOMPARE(other->scalar(held).toInt(), 0);
        QCOMPARE(other->scalar(QStringLiteral("SELECT count(*) FROM Source WHERE SourceNumber = 2"))
                     .toInt(),
                 commits ? 1 : 0);
    }

    // Work put off by a connection that closes for the file to be opened again (Back Up, Restore)
    // goes to the connection opened next on that file, however its path is spelt, and is done
    // before that one's next write; a connection on another file never runs it.
    void putOffWorkGoesOnlyToTheNextConnectionOnItsFile_data() {
        QTest::addColumn<QString>("reopened");
        QTest::newRow("the same file") << "same";
        QTest::newRow("the same file through a link") << "link";
        QTest::newRow("another file") << "other";
    }
    void putOffWorkGoesOnlyToTheNextConnectionOnItsFile() {
        QFETCH(QString, reopened);
        const QString held = QStringLiteral("SELECT count(*) FROM Source WHERE SourceNumber = 1");
        const QString holding =
            QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (1, 'held')");
        auto db = sourceTable(QTest::currentDataTag());
        db->exec(holding);
        const QString file = db->path();
        const QString otherFile = file + QStringLiteral(" another");
        QVERIFY(QFile::copy(file, otherFile));
        const QString link = file + QStringLiteral(" link");
        QVERIFY(QFile::link(file, link));
        db->setBusyTimeout(std::chrono::milliseconds(20));
        auto other = Database::open(file);
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        db->runOrDefer([](Database& company) {
            company.exec(QStringLiteral("DELETE FROM Source WHERE SourceNumber = 1"));
        });
        Database::DeferredWork owed = db->takeDeferredWork();
        db.reset();
        other->exec(QStringLiteral("ROLLBACK"));
        QCOMPARE(other->scalar(held).toInt(), 1);

        const QString opened = reopened == QLatin1String("same")   ? file
                               : reopened == QLatin1String("link") ? link
                                                                   : otherFile;
        auto next = Database::open(opened);
        next->adoptDeferredWork(std::move(owed));
        QCOMPARE(next->scalar(held).toInt(), 1);
        next->exec(
            QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (2, 'new')"));
        next.reset();
        QCOMPARE(other->scalar(held).toInt(), reopened == QLatin1String("other") ? 1 : 0);
        QCOMPARE(Database::open(otherFile)->scalar(held).toInt(), 1);
    }

    // Work kept under a key and done within a transaction of the connection's own (as the take of
    // a lock does the put-off release of the same row) is kept no more once that transaction
    // commits: it never runs again after what the transaction wrote after it. Where the
    // transaction, or the savepoint the work was done in, rolls back, the work is kept again and
    // done later as before. Work under no key, or another, is left as it was.
    void putOffWorkDoneWithinATransaction_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("keptAgain");
        QTest::newRow("committed") << "commit" << false;
        QTest::newRow("rolled back") << "rollback" << true;
        QTest::newRow("its savepoint rolled back") << "savepoint rolled back" << true;
        QTest::newRow("its savepoint released, a later one rolled back")
            << "savepoint released" << false;
    }
    void putOffWorkDoneWithinATransaction() {
        QFETCH(QString, ending);
        QFETCH(bool, keptAgain);
        const QString row = QStringLiteral("SELECT Description FROM Source WHERE SourceNumber = ?");
        const QString adding =
            QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (?, ?)");
        auto db = sourceTable(QTest::currentDataTag());
        db->exec(adding, {1, QStringLiteral("held")});
        {
            ovra::test::OtherProgramsWrite other(db->path());
            db->runOrDefer(
                [](Database& company) {
                    company.exec(QStringLiteral("DELETE FROM Source WHERE SourceNumber = 1"));
                },
                QStringLiteral("row 1"));
            db->runOrDefer([adding](Database& company) {
                company.exec(adding, {3, QStringLiteral("unkeyed")});
            });
            QVERIFY(db->keepsDeferredWork(QStringLiteral("row 1")));
            QVERIFY(!db->keepsDeferredWork(QStringLiteral("row 2")));
            QVERIFY(!db->keepsDeferredWork(QString()));

            other.letGoAtNextTake(*db);
            Transaction transaction(*db, Transaction::Kind::Immediate);
            QVERIFY(other.letGoAtTake());
            std::optional<Transaction> savepoint;
            if (ending.startsWith(QLatin1String("savepoint"))) {
                savepoint.emplace(*db, Transaction::Kind::Immediate);
            }
            db->runDeferredWorkWithin(QStringLiteral("row 1"));
            QVERIFY(!db->keepsDeferredWork(QStringLiteral("row 1")));
            QVERIFY(db->keepsDeferredWork());
            // The row written again in the place of the one the work removed.
            db->exec(adding, {1, QStringLiteral("again")});
            if (ending == QLatin1String("savepoint released")) {
                savepoint->commit();
                const Transaction laterRolledBack(*db, Transaction::Kind::Immediate);
            }
            savepoint.reset();
            if (ending != QLatin1String("rollback")) {
                transaction.commit();
            }
        }
        QCOMPARE(db->keepsDeferredWork(QStringLiteral("row 1")), keptAgain);
        QCOMPARE(db->scalar(row, {1}).toString(),
                 keptAgain ? QStringLiteral("held") : QStringLiteral("again"));
        // The next write does what is kept: the keyed work where it was kept again, and the
        // work under no key in every case.
        db->exec(adding, {2, QStringLiteral("next write")});
        QVERIFY(!db->keepsDeferredWork());
        QCOMPARE(db->scalar(row, {1}), keptAgain ? QVariant() : QVariant(QStringLiteral("again")));
        QCOMPARE(db->scalar(row, {3}).toString(), QStringLiteral("unkeyed"));
    }

    // A try of the work put off given no wait waits for no lock: refused by another program's
    // hold, the work is kept at once, without a sleep; the first try after the hold has ended
    // does it.
    void aTryOfPutOffWorkWaitsForNoLock() {
        const QString held = QStringLiteral("SELECT count(*) FROM Source WHERE SourceNumber = 1");
        auto db = sourceTable("tried");
        db->exec(
            QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (1, 'held')"));
        auto other = Database::open(db->path());
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        db->runOrDefer([](Database& company) {
            company.exec(QStringLiteral("DELETE FROM Source WHERE SourceNumber = 1"));
        });
        QVERIFY(db->keepsDeferredWork());

        const qint64 sleeps = sleepsOfThisThread();
        QVERIFY(sleeps >= 0);
        QVERIFY(!db->tryDeferredWork());
        QCOMPARE(sleepsOfThisThread(), sleeps);
        QVERIFY(db->keepsDeferredWork());

        other->exec(QStringLiteral("ROLLBACK"));
        QVERIFY(db->tryDeferredWork());
        QVERIFY(!db->keepsDeferredWork());
        QCOMPARE(other->scalar(held).toInt(), 0);
    }

    void badFilesGiveClearErrors_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text file") << QByteArray("these are not the rows you are looking for\n");
        QTest::newRow("truncated database") << QByteArray("SQLite format 3\0\x10\0", 19);
    }
    void badFilesGiveClearErrors() {
        QFETCH(QByteArray, content);
        const QString file = path("bad.mdb");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::open(file));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), content);
    }

    void missingFileIsNotCreated() {
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::open(path("absent.mdb")));
        QVERIFY(!QFile::exists(path("absent.mdb")));
    }

    void readOnlyOpenRefusesWrites() {
        sourceTable("readonly.db").reset();
        auto db = Database::open(path("readonly.db"), Database::OpenMode::ReadOnly);
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, db->exec(QStringLiteral(
                               "INSERT INTO Source (SourceNumber, Description) VALUES (1,'')")));
    }

    void concurrentWritersNeverShareAKey() {
        sourceTable("shared.db").reset();
        const QString tool =
            QCoreApplication::applicationDirPath() + QStringLiteral("/ovra-test-inserter");
        constexpr int kWriters = 4;
        constexpr int kRowsEach = 150;
        const QString gate = path("writers.go");
        QFile::remove(gate);
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int i = 0; i < kWriters; ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(tool, {path("shared.db"), QString::number(kRowsEach),
                                  QStringLiteral("writer %1").arg(i), gate});
            writers.push_back(std::move(process));
        }
        // Well inside the test run's limit, even on a loaded machine where the writers take
        // minutes.
        const std::chrono::seconds bound(240);
        const QString notReady = test::openGateWhenReady(writers, gate, bound);
        QVERIFY2(notReady.isEmpty(), qPrintable(notReady));
        const QString problems = test::finishAll(writers, bound);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        auto db = Database::open(path("shared.db"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Source")).toInt(),
                 kWriters * kRowsEach);
        QCOMPARE(db->scalar(QStringLiteral("SELECT max(SourceNumber) FROM Source")).toInt(),
                 kWriters * kRowsEach);
        for (int i = 0; i < kWriters; ++i) {
            QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Source WHERE Description = ?"),
                                {QStringLiteral("writer %1").arg(i)})
                         .toInt(),
                     kRowsEach);
        }
    }

    // A program stopped (Ctrl-Z, a debugger, a suspended laptop) while it waits for the company's
    // lock holds no lock itself: once the holder lets go, another program's save goes through while
    // the stopped one is still stopped. Nothing is kept beside the database for the wait.
    void aStoppedWaiterKeepsNobodyWaiting() {
        QVERIFY(QDir().mkpath(path("stopped")));
        const QString company = path("stopped/Ovra.mdb");
        sourceTable("stopped/Ovra.mdb").reset();
        const QString gate = path("stopped.go");
        std::vector<std::unique_ptr<QProcess>> programs;
        for (const char* name : {"stopped", "going on"}) {
            auto program = std::make_unique<QProcess>();
            program->start(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/ovra-test-inserter"),
                           {company, QStringLiteral("1"), QLatin1String(name), gate,
                            QStringLiteral("program")});
            programs.push_back(std::move(program));
        }
        const std::chrono::seconds bound(120);
        const QString notReady = test::waitUntilReady(programs, bound);
        QVERIFY2(notReady.isEmpty(), qPrintable(notReady));
        auto holder = Database::open(company);
        holder->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        QVERIFY(QFile(gate).open(QIODevice::WriteOnly));

        // Once it says it saves, it waits: each try after a sleep of a few milliseconds.
        QProcess& stopped = *programs.front();
        const QDeadlineTimer deadline(bound);
        while (!stopped.canReadLine() && stopped.waitForReadyRead(int(deadline.remainingTime()))) {
        }
        QCOMPARE(stopped.readLine().trimmed(), QByteArray("saving"));
        const qint64 pid = stopped.processId();
        const qint64 sleeps = voluntarySwitches(pid) + 50;
        while (voluntarySwitches(pid) < sleeps && !deadline.hasExpired()) {
            QThread::msleep(5);
        }
        QVERIFY(voluntarySwitches(pid) >= sleeps);
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        holder->exec(QStringLiteral("ROLLBACK"));

        std::vector<std::unique_ptr<QProcess>> goingOn;
        goingOn.push_back(std::move(programs.back()));
        programs.pop_back();
        const QString problems = test::finishAll(goingOn, bound);
        ::kill(pid_t(pid), SIGCONT);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        const QString stoppedProblems = test::finishAll(programs, bound);
        QVERIFY2(stoppedProblems.isEmpty(), qPrintable(stoppedProblems));
        QCOMPARE(holder->scalar(QStringLiteral("SELECT count(*) FROM Source")).toInt(), 2);
        QVERIFY(!QFile::exists(company + QStringLiteral("-turns")));
    }
};

OVRA_TEST(DatabaseTest)
#include "DatabaseTest.moc"
