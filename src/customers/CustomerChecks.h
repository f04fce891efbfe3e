#pragma once

#include <QString>

namespace ovra {

class Database;

// What the customer dialog's OK checks before it saves, in this order.
enum class CustomerCheck {
    Passed,
    NumberWillBeReset,    // empty number box with a proposal: the proposal comes back
    NumberMissing,        // empty number box under manual numbering
    NumberStartsWithZero, // "0123"
    NumberTaken,          // another customer has the display number
    NoNameOrCompany,      // focus to the first name
    NoLastName,           // a first name alone; focus to the last name
    NoCountry,
};

struct CustomerCheckInput {
    QString numberText;
    double proposedDisplayNumber = 0; // 0 under manual numbering
    // The row that may keep its number: the customer changed, or an add's placeholder; 0 for a
    // copy.
    qint64 ownCustomerNumber = 0;
    // An automatic proposal left untouched: when another user saved it meanwhile, the save moves
    // it on to the next free number instead of refusing it.
    bool numberMayMove = false;
    QString firstName;
    QString lastName;
    QString companyName;
    bool countrySelected = false;
};

CustomerCheck checkCustomer(Database& db, const CustomerCheckInput& input);

// The checks a customer shares with a ship-to address, in this order: a name or a company, a
// last name with a first name, a country. Passed, or the first refusal.
CustomerCheck checkNameAndCountry(const QString& firstName, const QString& lastName,
                                  const QString& companyName, bool countrySelected);

// Whether a saved customer other than `ownCustomerNumber` shows this number. Placeholders
// (number 0) never collide with a typed number.
bool isDisplayNumberTaken(Database& db, double displayNumber, qint64 ownCustomerNumber);

// The number box's value: its digits, 0 when empty.
double displayNumberFromText(const QString& text);

struct CheckMessage {
    QString text;
    QString title;
};
CheckMessage checkMessage(CustomerCheck check);

} // namespace ovra
