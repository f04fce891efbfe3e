/*
 * Holds the country-naming rule as one SQL expression, so a single look-up and a bulk statement
 * name countries alike. countryText runs that expression over a one-row derived table that holds
 * the bound number.
 */
#include "customers/CountryText.h"

#include "customers/AddressBlock.h"
#include "platform/Database.h"

namespace ovra {

// %1 appears twice and each .arg fills every occurrence; the column name is inserted into the SQL
// text as it stands.
QString countryTextSql(const QString& numberColumn) {
    return QStringLiteral("CASE %1 WHEN %2 THEN 'US' WHEN %3 THEN 'Canada' ELSE coalesce((SELECT "
                          "Description FROM Country WHERE Country.CountryNumber = %1), '') END")
        .arg(numberColumn)
        .arg(kStatesCountry)
        .arg(kProvincesCountry);
}

QString countryText(Database& db, qint32 countryNumber) {
    return db
        .scalar(QStringLiteral("SELECT %1 FROM (SELECT ? AS CountryNumber) AS Given")
                    .arg(countryTextSql(QStringLiteral("Given.CountryNumber"))),
                {countryNumber})
        .toString();
}

} // namespace ovra
