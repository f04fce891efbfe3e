#pragma once

#include <QString>

namespace ovra {

class Database;

// A country as the web map and the customer export name it: "US" for country 1, "Canada" for
// country 2, any other by its Description, or the empty text when no Country row has it.
QString countryText(Database& db, qint32 countryNumber);
// countryText as an SQL expression over a column holding the country number (qualified by its
// table), for statements that name the country of every row they copy.
QString countryTextSql(const QString& numberColumn);

} // namespace ovra
