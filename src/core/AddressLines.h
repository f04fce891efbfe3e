#pragma once

#include <QMap>
#include <QString>
#include <array>

namespace ovra {

class Database;

// One postal address as a customer, ship-to or company row holds it. The company address leaves
// both names empty and the country 0, so that neither a name line nor a country name results.
struct AddressInput {
    QString companyName; // a customer without a company holds its last name here
    QString firstName;
    QString lastName;
    QString street1;
    QString street2;
    QString city;
    QString state;
    QString zip;
    qint32 countryNumber = 0;
};

// Up to four printable lines filled from the top; lines not needed are empty.
using AddressLines = std::array<QString, 4>;

// The block shown wherever an address is printed or displayed: company or name, the street lines
// and "City, ST  Zip", followed by the country's name when it is not the home country. With a
// company and two street lines the person's name is left out, so four lines always suffice.
AddressLines FormatAddressLines(Database& db, const AddressInput& address,
                                qint32 homeCountryNumber);

// The last line of an address: "City, ST  Zip", followed by a blank and the country's name when
// one is given; the empty text when city, state and zip are blank and no country is named.
QString FormatLastAddressLine(const AddressInput& address, const QString& country);

// The caption of the state field for each country ("State", "Province"...), by CountryNumber.
// A number without a country, or a country without a caption, gives the empty text.
QMap<qint32, QString> LoadStateLabels(Database& db);

} // namespace ovra
