#include "schema/DamagedOrderDates.h"

#include "core/AmountOwners.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "platform/DatabaseError.h"

namespace ovra {

QString orderDateName(const QString& column) {
    return column.endsWith(QLatin1String("PaidDate")) ? QStringLiteral("paid date")
                                                      : QStringLiteral("order date");
}

void refuseDamagedOrderDates(Database& db, const QString& column, const QString& condition,
                             const QVariantList& params) {
    const std::vector<Row> found =
        db.query(QStringLiteral("SELECT OrderNumber, %1 FROM OrderHeader WHERE %2%3"
                                " ORDER BY OrderNumber LIMIT 1")
                     .arg(column, damagedDateTest(column), condition),
                 params);
    if (!found.empty()) {
        refuseDamagedOrderDate(column, orderOwner(found.front().value(0).toLongLong()),
                               found.front().value(1));
    }
}

QString damagedLineColumns(const QString& column) {
    return QStringLiteral("OrderDetail.OrderNumber, OrderDetail.LineNumber, ") + column;
}

void refuseDamagedLineDates(Database& db, const QString& column, const QString& statement,
                            const QVariantList& params) {
    const std::vector<Row> found =
        db.query(statement + QStringLiteral(" AND ") + damagedDateTest(column) +
                     QStringLiteral(" ORDER BY 1, 2 LIMIT 1"),
                 params);
    if (!found.empty()) {
        const Row& line = found.front();
        refuseDamagedOrderDate(
            column, orderLineOwner(line.value(0).toLongLong(), line.value(1).toLongLong()),
            line.value(2));
    }
}

void refuseDamagedOrderDate(const QString& column, const QString& owner, const QVariant& value) {
    throw DamagedStoredValue(damagedDateText(orderDateName(column), owner, value));
}

} // namespace ovra
