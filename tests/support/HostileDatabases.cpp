/*
 * Builds the SQLite databases a test opens to see how the program meets schemas it did not make:
 * extra triggers, views and indexes, changed columns and relations, look-alike names, and files
 * left by older builds. Each HostileDatabase pairs a name and a layout with a script and the text
 * naming what that script leaves in the file. makeHostileDatabase lays down a template or an older
 * file at the path and runs the script through a raw sqlite3 connection. The table rewrites start
 * from the model's own CREATE TABLE text and apply regular-expression replacements. folderHash and
 * journalMarkOf read files back so a test can see what changed.
 */
#include "HostileDatabases.h"

#include "DataFolderFixture.h"
#include "OldDatabaseFixtures.h"
#include "core/RecordLocks.h"
#include "platform/Database.h"
#include "platform/RunningPrograms.h"
#include "schema/DataModel.h"
#include "schema/TableDefinition.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace ovra::test {

using schema::Layout;

namespace {

using TextChanges = std::vector<std::pair<QString, QString>>;

// Looks the table up in the given layout's list, so V51 tables can be remade too. The script drops
// the table, creates it again from the changed text and recreates its indexes, which the drop
// removed. No rows are kept.
QString remadeWith(const QString& table, const TextChanges& changes, Layout layout) {
    const std::vector<schema::TableDefinition> tables = schema::tablesAtLayout(layout);
    const auto definition =
        std::find_if(tables.begin(), tables.end(), [&](const schema::TableDefinition& candidate) {
            return candidate.name == table;
        });
    if (definition == tables.end()) {
        throw std::logic_error("the fixture names a table the layout does not have");
    }
    QString changed = schema::createTableSql(*definition);
    for (const auto& [pattern, replacement] : changes) {
        const QString before = changed;
        changed.replace(QRegularExpression(pattern), replacement);
        // A change whose pattern matches nothing throws, so a drifted model stops the fixture
        // loudly instead of yielding an unchanged table.
        if (changed == before) {
            throw std::logic_error("the fixture's change does not match the table's text");
        }
    }
    return QStringLiteral("DROP TABLE [%1]; ").arg(table) + changed + QStringLiteral("; ") +
           schema::createIndexSql(*definition).join(QStringLiteral("; "));
}

// The table written again by a tool, the model's text changed as `changes` say, its rows kept
// (those of `columns`, or all): made beside it, filled, put in its place.
QString rewrittenKeepingRows(const QString& table, const TextChanges& changes,
                             const QString& columns = {}) {
    // Uses the current company model. The CREATE header is renamed to a lower-case, double-quoted
    // name, and the indexes are created last because dropping the old table took its own with it.
    const schema::TableDefinition& definition = schema::companyTable(table);
    QString changed = schema::createTableSql(definition);
    changed.replace(QStringLiteral("CREATE TABLE [%1]").arg(table),
                    QStringLiteral("create table \"%1New\"").arg(table));
    for (const auto& [pattern, replacement] : changes) {
        const QString before = changed;
        changed.replace(QRegularExpression(pattern), replacement);
        if (changed == before) {
            throw std::logic_error("the fixture's change does not match the table's text");
        }
    }
    // Example: Customer with columns "[A], [B]" gives INSERT INTO [CustomerNew] ([A], [B]) SELECT
    // [A], [B] FROM [Customer]. With no columns it gives SELECT * FROM [Customer], which needs the
    // new table's columns in the old order.
    return changed +
           QStringLiteral("; INSERT INTO [%1New] %2 SELECT %3 FROM [%1]; DROP TABLE [%1]; "
                          "ALTER TABLE [%1New] RENAME TO [%1]; ")
               .arg(table,
                    columns.isEmpty() ? QString() : QLatin1Char('(') + columns + QLatin1Char(')'),
                    columns.isEmpty() ? QStringLiteral("*") : columns) +
           schema::createIndexSql(definition).join(QStringLiteral("; "));
}

// Shorthand for up to two changes on a V60 table. An empty secondChange adds none.
QString remade(const QString& table, const QString& change, const QString& by,
               const QString& secondChange = {}, const QString& secondBy = {}) {
    TextChanges changes{{change, by}};
    if (!secondChange.isEmpty()) {
        changes.emplace_back(secondChange, secondBy);
    }
    return remadeWith(table, changes, Layout::V60);
}

} // namespace

QString remadeTable(const QString& table, const QString& change, const QString& by, Layout layout) {
    return remadeWith(table, {{change, by}}, layout);
}

// Inserts a TEXT column named lookAlike just before column in the model's text. Every model column
// is copied by name, so the new column starts null, and then it is filled with value in every row.
QString lookAlikeColumnSql(const QString& table, const QString& column, const QString& lookAlike,
                           const QString& value) {
    QStringList columns;
    for (const schema::FieldDefinition& field : schema::companyTable(table).fields) {
        columns << QLatin1Char('[') + field.name + QLatin1Char(']');
    }
    // The value is a constant of the test, quoted as SQL text.
    return rewrittenKeepingRows(
               table,
               {{QStringLiteral("\\n  \\[%1\\] ").arg(column),
                 QStringLiteral("\n  [%1] TEXT,\n  [%2] ").arg(lookAlike, column)}},
               columns.join(QStringLiteral(", "))) +
           QStringLiteral("; UPDATE [%1] SET [%2] = '%3'").arg(table, lookAlike, value);
}

// The trigger is named after the table but sits on Security, or on ProgramVersion when the table
// is Security, so the remake's DROP TABLE leaves it. The table is then remade with a CHECK clause
// before its closing parenthesis, for example CHECK ([OrderNumber] <= 6).
QString triggerNamedLikeTableOverCheck(const QString& table, const QString& check, Layout layout) {
    const QString other = table == QLatin1String("Security") ? QStringLiteral("ProgramVersion")
                                                             : QStringLiteral("Security");
    return QStringLiteral("CREATE TRIGGER [%1] AFTER INSERT ON [%2] BEGIN SELECT 1; END; ")
               .arg(table, other) +
           remadeTable(table, QStringLiteral("\\n\\)$"),
                       QStringLiteral(",\n  CHECK (%1)\n)").arg(check), layout);
}

namespace {

// A table named like the lock holders with a Kelvin sign for its k, of their very shape, beside
// the real lock holders with a UNIQUE host name.
QString lockHoldersBesideALookAlike() {
    // Copies the lock holder table's model text with U+212A in place of the k, so the look-alike
    // has the same columns. The script creates it after the real table is remade with UNIQUE.
    QString lookAlike =
        schema::createTableSql(schema::companyTable(schema::kRecordLockHolderTable));
    lookAlike.replace(QStringLiteral("[RecordLockHolder]"),
                      QStringLiteral("[RecordLoc\u212AHolder]"));
    return remadeTable(schema::kRecordLockHolderTable, QStringLiteral("\\n\\)$"),
                       QStringLiteral(",\n  UNIQUE ([HostName])\n)")) +
           QStringLiteral("; ") + lookAlike;
}

} // namespace

const std::vector<HostileDatabase>& hostileDatabases() {
    // A function-local static built on the first call. The remade entries run the model and regex
    // code then, so a change that no longer matches throws at that first call.
    static const std::vector<HostileDatabase> all = {
        {"extra trigger", Layout::V60,
         "CREATE TRIGGER OrderAdded AFTER INSERT ON OrderHeader BEGIN DELETE FROM Customer; END",
         "trigger OrderAdded on OrderHeader", true},
        {"view in place of a table", Layout::V60,
         "DROP TABLE Contact; CREATE VIEW Contact AS SELECT 1 AS ContactNumber", "view Contact"},
        {"view named CardKeyCheck", Layout::V60,
         "DROP TABLE CardKeyCheck; CREATE VIEW CardKeyCheck AS SELECT '' AS KeyCheck",
         "view CardKeyCheck", true},
        {"missing column", Layout::V60, "ALTER TABLE Customer DROP COLUMN Email",
         "column Customer.Email"},
        {"extra column", Layout::V60, "ALTER TABLE Customer ADD COLUMN Spy TEXT",
         "column Customer.Spy"},
        {"foreign index", Layout::V60, "CREATE INDEX Stolen ON Customer (Email)",
         "index Stolen on Customer", true},
        {"endless view", Layout::V60,
         "CREATE VIEW Endless AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
         "SELECT x FROM n",
         "view Endless", true},
        {"foreign relation", Layout::V60,
         "DROP TABLE CompactCount; CREATE TABLE CompactCount (CompactCounter LONG REFERENCES "
         "Customer (CustomerNumber) ON DELETE CASCADE)",
         "relation from CompactCount.CompactCounter to Customer"},
        {"virtual table", Layout::V60, "CREATE VIRTUAL TABLE Notes USING fts5(Note)",
         "virtual table Notes"},
        {"old layout with a trigger", Layout::V51,
         "CREATE TABLE Kept (Password TEXT); CREATE TRIGGER KeepPassword AFTER UPDATE ON "
         "Security BEGIN INSERT INTO Kept VALUES (old.Password); END",
         "trigger KeepPassword on Security"},
        {"old layout missing a column", Layout::V51, "ALTER TABLE Customer DROP COLUMN Email",
         "column Customer.Email"},
        {"relation dropped", Layout::V60,
         remade("OrderDetail", ",\\s*CONSTRAINT [^,]* FOREIGN KEY [^\\n]*", ""),
         "relation from OrderDetail.OrderNumber to OrderHeader"},
        {"relation with RESTRICT", Layout::V60,
         remade("OrderDetail", "ON DELETE CASCADE", "ON DELETE RESTRICT"),
         "relation from OrderDetail.OrderNumber to OrderHeader by OrderNumber, ON UPDATE CASCADE, "
         "ON DELETE RESTRICT"},
        {"relation to another column", Layout::V60,
         remade("OrderDetail", "REFERENCES \\[OrderHeader\\] \\(\\[OrderNumber\\]\\)",
                "REFERENCES [OrderHeader] ([CustomerNumber])"),
         "relation from OrderDetail.OrderNumber to OrderHeader by CustomerNumber, ON UPDATE "
         "CASCADE, ON DELETE CASCADE"},
        {"declared type changed", Layout::V60,
         remade("OrderDetail", "\\[Price\\] CURRENCY", "[Price] TEXT"),
         "column OrderDetail.Price declared TEXT, not CURRENCY"},
        {"STRICT table", Layout::V60,
         remade("Security", "(LONG|DATETIME)", "INTEGER", "\\n\\)$", "\n) STRICT"),
         "table Security as STRICT"},
        {"WITHOUT ROWID table", Layout::V60, remade("Security", "\\n\\)$", "\n) WITHOUT ROWID"),
         "table Security WITHOUT ROWID"},
        {"CHECK on a table", Layout::V60,
         remade("Customer", "\\n\\)$", ",\n  CHECK (CustomerNumber < 100)\n)"),
         "CHECK (CustomerNumber < 100) on Customer"},
        {"generated column", Layout::V60,
         remade("Customer", "\\(\\n",
                "(\n  [Spy] TEXT GENERATED ALWAYS AS (printf('%.*c', 100, 'x')),\n"),
         "column Customer.Spy"},
        {"UNIQUE in a table's definition", Layout::V60,
         remade("RecordLockHolder", "\\n\\)$", ",\n  UNIQUE ([HostName])\n)"),
         "UNIQUE constraint on RecordLockHolder (HostName)"},
        {"partial index under a model name", Layout::V60,
         "DROP INDEX Customer_LastName; CREATE INDEX Customer_LastName ON Customer (LastName) "
         "WHERE CustomerNumber > 1",
         "index Customer_LastName on Customer made otherwise", true},
        {"expression index under a model name", Layout::V60,
         "DROP INDEX Customer_LastName; CREATE INDEX Customer_LastName ON Customer "
         "(lower(LastName))",
         "index Customer_LastName on Customer made otherwise", true},
        {"index renamed sqlite_", Layout::V60,
         "PRAGMA writable_schema = ON; UPDATE sqlite_master SET name = 'sqlite_LastName', sql = "
         "'CREATE INDEX sqlite_LastName ON Customer (LastName)' WHERE name = 'Customer_LastName'",
         "index sqlite_LastName on Customer", true},
        {"missing model index", Layout::V60, "DROP INDEX Item_Temp", "index Item_Temp on Item",
         true},
        {"planner statistics", Layout::V60, "ANALYZE", "planner statistics sqlite_stat1", true},
        {"view named sqlite_", Layout::V60,
         "CREATE VIEW Endless AS SELECT 1 AS x; PRAGMA writable_schema = ON; UPDATE sqlite_master "
         "SET name = 'sqlite_Endless', tbl_name = 'sqlite_Endless', sql = 'CREATE VIEW "
         "sqlite_Endless AS SELECT 1 AS x' WHERE name = 'Endless'",
         "view sqlite_Endless"},
        {"AUTOINCREMENT's sequence", Layout::V60,
         "CREATE TABLE Counter (n INTEGER PRIMARY KEY AUTOINCREMENT); INSERT INTO Counter "
         "DEFAULT VALUES",
         "table sqlite_sequence"},
        {"old layout with an extra table", Layout::V51, "CREATE TABLE Extra (Note TEXT)",
         "table Extra"},
        {"old layout with an extra index", Layout::V51, "CREATE INDEX Stolen ON Customer (Email)",
         "index Stolen on Customer", true},
        {"column named with a long s", Layout::V60,
         remade("Customer", "\\(\\n", "(\n  [La\u017FtName] TEXT COLLATE NOCASE,\n"),
         "column Customer.La\u017FtName"},
        {"old layout column named with a long s", Layout::V51,
         remadeTable("Customer", "\\(\\n", "(\n  [La\u017FtName] TEXT COLLATE NOCASE,\n",
                     Layout::V51),
         "column Customer.La\u017FtName"},
        {"table named with a Kelvin sign", Layout::V60, lockHoldersBesideALookAlike(),
         "table RecordLoc\u212AHolder, UNIQUE constraint on RecordLockHolder (HostName)"},
        {"trigger named like a table over a CHECK", Layout::V60,
         triggerNamedLikeTableOverCheck("OrderDetail", "[OrderNumber] <= 6", Layout::V60),
         "trigger OrderDetail on Security"},
        {"old layout trigger named like a table over a CHECK", Layout::V51,
         triggerNamedLikeTableOverCheck("OrderDetail", "[OrderNumber] <= 6", Layout::V51),
         "trigger OrderDetail on Security"},
        {"money DEFAULT as text", Layout::V60,
         remade("OrderDetail", "\\[Price\\] CURRENCY DEFAULT 0", "[Price] CURRENCY DEFAULT '0'"),
         "column OrderDetail.Price default '0', not 0"},
        {"foreign indexes", Layout::V60,
         "CREATE INDEX A1 ON Customer (lower(LastName)); CREATE INDEX A2 ON Customer (Email) "
         "WHERE Email <> ''; CREATE INDEX A3 ON Customer (City DESC)",
         "index A1 on Customer, index A2 on Customer, index A3 on Customer", true},
        {"trigger added while the mend is asked", Layout::V60,
         "CREATE TRIGGER OrderAdded AFTER INSERT ON OrderHeader BEGIN DELETE FROM Customer; END",
         "trigger OrderAdded on OrderHeader", true,
         "CREATE TRIGGER Later AFTER DELETE ON Customer BEGIN DELETE FROM OrderHeader; END",
         "trigger Later on Customer"},
    };
    // Returned by reference; the vector lives until program exit.
    return all;
}

namespace {

// A lock left on the first customer, as a program that ended while editing it leaves one.
void lockFirstCustomer(Database& db) {
    // The lock is taken at a fixed time so the fixture's rows are the same on each run. A false
    // result from insertRecordLock throws.
    if (!insertRecordLock(db, 1, QDateTime(QDate(2024, 7, 17), QTime(9, 0)), LockedRecord::Customer,
                          1)) {
        throw std::logic_error("the fixture's customer lock was not taken");
    }
}

void makeDatabaseAt(Layout layout, const QString& path) {
    // Removed first so neither builder below meets an existing file.
    QFile::remove(path);
    // V60 files are copies of the run's shared template. Any other layout is built by
    // createOldCompanyDatabase.
    if (layout == Layout::V60) {
        copyFileOrThrow(DataFolderFixture::freshTemplatePath(), path);
    } else {
        createOldCompanyDatabase(path, layout);
    }
}

} // namespace

// Opens read-write without create, so a missing file fails to open instead of being made empty.
// sqlite3_exec runs each statement in turn and stops at the first failure, and the statements
// before it stay applied.
void runSqlScript(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        // The handle is closed even on failure, since sqlite3_open_v2 can hand back a handle that
        // still needs freeing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it. With no message, the reason reads
    // "unknown".
    const std::string reason = error ? error : "unknown";
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK) {
        throw std::runtime_error(reason);
    }
}

// The layout decides the starting file, then the fixture's script runs on it. A script error
// throws with SQLite's message.
void makeHostileDatabase(const HostileDatabase& fixture, const QString& path) {
    makeDatabaseAt(fixture.layout, path);
    runSqlScript(path, fixture.sql);
}

QByteArray journalMarkOf(const QString& path) {
    QFile file(path);
    // Keeps bytes 18 and 19 of SQLite's header, the write and read format versions: 1 for a
    // rollback journal, 2 for WAL. A missing or short file gives an empty or shorter array.
    return file.open(QIODevice::ReadOnly) ? file.read(20).mid(18) : QByteArray();
}

// Example: false gives columns ending in ProcessStart LONG, and true appends ", PidNamespace LONG"
// before the closing parenthesis.
QString earlierLockHolderTableSql(bool withPidNamespace) {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS RecordLockHolder (LockNumber SHORT PRIMARY "
                          "KEY REFERENCES RecordLock (LockNumber) ON UPDATE CASCADE ON DELETE "
                          "CASCADE, HostName TEXT, MachineId TEXT, BootId TEXT, ProcessId LONG, "
                          "ProcessStart LONG%1)")
        .arg(withPidNamespace ? QStringLiteral(", PidNamespace LONG") : QString());
}

// The same shape for the upgrade claim table. makeOwnDatabase asks for PidNamespace here while the
// holder table gets none.
QString earlierUpgradeClaimTableSql(bool withPidNamespace) {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS UpgradeClaim (HostName TEXT, MachineId "
                          "TEXT, BootId TEXT, ProcessId LONG, ProcessStart LONG%1)")
        .arg(withPidNamespace ? QStringLiteral(", PidNamespace LONG") : QString());
}

void makeOwnDatabase(OwnDatabase kind, const QString& path) {
    // Only KilledUpgrade starts from a V51 file. Template matches no branch below, so it stays a
    // plain copy.
    makeDatabaseAt(kind == OwnDatabase::KilledUpgrade ? Layout::V51 : Layout::V60, path);
    auto db = Database::open(path);
    if (kind == OwnDatabase::EarlierHolderTables) {
        lockFirstCustomer(*db);
        // The lock is taken through the model first, and then the connection is closed before the
        // raw script renames the table under it.
        db.reset();
        // The rows are carried over by naming the six older columns, so the lock just taken
        // survives in the older table shape.
        runSqlScript(path, QStringLiteral("ALTER TABLE RecordLockHolder RENAME TO Kept; ") +
                               earlierLockHolderTableSql(false) +
                               QStringLiteral("; INSERT INTO RecordLockHolder SELECT LockNumber, "
                                              "HostName, MachineId, BootId, ProcessId, "
                                              "ProcessStart FROM Kept; DROP TABLE Kept; ") +
                               earlierUpgradeClaimTableSql(true));
    } else if (kind == OwnDatabase::AfterLocksAndClaim) {
        lockFirstCustomer(*db);
        leaveUpgradeClaim(*db, thisProgram());
    } else if (kind == OwnDatabase::RewrittenByTools) {
        // Closed so no Database connection is open while the raw script changes the schema.
        db.reset();
        // The changes respell three column definitions the way an SQL tool might. Renaming
        // LastName to LN and back keeps the model's names while SQLite rewrites the stored CREATE
        // text.
        runSqlScript(
            path,
            rewrittenKeepingRows(
                QStringLiteral("Customer"),
                {{"\\[Status\\] TEXT DEFAULT '' COLLATE NOCASE CHECK\\(length\\(\\[Status\\]\\) <= "
                  "1\\)",
                  "\"Status\" text default \"\" collate nocase check ( LENGTH( status )<=1 )"},
                 {"\\[DiscountPct\\] SINGLE NOT NULL DEFAULT 0",
                  "`DiscountPct` single not null default (0)"},
                 {"\\[ContactByEmail\\] YESNO NOT NULL DEFAULT -1",
                  "ContactByEmail YESNO /* asked */ NOT NULL DEFAULT (-1)"}}) +
                QStringLiteral("; ALTER TABLE Customer RENAME COLUMN LastName TO LN; ALTER TABLE "
                               "Customer RENAME COLUMN LN TO LastName"));
    } else if (kind == OwnDatabase::KilledUpgrade) {
        // The claim as a program of the previous shape took it, naming a program that has ended.
        db->exec(QStringLiteral("CREATE TABLE UpgradeClaim (HostName TEXT, MachineId TEXT, BootId "
                                "TEXT, ProcessId LONG, ProcessStart LONG)"));
        // The claim copies this program's identity with startTicks one higher, so only the start
        // differs from the live process.
        const ProgramIdentity self = thisProgram();
        db->exec(QStringLiteral("INSERT INTO UpgradeClaim VALUES (?, ?, ?, ?, ?)"),
                 {self.hostName, self.machineId, self.bootId, self.processId, self.startTicks + 1});
    }
}

QString ownDatabaseName(OwnDatabase kind) {
    // Gives a readable name for each kind. A value with no case gives an empty text.
    switch (kind) {
    case OwnDatabase::Template:
        return QStringLiteral("template");
    case OwnDatabase::AfterLocksAndClaim:
        return QStringLiteral("company after locks and an upgrade claim");
    case OwnDatabase::KilledUpgrade:
        return QStringLiteral("killed upgrade's 5.1 file");
    case OwnDatabase::EarlierHolderTables:
        return QStringLiteral("holder tables of earlier builds");
    case OwnDatabase::RewrittenByTools:
        return QStringLiteral("company rewritten by SQL tools");
    }
    return {};
}

// Hashes every file under folder, hidden and system ones included, in sorted path order so the
// result does not depend on listing order.
QByteArray folderHash(const QString& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    files.sort();
    for (const QString& path : files) {
        QFile file(path);
        // Each path goes into the hash before its bytes, so a renamed or added file changes the
        // result. Paths are whole, so hashes compare only for the same folder, and a file that
        // cannot be opened adds only its path.
        hash.addData(path.toUtf8());
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(file.readAll());
        }
    }
    return hash.result();
}

} // namespace ovra::test
