/*
 * Formats contact names into list lines and reads, deletes and looks up contacts and country names
 * through queries whose values are bound as parameters.
 */
#include "mailing/ContactList.h"

#include "platform/Database.h"

namespace ovra {

QString FormatContactLine(const QString& companyName, const QString& firstName,
                          const QString& lastName) {
    // The person starts as the last name alone; with first "" and last "Doe" it stays "Doe", and
    // with first "Jane" and last "" it becomes "Jane".
    QString person = lastName;
    if (!firstName.isEmpty()) {
        person = lastName.isEmpty() ? firstName : firstName + QLatin1Char(' ') + lastName;
    }
    if (companyName.isEmpty()) {
        return person;
    }
    // When the person is empty, the company stands alone, for example "Acme Supply" with no
    // trailing comma.
    return person.isEmpty() ? companyName : companyName + QStringLiteral(", ") + person;
}

std::vector<ContactLine> loadContactLines(Database& db) {
    std::vector<ContactLine> lines;
    for (const Row& row : db.query(QStringLiteral(
             "SELECT ContactNumber, CompanyName, FirstName, LastName FROM Contact"))) {
        lines.push_back({row.value(0).toLongLong(),
                         FormatContactLine(row.value(1).toString(), row.value(2).toString(),
                                           row.value(3).toString())});
    }
    return lines;
}

std::optional<QString> contactLine(Database& db, qint64 contactNumber) {
    // Only the first row found is used, and its columns are passed in the order FormatContactLine
    // takes them.
    const std::vector<Row> rows = db.query(QStringLiteral("SELECT CompanyName, FirstName, "
                                                          "LastName FROM Contact WHERE "
                                                          "ContactNumber = ?"),
                                           {contactNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& row = rows.front();
    return FormatContactLine(row.value(0).toString(), row.value(1).toString(),
                             row.value(2).toString());
}

bool deleteContact(Database& db, qint64 contactNumber) {
    // Returns true only when exec reports at least one row removed, so a contact that was already
    // gone yields false.
    return db.exec(QStringLiteral("DELETE FROM Contact WHERE ContactNumber = ?"), {contactNumber}) >
           0;
}

QString contactCountryName(Database& db, qint64 countryNumber) {
    // A country number of 0 or below means no country, so the query is skipped and an empty name
    // returned.
    if (countryNumber <= 0) {
        return {};
    }
    return db
        .scalar(QStringLiteral("SELECT Description FROM Country WHERE CountryNumber = ?"),
                {countryNumber})
        .toString();
}

} // namespace ovra
