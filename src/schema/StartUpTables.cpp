#include "schema/StartUpTables.h"

#include "platform/Database.h"
#include "schema/DataModel.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::schema {

namespace {

const QStringList kHolderTables{kRecordLockHolderTable, kUpgradeClaimTable};

bool lacksPidNamespace(Database& db, const QString& table) {
    return db.tableExists(table) &&
           !db.columnNames(table).contains(kPidNamespaceColumn, Qt::CaseInsensitive);
}

bool isComplete(Database& db, Layout layout) {
    for (const QString& table : kHolderTables) {
        if (lacksPidNamespace(db, table)) {
            return false;
        }
    }
    if (layout == Layout::V60) {
        for (const QString& table : tablesAddedAtStartUp()) {
            if (!db.tableExists(table)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void completeStartUpTables(Database& db, Layout layout) {
    if (isComplete(db, layout)) {
        return;
    }
    // Read again under the write lock: another program starting at the same time may have done it.
    Transaction transaction(db, Transaction::Kind::Immediate);
    for (const QString& table : kHolderTables) {
        if (lacksPidNamespace(db, table)) {
            const FieldDefinition* column =
                (table == kUpgradeClaimTable ? upgradeClaimTable() : companyTable(table))
                    .field(kPidNamespaceColumn);
            db.exec(QStringLiteral("ALTER TABLE [%1] ADD COLUMN ").arg(table) +
                    columnDefinitionSql(*column));
        }
    }
    if (layout == Layout::V60) {
        for (const QString& table : tablesAddedAtStartUp()) {
            if (!db.tableExists(table)) {
                createTable(db, companyTable(table));
            }
        }
    }
    transaction.commit();
}

} // namespace ovra::schema
