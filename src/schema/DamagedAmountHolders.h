#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace ovra {

class Database;
class StoredRow;

// The stored amounts a report sums in the engine, by the record that holds each and the key a
// report's read gives for it.
enum class AmountHolder {
    OrderLinePrice,        // OrderDetail.Price with the Quantity it is summed by, by OrderNumber
    OrderShipping,         // OrderHeader.ShippingCharge, by OrderNumber
    OrderTax,              // OrderHeader.Tax, by OrderNumber
    OrderTotal,            // OrderHeader.OrderTotal, by OrderNumber
    BookTransactionAmount, // [Transaction].Amount, by TransactionNumber
    InventoryCost,         // InventoryTran.Cost with the Quantity it is prorated by, by
                           // TransactionNumber
};

// The aggregate that a read summing the holder's amounts adds, with `table` the name the read
// gives the holder's table: the key of its first record whose amount is damaged, Null when none;
// and the column a read of the records one by one adds: the record's key when its amount is
// damaged.
QString firstDamagedKeyOf(AmountHolder holder, const QString& table);
QString damagedKeyOf(AmountHolder holder, const QString& table);

// The lowest key that aggregate gave over the rows of a read (grouped reads give one per group).
// A row with one holds sums that passed over a damaged amount: the reader leaves its sums unread.
class DamagedAmountKeys {
public:
    explicit DamagedAmountKeys(AmountHolder holder) : holder_(holder) {}
    // Takes the row's key of that aggregate; true when the row met a damaged amount.
    bool meet(const StoredRow& row, int column);
    bool meet(const QVariant& key);
    // After the read: when a damaged amount was met, refuses with the one damaged-value message
    // naming the record and its amount. The record is read anew by its key, so only a refusal
    // costs a second look.
    void refuseIfMet(Database& db) const;

private:
    AmountHolder holder_;
    std::optional<qint64> first_;
};

} // namespace ovra
