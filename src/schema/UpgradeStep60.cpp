#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "schema/UpgradeItemNumbers.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeOptionRows.h"
#include "schema/UpgradePayees.h"
#include "schema/UpgradeSteps.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::schema {

namespace {

void rebuildAtLayout6(Database& db, const QString& table,
                      const std::vector<ColumnFill>& fills = {}) {
    rebuildTable(db, tableAtLayout(table, Layout::V60), fills);
}

void addNumberOptions60(Database& db) {
    addOptionRows(db, OptionTable::Number,
                  optionRange(51, 57) + QList<int>{14, 10, 7, 5, 6, 600, 2, 3, 306, 307, 308} +
                      optionRange(620, 632) + optionRange(58, 61));
}

QString itemNumberNote(const std::vector<ItemNumberChange>& changes) {
    QStringList lines;
    for (const ItemNumberChange& change : changes) {
        if (change.suffixed) {
            lines << QStringLiteral("   \"%1\" is now \"%2\"")
                         .arg(TrimBlanks(change.oldNumber), TrimBlanks(change.newNumber));
        }
    }
    if (lines.isEmpty()) {
        return {};
    }
    return QStringLiteral("These item numbers were the same as another item's and were given a "
                          "suffix:\n") +
           lines.join(QLatin1Char('\n'));
}

QString payeeNote(const QStringList& added) {
    if (added.isEmpty()) {
        return {};
    }
    return QStringLiteral("These payees of expense transactions were not in the payee list and "
                          "were added to it:\n   ") +
           added.join(QStringLiteral("\n   "));
}

// Item numbers become trimmed, right-aligned texts under a unique index. Numbers that only
// differed in blanks, case or beyond the 20th character would collide, so those get a suffix
// instead of stopping the upgrade.
QString rebuildItems(Database& db) {
    std::vector<ItemNumber> items;
    db.forEach(QStringLiteral("SELECT ItemNumber, DisplayItemNumber FROM Item ORDER BY ItemNumber"),
               {}, [&](const QSqlQuery& row) {
                   items.push_back({row.value(0).toLongLong(), row.value(1).toString()});
               });
    const std::vector<ItemNumberChange> changes = paddedItemNumbers(items);
    db.exec(QStringLiteral("CREATE TEMP TABLE UpgradeItemNumbers "
                           "(ItemNumber INTEGER PRIMARY KEY, DisplayItemNumber TEXT NOT NULL)"));
    for (const ItemNumberChange& change : changes) {
        db.exec(QStringLiteral("INSERT INTO temp.UpgradeItemNumbers VALUES (?, ?)"),
                {change.itemNumber, change.newNumber});
    }
    rebuildAtLayout6(db, QStringLiteral("Item"),
                     {{QStringLiteral("DisplayItemNumber"),
                       QStringLiteral("(SELECT n.DisplayItemNumber FROM temp.UpgradeItemNumbers n "
                                      "WHERE n.ItemNumber = [Item].[ItemNumber])")},
                      {QStringLiteral("Taxable"), QStringLiteral("-1")}});
    db.exec(QStringLiteral("DROP TABLE temp.UpgradeItemNumbers"));
    return itemNumberNote(changes);
}

// Every expense transaction must name a payee by number; a payee text that matches no payee
// becomes a payee of its own, so no transaction loses its payee.
QString rebuildTransactions(Database& db) {
    const QStringList added = addMissingPayees(db);
    rebuildAtLayout6(db, QStringLiteral("Transaction"), {payeeNumberFill()});
    return payeeNote(added);
}

} // namespace

// Packing list and receipt options, the account transaction report, sealed card values, record lock
// holders, customer discount and phones, inventory cost, taxable items, padded unique item numbers
// and payees by number.
void ApplyUpgradeStep60(UpgradeStepContext& context) {
    Database& db = context.db;
    addOptionRows(db, OptionTable::String, {205, 50, 51});
    rebuildAtLayout6(db, QStringLiteral("CRReceipt"));
    createTable(db, tableAtLayout(QStringLiteral("CRAccountTran"), Layout::V60));
    createTable(db, tableAtLayout(QStringLiteral("CRAccountTranDetail"), Layout::V60));
    createTable(db, tableAtLayout(QStringLiteral("OrderCard"), Layout::V60));
    createTable(db, tableAtLayout(QStringLiteral("CardKeyCheck"), Layout::V60));
    // A program of the previous layout may have recorded lock holders already.
    const TableDefinition holders = tableAtLayout(QStringLiteral("RecordLockHolder"), Layout::V60);
    if (db.tableExists(holders.name)) {
        rebuildTable(db, holders);
    } else {
        createTable(db, holders);
    }
    rebuildAtLayout6(db, QStringLiteral("Customer"),
                     {{QStringLiteral("DiscountPct"), QStringLiteral("0")},
                      {QStringLiteral("CellPhone"), QStringLiteral("''")},
                      {QStringLiteral("FaxNumber"), QStringLiteral("''")}});
    rebuildAtLayout6(db, QStringLiteral("InventoryTran"),
                     {{QStringLiteral("Cost"), QStringLiteral("0")}});
    rebuildAtLayout6(db, QStringLiteral("CRInventory"));
    rebuildAtLayout6(db, QStringLiteral("CRInventoryDetail"));
    const QString itemNote = rebuildItems(db);
    addNumberOptions60(db);
    const QString payeesNote = rebuildTransactions(db);
    for (const QString& note : {itemNote, payeesNote}) {
        if (!note.isEmpty()) {
            context.notes << note;
        }
    }
}

} // namespace ovra::schema
