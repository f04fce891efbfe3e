/*
 * Turns a customer's stored address into the page a web map look-up opens. The customer is read by
 * number and its country number is turned into text, then each part is trimmed and percent-encoded
 * into the placeholders of a pattern.
 */
#include "customers/WebMapAddress.h"

#include "core/TextFormatting.h"
#include "customers/CountryText.h"
#include "customers/CustomerRecord.h"

#include <QStringList>
#include <QUrl>

namespace ovra {

namespace {

QString encoded(const QString& value) {
    // Trimming comes before encoding, so blanks at either end never turn into "%20" in the target.
    return QString::fromLatin1(QUrl::toPercentEncoding(TrimBlanks(value)));
}

} // namespace

MapAddress MapAddress::trimmed() const {
    return {TrimBlanks(street1), TrimBlanks(street2), TrimBlanks(city),
            TrimBlanks(state),   TrimBlanks(zip),     TrimBlanks(country)};
}

MapAddress mapAddressOfCustomer(Database& db, qint64 customerNumber) {
    // A number of zero or below returns the empty address without reading the database.
    if (customerNumber <= 0) {
        return {};
    }
    const auto customer = readCustomer(db, customerNumber);
    if (!customer) {
        return {};
    }
    return {customer->address1, customer->address2, customer->city,
            customer->state,    customer->zip,      countryText(db, customer->countryNumber)};
}

QString webMapTarget(const QString& pattern, const MapAddress& address) {
    const MapAddress a = address.trimmed();
    QStringList parts;
    // Example: street1 "1 Main St", city "Springfield" and every other part empty give {query} "1
    // Main St, Springfield", with no doubled commas.
    for (const QString& part : {a.street1, a.street2, a.city, a.state, a.zip, a.country}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    QString target = pattern;
    target.replace(QStringLiteral("{query}"), encoded(parts.join(QStringLiteral(", "))));
    // Both street lines are joined even when one is empty; the trailing or leading blank that
    // leaves is trimmed by encoded().
    target.replace(QStringLiteral("{address}"), encoded(a.street1 + QLatin1Char(' ') + a.street2));
    target.replace(QStringLiteral("{city}"), encoded(a.city));
    target.replace(QStringLiteral("{state}"), encoded(a.state));
    target.replace(QStringLiteral("{zip}"), encoded(a.zip));
    target.replace(QStringLiteral("{country}"), encoded(a.country));
    return target;
}

} // namespace ovra
