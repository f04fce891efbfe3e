#include "reports/DamagedLinePrices.h"

#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "schema/DamagedAmountHolders.h"

namespace ovra {

QString DamagedLinePrices::priceColumn() {
    return QStringLiteral("OrderDetail.Price");
}

bool DamagedLinePrices::meet(const StoredRow& row, int column) {
    // Nearly every price is a count; only the others are read and checked.
    if (row.isInteger(column) || row.checkedMoney(column)) {
        return false;
    }
    if (!firstMet_) {
        firstMet_ = row.variant(column);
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
    throw DamagedStoredValue(damagedAmountText(QString(), *firstMet_));
}

} // namespace ovra
