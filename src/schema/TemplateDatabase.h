#pragma once

#include <QString>

namespace ovra {

class Clock;

// Makes the empty company template "Ovra60db.shell" at layout version 6: every table of the data
// model, the fixed rows (version, compaction counter, back-up warning, company 1, countries 1 and
// 2, the states and provinces, colour 1 and size 1, the 34 seed accounts, the administrator, a row
// for every option of the vocabulary) and a small sample business (sources, order methods, a
// catalogue, customers, orders, inventory and bookkeeping transactions), all in one transaction.
//
// The State rows are 64, numbered 1 to 64 in the order the state lists show them: the 50 states,
// the District of Columbia and seven territories alphabetically by name (positions 0 to 57), then
// the six Armed Forces regions, whose codes "A1" to "A4" the address dialogs select by the fixed
// list positions 58, 60, 61 and 62.
//
// Every sample date lies on a day from 1 to 28, so that moving it into the current month on the
// first start always succeeds. Throws DatabaseError when the file already exists or any statement
// fails; a failed run leaves no file behind.
void createTemplateDatabase(const QString& path, const Clock& clock);

} // namespace ovra
