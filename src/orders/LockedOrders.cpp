#include "orders/LockedOrders.h"

#include "orders/OrderStore.h"
#include "platform/Database.h"
#include "schema/ModelColumns.h"

namespace ovra {

namespace {

std::optional<Row> rereadOrder(Database& db, qint64 orderNumber) {
    static const QString sql = schema::selectModelColumns(QStringLiteral("OrderHeader")) +
                               QStringLiteral(" WHERE OrderNumber = ?");
    auto rows = db.query(sql, {orderNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

QString lockedOrderText(Database&, qint64 orderNumber) {
    return QStringLiteral("Order %1").arg(orderNumber);
}

QString newOrderWhenLockCleared(Database& db, qint64 orderNumber) {
    return isNewOrderWithoutLines(db, orderNumber)
               ? QStringLiteral(", a new order without lines: deleted, and its window closes at "
                                "its next save")
               : QString();
}

} // namespace

LockedRecordKind lockedOrderKind() {
    return {QStringLiteral("OrderHeader"),
            QStringLiteral("The order has been deleted.\n\nClick on customer to refresh order "
                           "list."),
            QStringLiteral("No Order"),
            QStringLiteral("The order record is currently being changed by "),
            QStringLiteral("Order Record Locked"),
            QStringLiteral("This order was restored, cleared or changed elsewhere while it was "
                           "open here: this program no longer holds its record lock.\n\n"),
            QStringLiteral("Order Not Saved"),
            rereadOrder,
            lockedOrderText,
            newOrderWhenLockCleared,
            removeAbandonedNewOrder};
}

} // namespace ovra
