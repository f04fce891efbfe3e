/*
 * Turns a postal address into up to four display lines, and reads each country's state caption
 * from the Country table. FormatAddressLines first picks the name line, then places the street
 * lines and the last line into the first blank slots through placeInFirstBlank. It looks up the
 * country's name only when the address is not in the home country.
 */
#include "core/AddressLines.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"

#include <initializer_list>

namespace ovra {

namespace {

bool isBlank(const QString& text) {
    return TrimBlanks(text).isEmpty();
}

QString countryName(Database& db, qint32 countryNumber) {
    return db
        .scalar(QStringLiteral("SELECT Description FROM Country WHERE CountryNumber = ?"),
                {countryNumber})
        .toString();
}

// Puts the text into the first of the given lines that is still blank.
void placeInFirstBlank(AddressLines& lines, std::initializer_list<int> candidates,
                       const QString& text) {
    // The candidates are tried in the order listed; when every one of them already holds text, the
    // text is dropped.
    for (const int index : candidates) {
        if (isBlank(lines[index])) {
            lines[index] = text;
            return;
        }
    }
}

} // namespace

AddressLines FormatAddressLines(Database& db, const AddressInput& address,
                                qint32 homeCountryNumber) {
    AddressLines lines;
    const QString personName = address.firstName + QLatin1Char(' ') + address.lastName;
    const QString company = TrimBlanks(address.companyName);
    // A company equal to the last name marks a customer without a company, so the person's name
    // leads instead.
    if (!company.isEmpty() && company != TrimBlanks(address.lastName)) {
        lines[0] = company;
        // With both street lines taken the name is left out, so that company, street1, street2 and
        // the last line still fit in four lines.
        const bool aStreetLineFree = isBlank(address.street1) || isBlank(address.street2);
        if (aStreetLineFree && !(isBlank(address.firstName) && isBlank(address.lastName))) {
            lines[1] = personName;
        }
    } else {
        lines[0] = personName;
    }
    for (const QString* street : {&address.street1, &address.street2}) {
        if (!isBlank(*street)) {
            placeInFirstBlank(lines, {1, 2}, *street);
        }
    }
    // The home country gets no country text, so FormatLastAddressLine adds no country name.
    const QString country = address.countryNumber == homeCountryNumber
                                ? QString()
                                : countryName(db, address.countryNumber);
    const QString lastLine = FormatLastAddressLine(address, country);
    if (!lastLine.isEmpty()) {
        placeInFirstBlank(lines, {1, 2, 3}, lastLine);
    }
    return lines;
}

QString FormatLastAddressLine(const AddressInput& address, const QString& country) {
    if (isBlank(address.city) && isBlank(address.state) && isBlank(address.zip) &&
        country.isEmpty()) {
        return {};
    }
    QString line =
        address.city + QStringLiteral(", ") + address.state + QStringLiteral("  ") + address.zip;
    if (!country.isEmpty()) {
        line += QLatin1Char(' ') + country;
    }
    return line;
}

QMap<qint32, QString> LoadStateLabels(Database& db) {
    QMap<qint32, QString> labels;
    for (const Row& row :
         db.query(QStringLiteral("SELECT CountryNumber, StateDescription FROM Country"))) {
        labels.insert(row.value(0).toInt(), row.value(1).toString());
    }
    return labels;
}

} // namespace ovra
