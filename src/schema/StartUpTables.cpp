#include "schema/StartUpTables.h"

#include "platform/Database.h"
#include "schema/DataModel.h"
#include "schema/SchemaCheck.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::schema {

namespace {

// The holder tables as the model makes them.
std::vector<TableDefinition> holderTables() {
    return {companyTable(kRecordLockHolderTable), upgradeClaimTable()};
}

bool isComplete(Database& db, Layout layout) {
    for (const TableDefinition& table : holderTables()) {
        if (isHolderTableOfEarlierShape(db, table)) {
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
    for (const TableDefinition& table : holderTables()) {
        // They hold no company data, only which program holds a lock or the upgrade: rebuilt with
        // every row, they take the model's NOT NULL, collation and last column.
        if (isHolderTableOfEarlierShape(db, table)) {
            rebuildTable(db, table);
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
