#include "reports/DamagedLinePrices.h"

#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "platform/Quantity.h"
#include "schema/DamagedAmountHolders.h"

namespace ovra {

QString DamagedLinePrices::guardedColumns() {
    return QStringLiteral("OrderDetail.Price, OrderDetail.Quantity");
}

bool DamagedLinePrices::meet(const StoredRow& row, int column) {
    // Nearly every price and quantity is a count: it is checked by its kind (and a quantity by its
    // size) without being made into a value first; only the others are.
    const bool priceSound = row.isInteger(column) || row.checkedMoney(column).has_value();
    if (priceSound && checkedQuantity(row, column + 1)) {
        return false;
    }
    if (!firstMet_) {
        firstMet_ = priceSound ? damagedQuantityText(QString(), row.variant(column + 1))
                               : damagedAmountText(QString(), row.variant(column));
    }
    return true;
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
