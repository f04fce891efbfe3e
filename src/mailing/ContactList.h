#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// A contact as its lists show it: the company, a comma and the person ("Acme Supply, Jane Doe"),
// or whichever of the two there is. The person is the first and the last name, or the one there
// is. Names are taken as stored.
QString FormatContactLine(const QString& companyName, const QString& firstName,
                          const QString& lastName);

struct ContactLine {
    qint64 number = 0;
    QString line;
};
// Every contact's line, in no particular order: the lists sort them.
std::vector<ContactLine> loadContactLines(Database& db);
// One contact's line; nothing when the contact no longer exists.
std::optional<QString> contactLine(Database& db, qint64 contactNumber);
// False when the contact no longer existed.
bool deleteContact(Database& db, qint64 contactNumber);
// The name of a contact's country; empty for no country (0 or less) or one since deleted.
QString contactCountryName(Database& db, qint64 countryNumber);

} // namespace ovra
