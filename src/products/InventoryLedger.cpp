#include "products/InventoryLedger.h"

#include "platform/StoredValues.h"

namespace ovra {

namespace {

bool addToCount(Database& db, qint64 itemNumber, qint64 delta) {
    return db.exec(QStringLiteral("UPDATE Item SET Inventory = coalesce(Inventory, 0) + ? "
                                  "WHERE ItemNumber = ?"),
                   {delta, itemNumber}) > 0;
}

} // namespace

std::optional<qint64> InventoryLedger::addTransaction(qint64 itemNumber,
                                                      const InventoryEntry& entry) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    if (db_.exec(QStringLiteral(
                     "UPDATE Item SET Inventory = coalesce(Inventory, 0) + ?, TrackInventory = ? "
                     "WHERE ItemNumber = ?"),
                 {entry.quantity, true, itemNumber}) == 0) {
        return std::nullopt;
    }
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
    addToCount(db_, old->itemNumber, entry.quantity - old->entry.quantity);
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
    addToCount(db_, old->itemNumber, -old->entry.quantity);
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
    const std::vector<Row> rows = db_.query(
        QStringLiteral("SELECT TransactionNumber, ItemNumber, TransactionDate, Quantity, "
                       "Description, Cost, Notes FROM InventoryTran WHERE TransactionNumber = ?"),
        {transactionNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& r = rows.front();
    return InventoryTransaction{r.value(0).toLongLong(),
                                r.value(1).toLongLong(),
                                {dateTimeFromStored(r.value(2)), r.value(3).toLongLong(),
                                 r.value(4).toString(), Currency::fromStoredVariant(r.value(5))},
                                r.value(6).toString()};
}

std::optional<qint64> InventoryLedger::firstTransaction(qint64 itemNumber) {
    const QVariant first = db_.scalar(
        QStringLiteral("SELECT min(TransactionNumber) FROM InventoryTran WHERE ItemNumber = ?"),
        {itemNumber});
    return first.isNull() ? std::nullopt : std::optional<qint64>(first.toLongLong());
}

bool adjustTrackedInventory(Database& db, qint64 itemNumber, qint64 delta) {
    return db.exec(QStringLiteral("UPDATE Item SET Inventory = coalesce(Inventory, 0) + ? "
                                  "WHERE ItemNumber = ? AND TrackInventory <> 0"),
                   {delta, itemNumber}) > 0;
}

} // namespace ovra
