/*
 * Checks the text that databaseErrorText makes from a DatabaseError and what reportDatabaseError
 * does with it. Each data row holds a Refusal that provokes a real refusal from the engine in a
 * fresh file under the temporary folder. The text must be three lines: a plain sentence, a blank
 * line, and the engine's own message. Two further tests cover a file removed under an open
 * connection, which must show one message and then throw ProgramEnded, and a write lock held by
 * another connection, which must give the busy sentence.
 */
#include "platform/DatabaseErrorReport.h"

#include "ScriptedMessages.h"
#include "TestRegistry.h"
#include "platform/Database.h"
#include "platform/ProgramEnded.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

using namespace ovra;

namespace {

// Makes the engine refuse a statement the way a user's machine can; returns the refusal.
using Refusal = std::function<DatabaseError(const QString& folder)>;

// Creates the file and its Source table; callers that want only the file reset the returned
// connection to close it.
std::unique_ptr<Database> sourceTable(const QString& path) {
    auto db = Database::open(path, Database::OpenMode::Create);
    db->execScript(QStringLiteral("CREATE TABLE Source (SourceNumber LONG PRIMARY KEY, "
                                  "Description TEXT COLLATE NOCASE)"));
    return db;
}

// Returns the DatabaseError the statement throws. When the statement is accepted, it returns a
// made-up error whose text matches no expected line, so the test fails on a comparison instead of
// an uncaught result.
DatabaseError refusalOf(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const DatabaseError& error) {
        return error;
    }
    return DatabaseError(QStringLiteral("(none)"), QStringLiteral("the statement was accepted"));
}

const QString kInsert =
    QStringLiteral("INSERT INTO Source (SourceNumber, Description) VALUES (?, ?)");

} // namespace

// Lets a Refusal be stored in a QTest data column.
Q_DECLARE_METATYPE(Refusal)

class DatabaseErrorReportTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void tellsWhatFailedInPlainWordsThenTheEnginesReason_data() {
        QTest::addColumn<Refusal>("refuse");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("engine");
        QTest::newRow("read-only file") << Refusal([](const QString& folder) {
            const QString path = folder + QStringLiteral("/readonly.db");
            // The creating connection is closed first, so the same file is opened again read-only.
            sourceTable(path).reset();
            auto db = Database::open(path, Database::OpenMode::ReadOnly);
            return refusalOf([&] { db->exec(kInsert, {1, QStringLiteral("a")}); });
        }) << "The database cannot be changed: the file or its folder is read-only."
                                        << "readonly database";
        QTest::newRow("full disk") << Refusal([](const QString& folder) {
            auto db = sourceTable(folder + QStringLiteral("/full.db"));
            // The page limit is set to the current page count, so any new page is refused. The
            // 100000-character text needs new pages and meets the same refusal a full disk gives.
            const qint64 pages = db->scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
            db->query(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
            return refusalOf([&] { db->exec(kInsert, {1, QString(100000, QLatin1Char('x'))}); });
        }) << "The database cannot be changed: the disk is full."
                                   << "full";
        const QString moved = QStringLiteral(
            "The database file was deleted or replaced while the program was running: what was "
            "not yet saved cannot be saved, and the program ends. Start it again to open the "
            "database the data folder holds now.");
        QTest::newRow("file deleted") << Refusal([](const QString& folder) {
            const QString path = folder + QStringLiteral("/deleted.db");
            auto db = sourceTable(path);
            // The connection keeps the removed file open; its next write is refused with a message
            // that names the file.
            QFile::remove(path);
            return refusalOf([&] { db->exec(kInsert, {1, QStringLiteral("a")}); });
        }) << moved << "deleted.db";
        QTest::newRow("file replaced") << Refusal([](const QString& folder) {
            const QString path = folder + QStringLiteral("/replaced.db");
            auto db = sourceTable(path);
            sourceTable(folder + QStringLiteral("/other.db")).reset();
            // A second database is renamed over the path, so the open connection's file is no
            // longer the one at that path.
            std::rename(QFile::encodeName(folder + QStringLiteral("/other.db")).constData(),
                        QFile::encodeName(path).constData());
            return refusalOf([&] { db->exec(kInsert, {1, QStringLiteral("a")}); });
        }) << moved << "replaced.db";
        QTest::newRow("missing table") << Refusal([](const QString& folder) {
            auto db = sourceTable(folder + QStringLiteral("/missing.db"));
            // The engine refuses the statement while preparing it, since Security does not exist.
            return refusalOf([&] { db->query(QStringLiteral("SELECT * FROM Security")); });
        }) << "The database has no table Security."
                                       << "no such table: Security";
    }
    void tellsWhatFailedInPlainWordsThenTheEnginesReason() {
        QFETCH(Refusal, refuse);
        QFETCH(QString, plain);
        QFETCH(QString, engine);
        const DatabaseError error = refuse(dir_.path());
        const QStringList lines = databaseErrorText(error).split(QLatin1Char('\n'));
        // Exactly three lines: another line would mean the text carries more than the sentence and
        // the engine's reason.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], plain);
        QCOMPARE(lines[1], QString());
        QVERIFY2(lines[2].contains(engine), qPrintable(lines[2]));
        QCOMPARE(lines[2], error.engineMessage());
        // The engine's own words, without the driver's account of its call ("Unable to fetch
        // row").
        QVERIFY2(!lines[2].contains(QLatin1String("Unable to")), qPrintable(lines[2]));
    }

    // Nothing more can be saved: the user is told once, and the program ends.
    void aFileGoneUnderTheProgramEndsItAfterOneMessage() {
        const QString path = dir_.filePath(QStringLiteral("gone.db"));
        auto db = sourceTable(path);
        QFile::remove(path);
        const DatabaseError error = refusalOf([&] { db->exec(kInsert, {1, QStringLiteral("a")}); });
        // A removed file must be recognised as moved, since reportDatabaseError ends the program
        // only for that kind of error.
        QVERIFY(error.isFileMoved());
        // Records each message shown instead of showing it.
        test::ScriptedMessages messages;
        QVERIFY_THROWS_EXCEPTION(ProgramEnded,
                                 reportDatabaseError(messages, QStringLiteral("Save"), error));
        // Exactly one message comes before ProgramEnded is thrown.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().text, databaseErrorText(error));
    }

    // Another program holding the write lock longer than the wait gives the one busy sentence,
    // not the engine's words, whichever statement met it.
    void aLockHeldElsewhereSaysTheDatabaseIsBusy() {
        const QString path = dir_.filePath(QStringLiteral("busy.db"));
        sourceTable(path).reset();
        auto holder = Database::open(path);
        // The immediate transaction takes the write lock and holds it for as long as held lives.
        Transaction held(*holder, Transaction::Kind::Immediate);
        auto db = Database::open(path);
        // With no busy wait, the second connection is refused at once instead of after a timeout.
        db->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        for (const auto& statement : std::vector<std::function<void()>>{
                 [&] {
                     db->exec(kInsert, {1, QStringLiteral("a")});
                 },
                 [&] { Transaction(*db, Transaction::Kind::Immediate).commit(); }}) {
            const DatabaseError error = refusalOf(statement);
            QVERIFY(error.isBusy());
            QCOMPARE(databaseErrorText(error),
                     QStringLiteral("The database is busy in another program. Try again in a "
                                    "moment."));
        }
    }
};

OVRA_TEST(DatabaseErrorReportTest)
#include "DatabaseErrorReportTest.moc"
