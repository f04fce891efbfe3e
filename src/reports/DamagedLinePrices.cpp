#include "reports/DamagedLinePrices.h"

#include "platform/DamagedAmounts.h"
#include "platform/Quantity.h"
#include "schema/DamagedAmountHolders.h"

namespace ovra {

QString DamagedLinePrices::guardedColumns() {
    return QStringLiteral("OrderDetail.Quantity, OrderDetail.Price");
}

bool DamagedLinePrices::meet(const StoredRow& row, int column) {
    // Nearly every quantity and price is a count: each is checked by its kind (and a quantity by
    // its size) without being made into a value first; only the others are.
    const std::optional<qint64> quantity = checkedQuantity(row, column);
    const int price = column + 1;
    const std::optional<qint64> priceCount = row.count(price);
    const bool priceSound = priceCount || row.checkedMoney(price).has_value();
    if (priceSound && quantity) {
        row_ = row;
        priceColumn_ = price;
        quantity_ = *quantity;
        priceCount_ = priceCount;
        return false;
    }
    if (!firstMet_) {
        firstMet_ = priceSound ? damagedQuantityText(QString(), row.variant(column))
                               : damagedAmountText(QString(), row.variant(price));
    }
    return true;
}

Currency DamagedLinePrices::amount() const {
    if (priceCount_) {
        qint64 product = 0;
        if (__builtin_mul_overflow(quantity_, *priceCount_, &product)) {
            throw MoneyOverflow();
        }
        return Currency::fromStored(product);
    }
    // Null, or a real that rounds to a count: the engine's product is Null (0) or a real.
    if (row_.isNull(priceColumn_)) {
        return Currency();
    }
    return summedAmount(QVariant(double(quantity_) * row_.real(priceColumn_)));
}

void DamagedLinePrices::refuseIfMet(Database& db) const {
    if (!firstMet_) {
        return;
    }
    DamagedAmountKeys first(AmountHolder::OrderLinePrice);
    first.meet(db.scalar(selectOrderLinesAlone(firstDamagedKeyOf(AmountHolder::OrderLinePrice,
                                                                 QStringLiteral("OrderDetail"))) +
                             lines_.where,
                         lines_.params));
    first.refuseIfMet(db);
    throw DamagedStoredValue(*firstMet_);
}

} // namespace ovra
