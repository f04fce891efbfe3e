#pragma once

#include <QString>

namespace ovra {

// The engine's own words for a plan it would not choose by itself. Statements elsewhere ask for
// the plan through these, so that no other part of the program depends on the engine's dialect.

// A table in a FROM clause, read from its first row to its last rather than through one of its
// indexes: for a statement that reads most of the table, where walking an index in another order
// costs a random read per row.
QString scannedTable(const QString& table);

} // namespace ovra
