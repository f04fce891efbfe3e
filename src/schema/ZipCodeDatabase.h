#pragma once

#include <QString>

namespace ovra::schema {

// Builds the zip-code database (table ZipCodes: Zip, city, State) from a CSV file whose first
// line names the columns Zip,city,State. The file is written aside and renamed into place, so a
// failed build leaves no half-made database. Throws DatabaseError or std::runtime_error.
void createZipCodeDatabase(const QString& csvPath, const QString& databasePath);

} // namespace ovra::schema
