/*
 * Builds SQL that chooses between an order line's date copy and its order's date.
 */
#include "schema/LineDates.h"

#include "platform/DamagedDates.h"

namespace ovra {

QString lineDate(const QString& lineColumn, const QString& orderColumn) {
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)")
        .arg(absentDateTest(lineColumn), orderColumn, lineColumn);
}

QString lineDateOfOrderLines(const QString& column) {
    // The order's date is a correlated subquery by order number, which the CASE reaches only for
    // an absent copy.
    return lineDate(QStringLiteral("OrderDetail.") + column,
                    QStringLiteral("(SELECT OrderHeader.%1 FROM OrderHeader"
                                   " WHERE OrderHeader.OrderNumber = OrderDetail.OrderNumber)")
                        .arg(column));
}

} // namespace ovra
