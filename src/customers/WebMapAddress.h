#pragma once

#include <QString>

namespace ovra {

class Database;

// The address the web map look-up shows on a map.
struct MapAddress {
    QString street1;
    QString street2;
    QString city;
    QString state;
    QString zip;
    QString country;

    // Each part trimmed of its blanks.
    MapAddress trimmed() const;
};

// A customer's address with its country as the look-up names it (countryText); empty for
// customer 0 or a customer that is no longer there.
MapAddress mapAddressOfCustomer(Database& db, qint64 customerNumber);

// The map page to open: the WebMapAddress setting with {query} (the whole address on one line,
// empty parts left out), {address} (both street lines joined by a blank), {city}, {state}, {zip}
// and {country} replaced by the trimmed values, each percent-encoded so that "#" or "&" in an
// address stays part of its value.
QString webMapTarget(const QString& pattern, const MapAddress& address);

} // namespace ovra
