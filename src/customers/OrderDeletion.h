#pragma once

#include "customers/RecordDeletion.h"

namespace ovra {

class Database;

// Whether the order holds a returned line of a tracked item: only then is the user asked whether
// the returns are to be subtracted again, and before anything is written.
bool HasTrackedReturns(Database& db, qint64 orderNumber);

// Gives the stock of an order's stored lines back, inside the caller's immediate transaction:
// each sold line of a tracked item adds its quantity to the item's count again, each returned line
// subtracts its quantity when subtractReturns says so. Untracked items, lines whose item is gone
// and negative-price lines (order discounts, which never moved stock) change nothing.
void GiveBackOrderStock(Database& db, qint64 orderNumber, bool subtractReturns);

// Deletes an order and gives its stock back (GiveBackOrderStock). The header's delete takes the
// lines, ship-to, invoice and receipt texts with it. The re-read, the lock test, the give-backs and
// the delete are one immediate transaction: either all of it happens or none.
DeletionOutcome DeleteOrder(Database& db, qint64 orderNumber, bool subtractReturns);

} // namespace ovra
