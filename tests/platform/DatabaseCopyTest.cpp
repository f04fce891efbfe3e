/*
 * Checks writeCheckedCopy. Each case builds, in its own folder, a source file with two tables in
 * the given journal mode, opens it read-only and asks for a copy, with a finishing step run on the
 * copy if one is given. The test then checks that the returned problem text is empty exactly when
 * a copy is expected, and that the folder holds copy.mdb alone or nothing. For a finished copy it
 * also checks the journal mark and whether the step's dropped table stayed dropped.
 */
#include "platform/DatabaseCopy.h"

#include "HostileDatabases.h"
#include "TestRegistry.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ovra;

// Lets CopyMethod be a QTest data column.
Q_DECLARE_METATYPE(ovra::CopyMethod)

class DatabaseCopyTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // A checked copy keeps the company's rollback journal whatever its source keeps, leaves no
    // file of the engine's beside it, and carries what its finishing step changed; a step that
    // fails leaves the target as it was, and nothing beside it.
    void aCopyIsPutInPlaceAsFinishedInTheRollbackJournal_data() {
        QTest::addColumn<QString>("sourceJournal");
        QTest::addColumn<CopyMethod>("method");
        QTest::addColumn<QString>("step"); // SQL run on the copy before it is checked
        QTest::addColumn<bool>("copied");
        QTest::newRow("rollback source, page for page")
            << "DELETE" << CopyMethod::PageForPage << QString() << true;
        QTest::newRow("write-ahead source, page for page")
            << "WAL" << CopyMethod::PageForPage << QString() << true;
        QTest::newRow("write-ahead source, compacted")
            << "WAL" << CopyMethod::Compacted << QString() << true;
        QTest::newRow("a step that drops a table")
            << "WAL" << CopyMethod::PageForPage << "DROP TABLE Claim" << true;
        // Dropping a table that does not exist makes the step fail, so no copy should be left.
        QTest::newRow("a step that fails")
            << "DELETE" << CopyMethod::PageForPage << "DROP TABLE Missing" << false;
    }
    void aCopyIsPutInPlaceAsFinishedInTheRollbackJournal() {
        QFETCH(QString, sourceJournal);
        QFETCH(CopyMethod, method);
        QFETCH(QString, step);
        QFETCH(bool, copied);
        // A folder per data tag keeps one row's leftover files out of another row's listing.
        const QString folder = dir_.filePath(QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString source = folder + QStringLiteral("/source.mdb");
        Database::open(source, Database::OpenMode::Create)
            ->execScript(QStringLiteral("CREATE TABLE T (A LONG); CREATE TABLE Claim (A LONG)"));
        // The creating connection is gone by here, because its temporary is destroyed at the end
        // of the statement above.
        test::runSqlScript(source, QStringLiteral("PRAGMA journal_mode = %1").arg(sourceJournal));
        auto reader = Database::open(source, Database::OpenMode::ReadOnly);

        const QString target = folder + QStringLiteral("/copy.mdb");
        const QString problem = writeCheckedCopy(
            *reader, target, method, {},
            step.isEmpty() ? std::function<void(Database&)>()
                           : [&](Database& copy) { copy.exec(step); });
        reader.reset();

        QCOMPARE(problem.isEmpty(), copied);
        QCOMPARE(QFile::exists(target), copied);
        // copy.mdb* catches any journal or side file of the engine beside the copy, and .* with
        // Hidden catches hidden temporary files.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("copy.mdb*"), QStringLiteral(".*")},
                                        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 copied ? QStringList{QStringLiteral("copy.mdb")} : QStringList());
        if (copied) {
            QCOMPARE(test::journalMarkOf(target), QByteArray("\x01\x01"));
            // Claim survives only when no step ran; the one passing step drops it.
            QCOMPARE(Database::open(target)->tableExists(QStringLiteral("Claim")), step.isEmpty());
        }
    }
};

OVRA_TEST(DatabaseCopyTest)
#include "DatabaseCopyTest.moc"
