// Linked into ReportBenchUnguarded ahead of the program's libraries: the reports then read each
// line's quantity and its amount as the engine's product of its quantity and price, without the
// price as stored, and meet no damaged one, and the library's guard is never linked. The guard's
// cost is what the same fills take beside this.
#include "platform/DamagedAmounts.h"
#include "reports/DamagedLinePrices.h"

namespace ovra {

QString DamagedLinePrices::guardedColumns() {
    return QStringLiteral("OrderDetail.Quantity, OrderDetail.Quantity * OrderDetail.Price");
}

bool DamagedLinePrices::meet(const StoredRow& row, int column) {
    row_ = row;
    priceColumn_ = column + 1;
    quantity_ = row.integer(column);
    return false;
}

Currency DamagedLinePrices::amount() const {
    return summedAmount(row_, priceColumn_);
}

void DamagedLinePrices::refuseIfMet(Database& /*db*/) const {}

} // namespace ovra
