/*
 * Deletes an order together with returning its stock. One query, kStockLines, picks the lines that
 * moved stock, and both the returns test and the give-back extend it. DeleteOrder re-reads the
 * order, tests its lock, gives the stock back and deletes it, all in one immediate transaction.
 */
#include "customers/OrderDeletion.h"

#include "core/AmountOwners.h"
#include "core/RecordLocks.h"
#include "platform/Database.h"
#include "platform/Quantity.h"
#include "products/InventoryLedger.h"

namespace ovra {

namespace {

// The order's lines that moved stock when they were saved.
const QString kStockLines =
    QStringLiteral("SELECT d.ItemNumber, d.Quantity, d.LineNumber FROM OrderDetail d "
                   "JOIN Item i ON i.ItemNumber = d.ItemNumber "
                   "WHERE d.OrderNumber = ? AND i.TrackInventory <> 0 AND d.Price >= 0");

} // namespace

bool HasTrackedReturns(Database& db, qint64 orderNumber) {
    // LIMIT 1 stops at the first returned line; the scalar is null when the order has none.
    return !db.scalar(kStockLines + QStringLiteral(" AND d.Quantity < 0 LIMIT 1"), {orderNumber})
                .isNull();
}

void GiveBackOrderStock(Database& db, qint64 orderNumber, bool subtractReturns) {
    // The stock changes must be part of the caller's immediate transaction, so this is demanded
    // before anything is adjusted.
    db.requireImmediateTransaction(QStringLiteral("giving an order's stock back"));
    for (const Row& line :
         db.query(kStockLines + QStringLiteral(" ORDER BY d.LineNumber"), {orderNumber})) {
        const qint64 quantity = quantityFromStored(
            line.value(1), orderLineOwner(orderNumber, line.value(2).toLongLong()));
        // Sold lines are always given back. For example, a line of 3 adds 3 to the item's count,
        // while a returned line of -2 subtracts 2 again only when subtractReturns is set.
        if (quantity >= 0 || subtractReturns) {
            adjustTrackedInventory(db, line.value(0).toLongLong(), quantity);
        }
    }
}

DeletionOutcome DeleteOrder(Database& db, qint64 orderNumber, bool subtractReturns) {
    using Refusal = DeletionOutcome::Refusal;
    Transaction transaction(db, Transaction::Kind::Immediate);
    // Checking that the order exists inside the transaction catches an order deleted since the
    // list was shown.
    if (db.scalar(QStringLiteral("SELECT 1 FROM OrderHeader WHERE OrderNumber = ?"), {orderNumber})
            .isNull()) {
        return {Refusal::Gone, {}};
    }
    QString holder = lockHolderText(db, LockedRecord::Order, orderNumber);
    // A held lock refuses the delete before any stock moves, and the holder's text goes back to
    // the caller.
    if (!holder.isEmpty()) {
        return {Refusal::Locked, std::move(holder)};
    }
    GiveBackOrderStock(db, orderNumber, subtractReturns);
    db.exec(QStringLiteral("DELETE FROM OrderHeader WHERE OrderNumber = ?"), {orderNumber});
    transaction.commit();
    return {};
}

} // namespace ovra
