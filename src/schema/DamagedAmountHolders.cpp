/*
 * Builds the SQL fragments and refusals for stored amounts that a report sums in the engine when
 * one of them is damaged. columnsOf maps each AmountHolder to its amount and key columns, plus a
 * quantity column for two holders. damagedKeyOf and firstDamagedKeyOf wrap those columns in
 * expressions that give a record's key when its amount or quantity is damaged. A read adds one of
 * these expressions and passes each row to DamagedAmountKeys::meet, which keeps the lowest key.
 * refuseIfMet then reads that record again by its key through damagedValueText and throws
 * DamagedStoredValue naming it.
 */
#include "schema/DamagedAmountHolders.h"

#include "core/AmountOwners.h"
#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "platform/Quantity.h"
#include "schema/TableDefinition.h"

namespace ovra {

namespace {

// The amount's column, the key's, and the quantity's the amount is summed by or with, if any: a
// line's price is summed multiplied by its quantity, a receipt's cost prorated by its quantity,
// so a damaged quantity spoils the record as a damaged amount does.
struct HolderColumns {
    QString amount;
    QString key;
    // Empty for holders summed without a quantity; damagedKeyOf and firstDamagedKeyOf test isEmpty
    // to choose the amount-only form.
    QString quantity;
};

HolderColumns columnsOf(AmountHolder holder) {
    switch (holder) {
    case AmountHolder::OrderLinePrice:
        return {QStringLiteral("Price"), QStringLiteral("OrderNumber"), QStringLiteral("Quantity")};
    case AmountHolder::OrderShipping:
        return {QStringLiteral("ShippingCharge"), QStringLiteral("OrderNumber"), {}};
    case AmountHolder::OrderTax:
        return {QStringLiteral("Tax"), QStringLiteral("OrderNumber"), {}};
    case AmountHolder::OrderTotal:
        return {QStringLiteral("OrderTotal"), QStringLiteral("OrderNumber"), {}};
    case AmountHolder::BookTransactionAmount:
        return {QStringLiteral("Amount"), QStringLiteral("TransactionNumber"), {}};
    case AmountHolder::InventoryCost:
        // InventoryCost breaks out so that its columns are returned after the switch, which also
        // gives the function a return on every path.
        break;
    }
    return {QStringLiteral("Cost"), QStringLiteral("TransactionNumber"),
            QStringLiteral("Quantity")};
}

// The record's key when its quantity is damaged, else Null.
QString damagedQuantityKey(const HolderColumns& columns, const QString& table) {
    // For the line-price holder with table OrderDetail, this gives OrderDetail.OrderNumber when
    // the test on OrderDetail.Quantity holds; otherwise CASE without ELSE gives Null.
    return QStringLiteral("(CASE WHEN %1 THEN %2.%3 END)")
        .arg(damagedQuantityTest(table + QLatin1Char('.') + columns.quantity), table, columns.key);
}

// The message naming the first damaged price or quantity of the order's lines.
std::optional<QString> damagedLineText(Database& db, qint64 order) {
    // The price test is repeated as the fourth column to tell which of the two values the line
    // fails; ORDER BY LineNumber with LIMIT 1 picks the lowest line number.
    const std::vector<Row> rows =
        db.query(QStringLiteral("SELECT h.Price, h.LineNumber, h.Quantity, %1 FROM OrderDetail h"
                                " WHERE h.OrderNumber = ? AND (%1 OR %2) ORDER BY h.LineNumber"
                                " LIMIT 1")
                     .arg(damagedAmountTest(QStringLiteral("h.Price")),
                          damagedQuantityTest(QStringLiteral("h.Quantity"))),
                 {order});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& line = rows.front();
    const QString owner = orderLineOwner(order, line.value(1).toLongLong());
    // A nonzero flag names the price, even when the quantity is damaged too; otherwise the row
    // passed only on its quantity.
    return line.value(3).toInt() != 0 ? damagedAmountText(owner, line.value(0))
                                      : damagedQuantityText(owner, line.value(2));
}

// The message naming the record's damaged value; nothing when it was corrected since the report
// read it.
std::optional<QString> damagedValueText(Database& db, AmountHolder holder, qint64 key) {
    const QString damaged = damagedAmountTest(QStringLiteral("h.") + columnsOf(holder).amount);
    std::vector<Row> rows;
    switch (holder) {
    case AmountHolder::OrderLinePrice:
        return damagedLineText(db, key);
    case AmountHolder::OrderShipping:
    case AmountHolder::OrderTax:
    case AmountHolder::OrderTotal:
        // The three header amounts share one query. Because the amount test is in the WHERE
        // clause, an empty result means the value is no longer damaged.
        rows = db.query(QStringLiteral("SELECT h.%1 FROM OrderHeader h WHERE h.OrderNumber = ?"
                                       " AND %2")
                            .arg(columnsOf(holder).amount, damaged),
                        {key});
        if (!rows.empty()) {
            return damagedAmountText(orderOwner(key), rows.front().value(0));
        }
        return std::nullopt;
    case AmountHolder::BookTransactionAmount:
        // The LEFT JOIN keeps the transaction when its account is missing, and its description
        // then reaches transactionOwner as a null value.
        rows = db.query(QStringLiteral("SELECT h.Amount, a.Description FROM %1 h LEFT JOIN"
                                       " Account a ON a.AccountNumber = h.AccountNumber"
                                       " WHERE h.TransactionNumber = ? AND %2")
                            .arg(schema::kTransactionTable, damaged),
                        {key});
        if (!rows.empty()) {
            return damagedAmountText(transactionOwner(key, rows.front().value(1).toString()),
                                     rows.front().value(0));
        }
        return std::nullopt;
    case AmountHolder::InventoryCost:
        break;
    }
    // An inventory cost is checked together with its quantity, as a line price is, and the fourth
    // column again decides which one to name.
    rows =
        db.query(QStringLiteral("SELECT h.Cost, i.DisplayItemNumber, h.Quantity, %1 FROM"
                                " InventoryTran h LEFT JOIN Item i ON i.ItemNumber = h.ItemNumber"
                                " WHERE h.TransactionNumber = ? AND (%1 OR %2)")
                     .arg(damaged, damagedQuantityTest(QStringLiteral("h.Quantity"))),
                 {key});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& receipt = rows.front();
    const QString owner = inventoryTransactionOwner(key, receipt.value(1).toString());
    return receipt.value(3).toInt() != 0 ? damagedAmountText(owner, receipt.value(0))
                                         : damagedQuantityText(owner, receipt.value(2));
}

QString ownerByKey(AmountHolder holder, qint64 key) {
    switch (holder) {
    case AmountHolder::BookTransactionAmount:
        return transactionOwner(key, QString());
    case AmountHolder::InventoryCost:
        return QStringLiteral("inventory transaction %1").arg(key);
    // Every order holder lands here; all of them are keyed by OrderNumber.
    default:
        return orderOwner(key);
    }
}

} // namespace

QString damagedKeyOf(AmountHolder holder, const QString& table) {
    const HolderColumns columns = columnsOf(holder);
    const QString amountKey = damagedAmountKey(table + QLatin1Char('.') + columns.amount,
                                               table + QLatin1Char('.') + columns.key);
    if (columns.quantity.isEmpty()) {
        return amountKey;
    }
    // coalesce yields the key from the amount test first and from the quantity test when the
    // amount is sound. Both tests give the same key, so the result is Null only when both values
    // are sound.
    return QStringLiteral("coalesce(%1, %2)").arg(amountKey, damagedQuantityKey(columns, table));
}

QString firstDamagedKeyOf(AmountHolder holder, const QString& table) {
    const HolderColumns columns = columnsOf(holder);
    if (!columns.quantity.isEmpty()) {
        // With a quantity, the per-row key expression is wrapped in min to get the lowest damaged
        // key over the rows; without one, the platform's amount-only aggregate is used.
        return QStringLiteral("min(%1)").arg(damagedKeyOf(holder, table));
    }
    return firstDamagedAmountKey(table + QLatin1Char('.') + columns.amount,
                                 table + QLatin1Char('.') + columns.key);
}

bool DamagedAmountKeys::meet(const StoredRow& row, int column) {
    // A Null column is passed on as an empty QVariant, which the other overload counts as no
    // damaged amount.
    return meet(row.isNull(column) ? QVariant() : QVariant(row.integer(column)));
}

bool DamagedAmountKeys::meet(const QVariant& key) {
    if (key.isNull()) {
        return false;
    }
    const qint64 number = key.toLongLong();
    // The lowest key over all rows and groups is kept: keys met in the order 42, 17, 30 leave 17.
    if (!first_ || number < *first_) {
        first_ = number;
    }
    return true;
}

void DamagedAmountKeys::refuseIfMet(Database& db) const {
    if (!first_) {
        return;
    }
    // The record is read again, and damagedValueText gives nothing when it is no longer damaged.
    if (const std::optional<QString> text = damagedValueText(db, holder_, *first_)) {
        throw DamagedStoredValue(*text);
    }
    // Corrected since the read, the amount still was not summed: the report is refused all the
    // same, naming the record by its key.
    throw DamagedStoredValue(damagedAmountText(ownerByKey(holder_, *first_), QVariant()));
}

} // namespace ovra
