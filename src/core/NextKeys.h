#pragma once

#include "platform/Database.h"

// The number for a new row: the highest number already stored plus one, 1 for an empty table.
// Nothing is reserved: to be sure nobody else takes the same number, call these inside the
// Transaction::Kind::Immediate transaction that inserts the row, or use
// Database::insertWithNextKey, which does both. Called anywhere else they throw DatabaseError.
namespace ovra {

qint64 NextReminderNumber(Database& db);
qint64 NextSizeSortNumber(Database& db);
qint64 NextOrderNumber(Database& db);
qint64 NextTransactionNumber(Database& db);
qint64 NextLockNumber(Database& db);
qint64 NextCountryNumber(Database& db);
// Sub-accounts are numbered over the whole table, whatever account they belong to.
qint64 NextSubaccountNumber(Database& db);
qint64 NextCustomerNumber(Database& db);
// The customer number users see, not the table's key.
double NextDisplayCustomerNumber(Database& db);
// The same number as a proposal read outside any write, on any connection: another user may take
// it before it is saved.
double ProposedDisplayCustomerNumber(Database& db);

} // namespace ovra
