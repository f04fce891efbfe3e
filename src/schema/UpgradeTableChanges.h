#pragma once

#include "schema/TableDefinition.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace ovra {
class Database;
}

// The upgrade's changes to the stored tables. SQLite cannot drop, rename or re-type a column or
// add a relation in place, and cannot add a required column without a default, so a changed
// table is rebuilt from its new definition with every row copied. Callers run these inside the
// step's transaction with foreign keys off.
namespace ovra::schema {

// The value a rebuilt table's field takes in each copied row: an SQL expression over the old
// row's columns, with the values it needs bound in the order of its placeholders.
struct ColumnFill {
    QString field;
    QString expression;
    QVariantList params = {};
};

// Creates a table with its indexes.
void createTable(Database& db, const TableDefinition& table);

// Rebuilds the stored table of target's name to target's definition, keeping every row. A field
// takes its fill where one is given, else the old column of the same name (case ignored), else
// its default, else the empty text for a text field. Old columns that target does not have are
// dropped. Throws DatabaseError when the engine refuses a row, and std::logic_error when a new
// required field has no value.
void rebuildTable(Database& db, const TableDefinition& target,
                  const std::vector<ColumnFill>& fills = {});

} // namespace ovra::schema
