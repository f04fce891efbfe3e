#pragma once

#include "schema/UpgradeTableChanges.h"

#include <QStringList>

namespace ovra {
class Database;
}

// Up to layout 6 an expense transaction named its payee as free text; from 6 on it refers to a
// Payee row by number.
namespace ovra::schema {

// Adds an active Payee row for every distinct payee text of an expense transaction that names no
// payee: texts compared trimmed of blanks and without regard to case, as the look-up compares
// them, spelled as the earliest transaction spells it, numbered after the highest payee. Returns
// the descriptions added, in that order. Empty texts name no payee and add none.
QStringList addMissingPayees(Database& db);

// The payee number a transaction of the old layout takes when Transaction is rebuilt: the
// lowest-numbered payee whose description equals the trimmed text for an expense, 0 for income
// or for no payee.
ColumnFill payeeNumberFill();

} // namespace ovra::schema
