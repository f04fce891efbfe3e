#pragma once

#include "schema/UpgradeLayout.h"

#include <QString>

namespace ovra {
class Database;
}

namespace ovra::schema {

// The first table of the data model at the layout that the database lacks: the program (or its
// upgrade) reads every one of them, so a database without one cannot be run on. Empty when none
// is missing; the tables the start-up adds where missing are not asked for. Throws DatabaseError
// when the database cannot be read.
QString missingCompanyTable(Database& db, Layout layout);

} // namespace ovra::schema
