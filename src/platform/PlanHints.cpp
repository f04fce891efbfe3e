#include "platform/PlanHints.h"

namespace ovra {

QString scannedTable(const QString& table) {
    return table + QStringLiteral(" NOT INDEXED");
}

} // namespace ovra
