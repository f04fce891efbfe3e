#pragma once

#include "customers/CustomerChecks.h"
#include "orders/OrderRecord.h"

#include <optional>

namespace ovra {

class Database;

// What the ship-to dialog holds when OK is pressed, as typed.
struct ShipToForm {
    QString firstName;
    QString lastName;
    QString companyName;
    QString address1;
    QString address2;
    QString city;
    QString stateText; // the free-text state box, whichever country is chosen
    QString zip;
    std::optional<qint32> country; // none: no country chosen
    QString storedState;           // what the chosen country's state control gives
};

// A form with nothing typed in it stands for "ships to the customer". A company name alone is an
// address like any other.
bool isShipToBlank(const ShipToForm& form);

// OK's checks, those of a customer's name and country: Passed or the first refusal.
CustomerCheck checkShipTo(const ShipToForm& form);

// The row OK keeps: every text trimmed, the last name standing in for an empty company name.
ShipToRecord shipToRecordOf(const ShipToForm& form);

// What the company box shows of a stored row: nothing when it only repeats the last name.
QString companyShown(const ShipToRecord& record);

std::optional<ShipToRecord> readShipTo(Database& db, qint64 orderNumber);
qint32 customerCountry(Database& db, qint64 customerNumber);

// The order's OrderShipTo row changed or added in one immediate transaction, or deleted (nothing
// when there is none). The order's DifferentShipTo is left to its next Close.
void saveShipTo(Database& db, qint64 orderNumber, const ShipToRecord& record);
void deleteShipTo(Database& db, qint64 orderNumber);

} // namespace ovra
