#pragma once

#include "schema/UpgradeLayout.h"

namespace ovra {
class Database;
}

namespace ovra::schema {

// Brings the tables the program keeps for itself to the data model's shape: a holder table of a
// shape earlier builds made (without PidNamespace, NOT NULL or collation) is rebuilt with its rows,
// and at the current layout each table the start-up adds is made where it is missing. In one
// immediate transaction; nothing is written when all are in place. Run only on a database whose
// schema has passed its check. Throws DatabaseError.
void completeStartUpTables(Database& db, Layout layout);

} // namespace ovra::schema
