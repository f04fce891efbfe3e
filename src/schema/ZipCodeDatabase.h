#pragma once

#include "schema/TableDefinition.h"

#include <QString>

namespace ovra::schema {

// The one table of the zip-code database, with its index by zip code.
const TableDefinition& zipCodeTable();

// Builds the zip-code database (table ZipCodes: Zip, city, State) from a CSV file whose first
// line names the columns Zip,city,State. The file is written aside and renamed into place, so a
// failed build leaves no half-made database. Throws DatabaseError or std::runtime_error.
void createZipCodeDatabase(const QString& csvPath, const QString& databasePath);

} // namespace ovra::schema
