#include "platform/PlanHints.h"

namespace ovra {

QString scannedTable(const QString& table) {
    return table + QStringLiteral(" NOT INDEXED");
}

QString materializedTable(const QString& name, const QString& select) {
    return name + QStringLiteral(" AS MATERIALIZED (") + select + QLatin1Char(')');
}

} // namespace ovra
