/*
 * Answers browsing questions about orders by number, each with one aggregate query on OrderHeader.
 * MAX or MIN over no rows gives NULL, which is read here as 0.
 */
#include "receipts/ReceiptBrowsing.h"

#include "platform/Database.h"

namespace ovra {

qint64 newestOrderNumber(Database& db) {
    return db.scalar(QStringLiteral("SELECT MAX(OrderNumber) FROM OrderHeader")).toLongLong();
}

OrderNeighbours orderNeighbours(Database& db, qint64 orderNumber) {
    // Both comparisons are strict, so a number is never its own neighbour: with orders 3, 5 and 9,
    // number 5 gives 3 and 9, number 4 also gives 3 and 5, and number 10 gives 9 and 0.
    return {db.scalar(QStringLiteral("SELECT MAX(OrderNumber) FROM OrderHeader "
                                     "WHERE OrderNumber < ?"),
                      {orderNumber})
                .toLongLong(),
            db.scalar(QStringLiteral("SELECT MIN(OrderNumber) FROM OrderHeader "
                                     "WHERE OrderNumber > ?"),
                      {orderNumber})
                .toLongLong()};
}

} // namespace ovra
