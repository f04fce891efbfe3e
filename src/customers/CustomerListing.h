#pragma once

#include "customers/CustomerLine.h"

#include <QString>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// What the Find frame's number box looks for, in the order of its list.
enum class CustomerFindKind {
    CustomerNumber = 0,
    OrderNumber = 1,
    InvoiceNumber = 2,
    PONumber = 3
};

// The Find frame as the user left it. Texts are as typed; the listing trims and upper-cases them.
struct CustomerSearch {
    CustomerFindKind findKind = CustomerFindKind::CustomerNumber;
    QString findText;
    QString lastName; // compared with the company name, which holds a person's last name too
    QString firstName;
    QString city;
    QString zip;
    QString notes;
    QString phoneNumber;
    QString startCustomerNumber;
    QString stateCode;        // the chosen state's or province's code, "" for all
    qint64 countryNumber = 0; // 0 for all countries
    bool wholesale = true;
    bool retail = true;
};

// The lines of a customer-list load, in the order the rows were read (the list sorts them).
struct CustomerListing {
    std::vector<CustomerLine> lines;
    // The order a find by order, invoice or PO number found (the last one for a PO), else 0.
    qint64 foundOrderNumber = 0;
    // A find by number listed an inactive customer: the inactive box is to be ticked.
    bool listedInactive = false;
};

// Loads the customer list. Without a search every customer is listed, inactive ones only when
// asked for. With one, a find by number lists the customers it finds whatever the filters say;
// an empty number box lists the customers that pass every filter, and only those of type "W" or
// "R" whose box is ticked.
CustomerListing ListCustomers(Database& db, CustomerSort sort, bool includeInactive,
                              const std::optional<CustomerSearch>& search);

// The line of one customer read again by key, for a list that adds or replaces a line; nothing
// when the row is gone.
std::optional<CustomerLine> ReadCustomerLine(Database& db, qint64 customerNumber,
                                             CustomerSort sort);

} // namespace ovra
