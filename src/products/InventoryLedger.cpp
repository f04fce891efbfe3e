/*
 * Keeps each item's on-hand count in step with its inventory transactions. Every public write
 * opens an immediate transaction and reads what it needs inside it. It then writes the transaction
 * row, moves the count by the difference through addToCount, and commits; a throw before the
 * commit leaves nothing saved. adjustTrackedInventory runs the same addToCount inside a caller's
 * transaction, limited to tracked items.
 */
#include "products/InventoryLedger.h"

#include "core/AmountOwners.h"
#include "platform/Quantity.h"
#include "platform/StoredValues.h"

namespace ovra {

namespace {

enum class Items { Any, Tracked };

// Tracked adds TrackInventory <> 0, so an untracked item matches neither the update nor the
// read-back and is reported as missing.
QString itemCondition(Items items) {
    return items == Items::Tracked ? QStringLiteral("ItemNumber = ? AND TrackInventory <> 0")
                                   : QStringLiteral("ItemNumber = ?");
}

// Adds delta to the item's count inside the caller's transaction. The write itself matches only a
// sound count that stays one, so that no count is ever made from a damaged one: when it changed
// nothing, the item is read again in the same transaction and a damaged count, or a sum beyond a
// Long, refuses the change naming the item. False when there is no such item.
bool addToCount(Database& db, qint64 itemNumber, qint64 delta, Items items) {
    const QString condition = itemCondition(items);
    // The placeholders bind in order: delta for the SET, then the item number, then delta again
    // for the range test. A null count counts as 0.
    if (db.exec(QStringLiteral("UPDATE Item SET Inventory = coalesce(Inventory, 0) + ? WHERE ") +
                    condition + QStringLiteral(" AND NOT ") +
                    damagedQuantityTest(QStringLiteral("Inventory")) + QStringLiteral(" AND ") +
                    quantityRangeTest(QStringLiteral("coalesce(Inventory, 0) + ?")),
                {delta, itemNumber, delta}) > 0) {
        return true;
    }
    const std::vector<Row> rows =
        db.query(QStringLiteral("SELECT DisplayItemNumber, Inventory FROM Item WHERE ") + condition,
                 {itemNumber});
    if (rows.empty()) {
        return false;
    }
    // The row exists, so the count refused the update: a sound stored count means the sum would
    // leave a Long's range, otherwise the stored count itself is damaged.
    const QString owner = itemOwner(rows.front().value(0).toString());
    const QVariant stored = rows.front().value(1);
    throw DamagedStoredValue(checkedQuantity(stored) ? countBeyondRangeText(owner)
                                                     : damagedQuantityText(owner, stored));
}

} // namespace

std::optional<qint64> InventoryLedger::addTransaction(qint64 itemNumber,
                                                      const InventoryEntry& entry) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    // The count is changed first, so a missing item returns before anything is written and the
    // transaction is never committed.
    if (!addToCount(db_, itemNumber, entry.quantity, Items::Any)) {
        return std::nullopt;
    }
    // Marks the item tracked on every add, so an item's first transaction starts its tracking.
    setTracking(itemNumber, true);
    const qint64 number =
        db_.insertWithNextKey(QStringLiteral("InventoryTran"), QStringLiteral("TransactionNumber"),
                              {{QStringLiteral("ItemNumber"), itemNumber},
                               {QStringLiteral("TransactionDate"), entry.date},
                               {QStringLiteral("Quantity"), entry.quantity},
                               {QStringLiteral("Description"), entry.description},
                               {QStringLiteral("Notes"), QString()},
                               {QStringLiteral("Cost"), entry.cost.toVariant()}});
    transaction.commit();
    return number;
}

bool InventoryLedger::changeTransaction(qint64 transactionNumber, const InventoryEntry& entry) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    // Read inside the transaction, so the old quantity is the one stored now; a damaged quantity
    // or cost throws here, before anything is rewritten.
    const std::optional<InventoryTransaction> old = readTransaction(transactionNumber);
    if (!old) {
        return false;
    }
    db_.update(QStringLiteral("InventoryTran"),
               {{QStringLiteral("TransactionDate"), entry.date},
                {QStringLiteral("Quantity"), entry.quantity},
                {QStringLiteral("Description"), entry.description},
                {QStringLiteral("Cost"), entry.cost.toVariant()}},
               QStringLiteral("TransactionNumber = ?"), {transactionNumber});
    // Changing a quantity from 5 to 3 adds -2. The result is not tested: a transaction whose item
    // is gone is still rewritten.
    addToCount(db_, old->itemNumber, entry.quantity - old->entry.quantity, Items::Any);
    transaction.commit();
    return true;
}

bool InventoryLedger::deleteTransaction(qint64 transactionNumber, Tracking tracking) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    const std::optional<InventoryTransaction> old = readTransaction(transactionNumber);
    if (!old) {
        return false;
    }
    db_.exec(QStringLiteral("DELETE FROM InventoryTran WHERE TransactionNumber = ?"),
             {transactionNumber});
    // Deleting a quantity of 4 adds -4; deleting -2 adds 2 back.
    addToCount(db_, old->itemNumber, -old->entry.quantity, Items::Any);
    // Tracking stops only after the count has been changed, within the same transaction.
    if (tracking == Tracking::Stop) {
        setTracking(old->itemNumber, false);
    }
    transaction.commit();
    return true;
}

void InventoryLedger::setTracking(qint64 itemNumber, bool tracked) {
    db_.exec(QStringLiteral("UPDATE Item SET TrackInventory = ? WHERE ItemNumber = ?"),
             {tracked, itemNumber});
}

std::optional<InventoryTransaction> InventoryLedger::readTransaction(qint64 transactionNumber) {
    // The left join keeps a transaction whose item row is gone; its owner text then has an empty
    // item number.
    const std::vector<Row> rows = db_.query(
        QStringLiteral("SELECT t.TransactionNumber, t.ItemNumber, t.TransactionDate, t.Quantity, "
                       "t.Description, t.Cost, t.Notes, i.DisplayItemNumber FROM InventoryTran t "
                       "LEFT JOIN Item i ON i.ItemNumber = t.ItemNumber "
                       "WHERE t.TransactionNumber = ?"),
        {transactionNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& r = rows.front();
    const QString owner = inventoryTransactionOwner(transactionNumber, r.value(7).toString());
    return InventoryTransaction{r.value(0).toLongLong(),
                                r.value(1).toLongLong(),
                                {dateTimeFromStored(r.value(2)),
                                 quantityFromStored(r.value(3), owner), r.value(4).toString(),
                                 Currency::fromStoredVariant(r.value(5), owner)},
                                r.value(6).toString()};
}

std::optional<qint64> InventoryLedger::firstTransaction(qint64 itemNumber) {
    const QVariant first = db_.scalar(
        QStringLiteral("SELECT min(TransactionNumber) FROM InventoryTran WHERE ItemNumber = ?"),
        {itemNumber});
    // min over no rows is NULL, so an item without transactions gives nullopt.
    return first.isNull() ? std::nullopt : std::optional<qint64>(first.toLongLong());
}

bool adjustTrackedInventory(Database& db, qint64 itemNumber, qint64 delta) {
    // Relative to the stored count and limited to tracked items; an untracked or missing item
    // returns false and changes nothing.
    return addToCount(db, itemNumber, delta, Items::Tracked);
}

} // namespace ovra
