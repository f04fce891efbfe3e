#pragma once

#include "customers/RecordDeletion.h"

namespace ovra {

class Database;

qint64 CountCustomerOrders(Database& db, qint64 customerNumber);

// Deletes a customer without orders, and nothing else. The re-read, the order count, the lock
// test and the delete are one immediate transaction, so an order another user adds meanwhile is
// never left without its customer.
DeletionOutcome DeleteCustomer(Database& db, qint64 customerNumber);

} // namespace ovra
