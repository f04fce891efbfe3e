#include "HostileDatabases.h"

#include "DataFolderFixture.h"
#include "OldDatabaseFixtures.h"
#include "core/ProgramHolders.h"
#include "core/RecordLocks.h"
#include "platform/Database.h"
#include "schema/DataModel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace ovra::test {

using schema::Layout;

const std::vector<HostileDatabase>& hostileDatabases() {
    static const std::vector<HostileDatabase> all = {
        {"extra trigger", Layout::V60,
         "CREATE TRIGGER OrderAdded AFTER INSERT ON OrderHeader BEGIN DELETE FROM Customer; END",
         "trigger OrderAdded on OrderHeader"},
        {"view in place of a table", Layout::V60,
         "DROP TABLE Contact; CREATE VIEW Contact AS SELECT 1 AS ContactNumber", "view Contact"},
        {"view named CardKeyCheck", Layout::V60,
         "DROP TABLE CardKeyCheck; CREATE VIEW CardKeyCheck AS SELECT '' AS KeyCheck",
         "view CardKeyCheck"},
        {"missing column", Layout::V60, "ALTER TABLE Customer DROP COLUMN Email",
         "column Customer.Email"},
        {"extra column", Layout::V60, "ALTER TABLE Customer ADD COLUMN Spy TEXT",
         "column Customer.Spy"},
        {"foreign index", Layout::V60, "CREATE INDEX Stolen ON Customer (Email)",
         "index Stolen on Customer"},
        {"endless view", Layout::V60,
         "CREATE VIEW Endless AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
         "SELECT x FROM n",
         "view Endless"},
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
    };
    return all;
}

namespace {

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
    auto db = Database::open(path);
    char* error = nullptr;
    if (sqlite3_exec(db->engineConnection(), sql.toUtf8().constData(), nullptr, nullptr, &error) !=
        SQLITE_OK) {
        const std::string reason = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error(reason);
    }
}

void makeHostileDatabase(const HostileDatabase& fixture, const QString& path) {
    makeDatabaseAt(fixture.layout, path);
    runSqlScript(path, fixture.sql);
}

void makeOwnDatabase(OwnDatabase kind, const QString& path) {
    makeDatabaseAt(kind == OwnDatabase::KilledUpgrade ? Layout::V51 : Layout::V60, path);
    auto db = Database::open(path);
    if (kind == OwnDatabase::AfterLocksAndClaim) {
        insertRecordLock(*db, 1, QDateTime(QDate(2024, 7, 17), QTime(9, 0)), LockedRecord::Customer,
                         1);
        db->exec(schema::createTableSql(schema::upgradeClaimTable()));
        db->insert(QStringLiteral("UpgradeClaim"), holderFields(thisProgram()));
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
