// Linked into ReportBenchUnguarded ahead of the program's libraries: the reports then read the
// lines without their prices and quantities as stored and meet no damaged one, and the library's
// guard is never linked. The guard's cost is what the same fills take beside this.
#include "reports/DamagedLinePrices.h"

namespace ovra {

QString DamagedLinePrices::guardedColumns() {
    return QStringLiteral("NULL, NULL");
}

bool DamagedLinePrices::meet(const StoredRow& /*row*/, int /*column*/) {
    return false;
}

void DamagedLinePrices::refuseIfMet(Database& /*db*/) const {}

} // namespace ovra
