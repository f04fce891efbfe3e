#pragma once

#include <QString>

namespace ovra {

// The orders of the customer list: by company (the list's own order for any unknown choice), by
// last name, or by the customer number users see.
enum class CustomerSort { Company = 0, LastName = 1, CustomerNumber = 2 };

// The fields of a customer row that its line in the customer list shows.
struct CustomerLineFields {
    qint64 customerNumber = 0;
    double displayCustomerNumber = 0;
    QString status;
    QString companyName;
    QString lastName;
    QString firstName;
    QString city;
    QString state;
    QString zip;
};

// One line of the customer list: its text, the key the list is sorted and searched by, and the
// customer's internal number.
struct CustomerLine {
    QString text;
    QString sortKey;
    qint64 customerNumber = 0;
};

// The state as lists and addresses show it: the armed-forces regions "A1" to "A4" read "AE".
QString shownState(const QString& storedState);

// The customer number as users see it: "1042", never "1042.0".
QString displayCustomerNumberText(double displayCustomerNumber);

// The customer's line in the chosen sort: "Bell Farm Supply (1042) Kingston, ON K7L 3N6",
// "Smith, Anna* (87) ...", or in the number sort "......1042 - Bell Farm Supply, ...", whose
// leading dots make the list's text order the numbers' order.
CustomerLine customerLine(const CustomerLineFields& fields, CustomerSort sort);

// The text the list is kept in order by and the incremental search compares: the line without
// apostrophes, folded as names are ordered (accents removed, case folded). Both must agree, or
// the search lands on the wrong line.
QString customerSortKey(const QString& lineText);

} // namespace ovra
