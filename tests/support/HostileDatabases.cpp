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
#include <sqlite3.h>
#include <stdexcept>

namespace ovra::test {

using schema::Layout;

namespace {

// The statements that make the table again as the model makes it, its CREATE text changed where
// `change` matches (each match replaced by `by`).
QString remade(const QString& table, const QString& change, const QString& by,
               const QString& secondChange = {}, const QString& secondBy = {}) {
    const schema::TableDefinition& definition = schema::companyTable(table);
    QString changed = schema::createTableSql(definition);
    const std::pair<QString, QString> changes[] = {{change, by}, {secondChange, secondBy}};
    for (const auto& [pattern, replacement] : changes) {
        const QString before = changed;
        changed.replace(QRegularExpression(pattern), replacement);
        if (!pattern.isEmpty() && changed == before) {
            throw std::logic_error("the fixture's change does not match the table's text");
        }
    }
    return QStringLiteral("DROP TABLE [%1]; ").arg(table) + changed + QStringLiteral("; ") +
           schema::createIndexSql(definition).join(QStringLiteral("; "));
}

} // namespace

const std::vector<HostileDatabase>& hostileDatabases() {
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
    };
    return all;
}

namespace {

// A lock left on the first customer, as a program that ended while editing it leaves one.
void lockFirstCustomer(Database& db) {
    if (!insertRecordLock(db, 1, QDateTime(QDate(2024, 7, 17), QTime(9, 0)), LockedRecord::Customer,
                          1)) {
        throw std::logic_error("the fixture's customer lock was not taken");
    }
}

void makeDatabaseAt(Layout layout, const QString& path) {
    QFile::remove(path);
    if (layout == Layout::V60) {
        copyFileOrThrow(DataFolderFixture::freshTemplatePath(), path);
    } else {
        createOldCompanyDatabase(path, layout);
    }
}

} // namespace

void runSqlScript(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const std::string reason = error ? error : "unknown";
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK) {
        throw std::runtime_error(reason);
    }
}

void makeHostileDatabase(const HostileDatabase& fixture, const QString& path) {
    makeDatabaseAt(fixture.layout, path);
    runSqlScript(path, fixture.sql);
}

QString earlierLockHolderTableSql(bool withPidNamespace) {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS RecordLockHolder (LockNumber SHORT PRIMARY "
                          "KEY REFERENCES RecordLock (LockNumber) ON UPDATE CASCADE ON DELETE "
                          "CASCADE, HostName TEXT, MachineId TEXT, BootId TEXT, ProcessId LONG, "
                          "ProcessStart LONG%1)")
        .arg(withPidNamespace ? QStringLiteral(", PidNamespace LONG") : QString());
}

QString earlierUpgradeClaimTableSql(bool withPidNamespace) {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS UpgradeClaim (HostName TEXT, MachineId "
                          "TEXT, BootId TEXT, ProcessId LONG, ProcessStart LONG%1)")
        .arg(withPidNamespace ? QStringLiteral(", PidNamespace LONG") : QString());
}

void makeOwnDatabase(OwnDatabase kind, const QString& path) {
    makeDatabaseAt(kind == OwnDatabase::KilledUpgrade ? Layout::V51 : Layout::V60, path);
    auto db = Database::open(path);
    if (kind == OwnDatabase::EarlierHolderTables) {
        lockFirstCustomer(*db);
        db.reset();
        runSqlScript(path, QStringLiteral("ALTER TABLE RecordLockHolder RENAME TO Kept; ") +
                               earlierLockHolderTableSql(false) +
                               QStringLiteral("; INSERT INTO RecordLockHolder SELECT LockNumber, "
                                              "HostName, MachineId, BootId, ProcessId, "
                                              "ProcessStart FROM Kept; DROP TABLE Kept; ") +
                               earlierUpgradeClaimTableSql(true));
    } else if (kind == OwnDatabase::AfterLocksAndClaim) {
        lockFirstCustomer(*db);
        leaveUpgradeClaim(*db, thisProgram());
    } else if (kind == OwnDatabase::KilledUpgrade) {
        // The claim as a program of the previous shape took it, naming a program that has ended.
        db->exec(QStringLiteral("CREATE TABLE UpgradeClaim (HostName TEXT, MachineId TEXT, BootId "
                                "TEXT, ProcessId LONG, ProcessStart LONG)"));
        const ProgramIdentity self = thisProgram();
        db->exec(QStringLiteral("INSERT INTO UpgradeClaim VALUES (?, ?, ?, ?, ?)"),
                 {self.hostName, self.machineId, self.bootId, self.processId, self.startTicks + 1});
    }
}

QString ownDatabaseName(OwnDatabase kind) {
    switch (kind) {
    case OwnDatabase::Template:
        return QStringLiteral("template");
    case OwnDatabase::AfterLocksAndClaim:
        return QStringLiteral("company after locks and an upgrade claim");
    case OwnDatabase::KilledUpgrade:
        return QStringLiteral("killed upgrade's 5.1 file");
    case OwnDatabase::EarlierHolderTables:
        return QStringLiteral("holder tables of earlier builds");
    }
    return {};
}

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
        hash.addData(path.toUtf8());
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(file.readAll());
        }
    }
    return hash.result();
}

} // namespace ovra::test
