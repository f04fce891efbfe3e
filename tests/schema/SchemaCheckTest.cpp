/*
 * Tests the schema check, which compares a database file's objects with the data model of a
 * layout. Its findings list what differs, with a foreign list naming each object it does not
 * expect. The cases cover the files the program makes, the start-up completion of its own tables,
 * and the zip code file. They also cover names and SQL that differ only in quoting or only under
 * Unicode case folding, the mend of a file, and the text for a long list. Each test builds its
 * file afresh in dir_, first removing whatever an earlier row left under the same name.
 */
#include "schema/SchemaCheck.h"

#include "DataFolderFixture.h"
#include "HostileDatabases.h"
#include "OldDatabaseFixtures.h"
#include "TestRegistry.h"
#include "platform/Database.h"
#include "schema/DataModel.h"
#include "schema/StartUpTables.h"
#include "schema/ZipCodeDatabase.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ovra;
using ovra::schema::Layout;

// Lets Layout serve as a column type of the data-driven tests.
Q_DECLARE_METATYPE(ovra::schema::Layout)

namespace {

// Counts the triggers and views in the main schema.
int triggersAndViews(Database& db) {
    return db
        .scalar(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')"))
        .toInt();
}

} // namespace

class SchemaCheckTest : public QObject {
    Q_OBJECT
private slots:
    // Every file the program makes passes the check of its layout and holds no trigger or view.
    void theProgramsOwnFilesPass_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Layout>("layout");
        // The template and the zip code file are checked against layout V60; each "old" row
        // against its earlier layout.
        QTest::newRow("template") << "template" << Layout::V60;
        QTest::newRow("zip codes") << "zip codes" << Layout::V60;
        for (const Layout layout :
             {Layout::V30, Layout::V31, Layout::V40, Layout::V50, Layout::V51}) {
            QTest::newRow(qPrintable(schema::layoutName(layout))) << "old" << layout;
        }
    }
    void theProgramsOwnFilesPass() {
        QFETCH(QString, file);
        QFETCH(Layout, layout);
        const QString path = dir_.filePath(QStringLiteral("own.db"));
        // Removes the previous row's file, since every row writes own.db.
        QFile::remove(path);
        if (file == QLatin1String("template")) {
            test::copyFileOrThrow(test::DataFolderFixture::freshTemplatePath(), path);
        } else if (file == QLatin1String("zip codes")) {
            schema::createZipCodeDatabase(QStringLiteral(OVRA_ZIP_SOURCE), path);
        } else {
            test::createOldCompanyDatabase(path, layout);
        }
        auto db = Database::open(path);
        // The zip code file has its own check; every other file is checked as a company of the
        // row's layout.
        const schema::SchemaFindings findings = file == QLatin1String("zip codes")
                                                    ? schema::zipCodeSchemaFindings(*db)
                                                    : schema::companySchemaFindings(*db, layout);
        // On failure, the message is the findings' text, starting with "It".
        QVERIFY2(findings.isEmpty(), qPrintable(schema::schemaFindingsText(findings, "It")));
        QCOMPARE(triggersAndViews(*db), 0);
    }

    // The tables the program keeps for itself come to the data model's shape at start; the holder
    // tables of the previous shape and a missing table are no finding before that.
    void theStartUpCompletesTheProgramsOwnTables_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("change");
        // Each earlier-shape case runs both with and without the PidNamespace column.
        for (const bool withPidNamespace : {false, true}) {
            const QString form = withPidNamespace ? QStringLiteral(" with PidNamespace")
                                                  : QStringLiteral(" without PidNamespace");
            // At V60 the current holder table is dropped and remade in the earlier shape; the V51
            // rows run only the earlier table's SQL on an old company file.
            QTest::newRow(qPrintable("earlier lock holders" + form))
                << Layout::V60
                << "DROP TABLE RecordLockHolder; " +
                       test::earlierLockHolderTableSql(withPidNamespace);
            QTest::newRow(qPrintable("earlier lock holders at 5.1" + form))
                << Layout::V51 << test::earlierLockHolderTableSql(withPidNamespace);
            QTest::newRow(qPrintable("earlier upgrade claim" + form))
                << Layout::V51 << test::earlierUpgradeClaimTableSql(withPidNamespace);
            QTest::newRow(qPrintable("earlier upgrade claim at 6.0" + form))
                << Layout::V60 << test::earlierUpgradeClaimTableSql(withPidNamespace);
        }
        QTest::newRow("no lock holders") << Layout::V60 << "DROP TABLE RecordLockHolder";
        QTest::newRow("no card key check") << Layout::V60 << "DROP TABLE CardKeyCheck";
    }
    void theStartUpCompletesTheProgramsOwnTables() {
        QFETCH(Layout, layout);
        QFETCH(QString, change);
        const QString path = dir_.filePath(QStringLiteral("company.db"));
        QFile::remove(path);
        // V60 rows start from the template, the others from an old company file of their layout.
        if (layout == Layout::V60) {
            test::copyFileOrThrow(test::DataFolderFixture::freshTemplatePath(), path);
        } else {
            test::createOldCompanyDatabase(path, layout);
        }
        auto db = Database::open(path);
        db->execScript(change);
        // The check finds nothing both before and after completeStartUpTables.
        QVERIFY(schema::companySchemaFindings(*db, layout).isEmpty());
        schema::completeStartUpTables(*db, layout);
        QVERIFY(schema::companySchemaFindings(*db, layout).isEmpty());
        // Afterwards, neither holder table is left in the earlier shape, and any that exists has
        // the PidNamespace column.
        for (const schema::TableDefinition& holders :
             {schema::companyTable(schema::kRecordLockHolderTable), schema::upgradeClaimTable()}) {
            QVERIFY(!schema::isHolderTableOfEarlierShape(*db, holders));
            if (db->tableExists(holders.name)) {
                QVERIFY(db->columnNames(holders.name).contains(schema::kPidNamespaceColumn));
            }
        }
        // At V60, every table that start-up adds must exist.
        if (layout == Layout::V60) {
            for (const QString& table : schema::tablesAddedAtStartUp()) {
                QVERIFY2(db->tableExists(table), qPrintable(table));
            }
        }
    }

    // The zip codes are compared as the company is: a column's collation that the engine does not
    // know would fail the look-up of every typed zip.
    void zipCodesAreComparedByStructure_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        // The first row edits the stored SQL through writable_schema to give Zip an unknown
        // collation; the second adds an index the model lacks. Each finding must name the object
        // exactly as given.
        QTest::newRow("unknown collation")
            << "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '[Zip] "
               "TEXT NOT NULL COLLATE NOCASE', '[Zip] TEXT NOT NULL COLLATE Missing') WHERE name "
               "= 'ZipCodes'"
            << "column ZipCodes.Zip collation Missing, not NOCASE";
        QTest::newRow("extra index") << "CREATE INDEX Other ON ZipCodes (city)"
                                     << "index Other on ZipCodes";
    }
    void zipCodesAreComparedByStructure() {
        QFETCH(QString, change);
        QFETCH(QString, named);
        const QString path = dir_.filePath(QStringLiteral("zip.db"));
        QFile::remove(path);
        schema::createZipCodeDatabase(QStringLiteral(OVRA_ZIP_SOURCE), path);
        // The change is written before the file is opened read-only for the check.
        test::runSqlScript(path, change);
        auto db = Database::open(path, Database::OpenMode::ReadOnly);
        const schema::SchemaFindings findings = schema::zipCodeSchemaFindings(*db);
        QVERIFY2(findings.foreign.contains(named), qPrintable(findings.foreign.join(", ")));
    }

    // The check compares as the engine does: a trigger named like a table never hides that
    // table's CHECK, whichever table it is; a name that equals a model name only under Unicode's
    // case folding is another object, so a table named like the planner's statistics that way
    // holds rows and is never offered to be dropped, and a relation to a look-alike of a model
    // table is foreign; what only quotes names or values otherwise, as the engine does when a
    // column is renamed and a tool may, passes (no name given).
    void comparesAsTheEngineDoes_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<bool>("mendable");
        // For each company table, a trigger named after it sits on another table (Security, or
        // ProgramVersion when the table is Security) next to a CHECK on the named table. Both must
        // be found, and the findings must not be only mendable.
        for (const schema::TableDefinition& table : schema::companyTables()) {
            const QString other = table.name == QLatin1String("Security")
                                      ? QStringLiteral("ProgramVersion")
                                      : QStringLiteral("Security");
            QTest::newRow(qPrintable("trigger named " + table.name))
                << test::triggerNamedLikeTableOverCheck(table.name, "6 >= 1", Layout::V60)
                << QStringList{"trigger " + table.name + " on " + other,
                               "CHECK (6 >= 1) on " + table.name}
                << false;
        }
        QTest::newRow("statistics named with a long s")
            << "CREATE TABLE [\u017Fqlite_stat1] (tbl, idx, stat)"
            << QStringList{"table \u017Fqlite_stat1"} << false;
        QTest::newRow("table named with a long s")
            << "CREATE TABLE [Cu\u017Ftomer] ([CustomerNumber] LONG)"
            << QStringList{"table Cu\u017Ftomer"} << false;
        QTest::newRow("column named with a Kelvin sign")
            << test::remadeTable("RecordLock", "\\(\\n", "(\n  [Record\u212Aey] LONG,\n")
            << QStringList{"column RecordLock.Record\u212Aey"} << false;
        // Renaming the column away and back makes the engine rewrite the table's SQL. No finding
        // is expected, and the findings still count as only mendable.
        QTest::newRow("CHECK re-quoted by a column renamed and back")
            << "ALTER TABLE Customer RENAME COLUMN LastName TO LN; ALTER TABLE Customer RENAME "
               "COLUMN LN TO LastName"
            << QStringList{} << true;
        // Only the quoting of a text default changes, so no finding is expected.
        QTest::newRow("text DEFAULT re-quoted")
            << test::remadeTable("Customer", "DEFAULT ''", "default \"\"") << QStringList{} << true;
        QTest::newRow("number DEFAULT in parentheses")
            << test::remadeTable("Customer", "DEFAULT (-?[0-9]+)", "DEFAULT ( \\1 )")
            << QStringList{} << true;
        // The relation's target differs from RecordLock only by a Kelvin sign, so the relation is
        // foreign.
        QTest::newRow("relation to a look-alike")
            << test::remadeTable("RecordLockHolder", "REFERENCES \\[RecordLock\\]",
                                 "REFERENCES [RecordLoc\u212A]")
            << QStringList{"relation from RecordLockHolder.LockNumber to RecordLoc\u212A"} << false;
    }
    void comparesAsTheEngineDoes() {
        QFETCH(QString, change);
        QFETCH(QStringList, named);
        QFETCH(bool, mendable);
        const QString path = dir_.filePath(QStringLiteral("engine.db"));
        QFile::remove(path);
        test::copyFileOrThrow(test::DataFolderFixture::freshTemplatePath(), path);
        // One transaction: the fixture is made in a moment whatever its statements.
        test::runSqlScript(path, "BEGIN; " + change + "; COMMIT");
        // Opened read-only, so the check writes nothing to the file.
        auto db = Database::open(path, Database::OpenMode::ReadOnly);
        const schema::SchemaFindings findings = schema::companySchemaFindings(*db, Layout::V60);
        for (const QString& name : named) {
            QVERIFY2(findings.foreign.contains(name), qPrintable(findings.foreign.join(", ")));
        }
        // The findings are empty exactly when the row names none.
        QCOMPARE(findings.isEmpty(), named.isEmpty());
        QCOMPARE(findings.onlyMendable(), mendable);
    }

    // Once the mend is written, no message says that nothing was.
    void aMendedFileIsNeverSaidToBeUntouched() {
        const QString path = dir_.filePath(QStringLiteral("mended.db"));
        QFile::remove(path);
        test::copyFileOrThrow(test::DataFolderFixture::freshTemplatePath(), path);
        test::runSqlScript(path, "CREATE INDEX Stolen ON Customer (Email)");
        auto db = Database::open(path);
        // Before the mend the text says nothing was written; after the mend it names the mend.
        QCOMPARE(schema::nothingWrittenText(*db), QStringLiteral("Nothing was written to it."));
        // The mend receives the findings that name the extra index Stolen.
        schema::mendSchema(*db, schema::companySchemaFindings(*db, Layout::V60));
        QCOMPARE(schema::nothingWrittenText(*db),
                 QStringLiteral("Nothing was written to it but the mend agreed to (what the "
                                "program does not make dropped, its own indexes made again)."));
    }

    // A file of thousands of objects is named by its first few, each on one short line.
    void aLongListIsCut() {
        schema::SchemaFindings findings;
        // Thirty views: the text names the first twelve and counts the other 18.
        for (int i = 0; i < 30; ++i) {
            findings.foreign << QStringLiteral("view V%1").arg(i);
        }
        QCOMPARE(schema::schemaFindingsText(findings, QStringLiteral("It")),
                 QStringLiteral("It holds objects the program does not make: view V0, view V1, "
                                "view V2, view V3, view V4, view V5, view V6, view V7, view V8, "
                                "view V9, view V10, view V11 and 18 more."));
        const QString path = dir_.filePath(QStringLiteral("names.db"));
        QFile::remove(path);
        auto db = Database::open(path, Database::OpenMode::Create);
        // A view whose name has a line break and 100 x's. The finding shows the break as "?" and
        // cuts the name after 50 x's, adding "...".
        db->exec(QStringLiteral("CREATE VIEW \"line\nbreak%1\" AS SELECT 1")
                     .arg(QString(100, QLatin1Char('x'))));
        // Checked with no layout given; only the view shows up among the foreign objects.
        QCOMPARE(schema::companySchemaFindings(*db, std::nullopt).foreign,
                 QStringList{QStringLiteral("view line?break") + QString(50, QLatin1Char('x')) +
                             QStringLiteral("...")});
    }

private:
    // Made once per test object; every test's files live here and are removed with it.
    QTemporaryDir dir_;
};

OVRA_TEST(SchemaCheckTest)

#include "SchemaCheckTest.moc"
