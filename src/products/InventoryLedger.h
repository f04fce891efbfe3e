#pragma once

#include "platform/Currency.h"
#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace ovra {

// What a user enters for an inventory transaction: a dated, signed quantity (negative takes stock
// out), its description and the cost of the whole quantity.
struct InventoryEntry {
    QDateTime date;
    qint64 quantity = 0;
    QString description;
    Currency cost;
};

struct InventoryTransaction {
    qint64 transactionNumber = 0;
    qint64 itemNumber = 0;
    InventoryEntry entry;
    QString notes;
};

// The only writer of InventoryTran, Item.Inventory and Item.TrackInventory. The on-hand count of a
// tracked item is changed in place, never recomputed: every write here changes a transaction row
// and the count together, in one immediate transaction, reading the old quantity inside it, so a
// crash or another user in between never leaves one without the other. A count or a quantity that
// is damaged (platform/Quantity.h) is never written over: the change is refused with a
// DamagedStoredValue naming the item or the transaction, and nothing of it is saved.
class InventoryLedger {
public:
    explicit InventoryLedger(Database& db) : db_(db) {}

    // Adds a transaction to the item, adds its quantity to the item's count and marks the item
    // tracked. Nothing when the item is gone (nothing is written then).
    std::optional<qint64> addTransaction(qint64 itemNumber, const InventoryEntry& entry);
    // Rewrites a transaction's date, quantity, description and cost, and adds the new quantity
    // less the old one to its item's count. False when the row is gone.
    bool changeTransaction(qint64 transactionNumber, const InventoryEntry& entry);
    // What to do with the item's tracking when one of its transactions is deleted.
    enum class Tracking { Keep, Stop };
    // Deletes a transaction and takes its quantity off its item's count. False when the row is
    // gone.
    bool deleteTransaction(qint64 transactionNumber, Tracking tracking = Tracking::Keep);
    void setTracking(qint64 itemNumber, bool tracked);

    // A transaction whose quantity or cost is damaged throws DamagedStoredValue naming it.
    std::optional<InventoryTransaction> readTransaction(qint64 transactionNumber);
    // The item's first transaction: the lowest number.
    std::optional<qint64> firstTransaction(qint64 itemNumber);

private:
    Database& db_;
};

// The inventory effect of an order line or an order delete: adds delta (negative for a sale) to
// the count of a tracked item, leaving an untracked or missing item alone. A relative update run
// inside the caller's transaction; it never asks. True when a count changed; a damaged count, or
// one the change would take beyond a Long, throws DamagedStoredValue naming the item, for the
// caller's transaction to roll back.
bool adjustTrackedInventory(Database& db, qint64 itemNumber, qint64 delta);

} // namespace ovra
