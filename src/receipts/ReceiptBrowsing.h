#pragma once

#include <QtGlobal>

namespace ovra {

class Database;

// The highest order number; 0 when there are no orders.
qint64 newestOrderNumber(Database& db);

// The orders on either side of a number, by number alone (paid or not, shipped or not); 0 where
// there is none. The number itself need not be an order's.
struct OrderNeighbours {
    qint64 preceding = 0;
    qint64 following = 0;
};
OrderNeighbours orderNeighbours(Database& db, qint64 orderNumber);

} // namespace ovra
