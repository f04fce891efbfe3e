#pragma once

#include <QString>

namespace ovra::schema {

// "SELECT [A], [B], ... FROM [Table]" with the data model's columns of a company table, for the
// statements that read a whole record and then take its fields by name. Never "*": a column the
// model does not make, even one whose name equals a model column's only under Unicode's case
// folding (which the field look-up by name uses), is never read in place of the model's own.
QString selectModelColumns(const QString& table);

} // namespace ovra::schema
