#include "schema/DamagedAmountHolders.h"

#include "core/AmountOwners.h"
#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "schema/TableDefinition.h"

namespace ovra {

namespace {

struct HolderColumns {
    QString amount;
    QString key;
};

HolderColumns columnsOf(AmountHolder holder) {
    switch (holder) {
    case AmountHolder::OrderLinePrice:
        return {QStringLiteral("Price"), QStringLiteral("OrderNumber")};
    case AmountHolder::OrderShipping:
        return {QStringLiteral("ShippingCharge"), QStringLiteral("OrderNumber")};
    case AmountHolder::OrderTax:
        return {QStringLiteral("Tax"), QStringLiteral("OrderNumber")};
    case AmountHolder::OrderTotal:
        return {QStringLiteral("OrderTotal"), QStringLiteral("OrderNumber")};
    case AmountHolder::BookTransactionAmount:
        return {QStringLiteral("Amount"), QStringLiteral("TransactionNumber")};
    case AmountHolder::InventoryCost:
        break;
    }
    return {QStringLiteral("Cost"), QStringLiteral("TransactionNumber")};
}

// The damaged amount of the record and the name of its holder; nothing when it was corrected
// since the report read it.
struct Found {
    QVariant amount;
    QString owner;
};

std::optional<Found> findDamaged(Database& db, AmountHolder holder, qint64 key) {
    const QString damaged = damagedAmountTest(QStringLiteral("h.") + columnsOf(holder).amount);
    std::vector<Row> rows;
    switch (holder) {
    case AmountHolder::OrderLinePrice:
        rows = db.query(QStringLiteral("SELECT h.Price, h.LineNumber FROM OrderDetail h"
                                       " WHERE h.OrderNumber = ? AND %1 ORDER BY h.LineNumber"
                                       " LIMIT 1")
                            .arg(damaged),
                        {key});
        if (!rows.empty()) {
            return Found{rows.front().value(0),
                         orderLineOwner(key, rows.front().value(1).toLongLong())};
        }
        return std::nullopt;
    case AmountHolder::OrderShipping:
    case AmountHolder::OrderTax:
    case AmountHolder::OrderTotal:
        rows = db.query(QStringLiteral("SELECT h.%1 FROM OrderHeader h WHERE h.OrderNumber = ?"
                                       " AND %2")
                            .arg(columnsOf(holder).amount, damaged),
                        {key});
        if (!rows.empty()) {
            return Found{rows.front().value(0), orderOwner(key)};
        }
        return std::nullopt;
    case AmountHolder::BookTransactionAmount:
        rows = db.query(QStringLiteral("SELECT h.Amount, a.Description FROM %1 h LEFT JOIN"
                                       " Account a ON a.AccountNumber = h.AccountNumber"
                                       " WHERE h.TransactionNumber = ? AND %2")
                            .arg(schema::kTransactionTable, damaged),
                        {key});
        if (!rows.empty()) {
            return Found{rows.front().value(0),
                         transactionOwner(key, rows.front().value(1).toString())};
        }
        return std::nullopt;
    case AmountHolder::InventoryCost:
        break;
    }
    rows = db.query(QStringLiteral("SELECT h.Cost, i.DisplayItemNumber FROM InventoryTran h LEFT"
                                   " JOIN Item i ON i.ItemNumber = h.ItemNumber"
                                   " WHERE h.TransactionNumber = ? AND %1")
                        .arg(damaged),
                    {key});
    if (!rows.empty()) {
        return Found{rows.front().value(0),
                     inventoryTransactionOwner(key, rows.front().value(1).toString())};
    }
    return std::nullopt;
}

QString ownerByKey(AmountHolder holder, qint64 key) {
    switch (holder) {
    case AmountHolder::BookTransactionAmount:
        return transactionOwner(key, QString());
    case AmountHolder::InventoryCost:
        return QStringLiteral("inventory transaction %1").arg(key);
    default:
        return orderOwner(key);
    }
}

} // namespace

QString damagedKeyOf(AmountHolder holder, const QString& table) {
    const HolderColumns columns = columnsOf(holder);
    return damagedAmountKey(table + QLatin1Char('.') + columns.amount,
                            table + QLatin1Char('.') + columns.key);
}

QString firstDamagedKeyOf(AmountHolder holder, const QString& table) {
    const HolderColumns columns = columnsOf(holder);
    return firstDamagedAmountKey(table + QLatin1Char('.') + columns.amount,
                                 table + QLatin1Char('.') + columns.key);
}

bool DamagedAmountKeys::meet(const StoredRow& row, int column) {
    return meet(row.isNull(column) ? QVariant() : QVariant(row.integer(column)));
}

bool DamagedAmountKeys::meet(const QVariant& key) {
    if (key.isNull()) {
        return false;
    }
    const qint64 number = key.toLongLong();
    if (!first_ || number < *first_) {
        first_ = number;
    }
    return true;
}

void DamagedAmountKeys::refuseIfMet(Database& db) const {
    if (!first_) {
        return;
    }
    const std::optional<Found> found = findDamaged(db, holder_, *first_);
    // Corrected since the read, the amount still was not summed: the report is refused all the
    // same, naming the record by its key.
    throw DamagedStoredValue(found ? damagedAmountText(found->owner, found->amount)
                                   : damagedAmountText(ownerByKey(holder_, *first_), QVariant()));
}

} // namespace ovra
