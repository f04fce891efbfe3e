#include "schema/LineDates.h"

namespace ovra {

QString lineDate(const QString& lineColumn, const QString& orderColumn) {
    // Null and the empty text both fail "<> ''", as nothing else does.
    return QStringLiteral("(CASE WHEN %1 <> '' THEN %1 ELSE %2 END)").arg(lineColumn, orderColumn);
}

QString lineDateOfOrderLines(const QString& column) {
    return lineDate(QStringLiteral("OrderDetail.") + column,
                    QStringLiteral("(SELECT OrderHeader.%1 FROM OrderHeader"
                                   " WHERE OrderHeader.OrderNumber = OrderDetail.OrderNumber)")
                        .arg(column));
}

} // namespace ovra
