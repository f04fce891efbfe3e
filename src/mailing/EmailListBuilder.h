#pragma once

#include "platform/StoredKey.h"
#include "settings/MessageText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace ovra {

class Database;

// What the list builder's choices say about the customers to take.
struct EmailListChoices {
    double fromCustomer = 0; // display numbers, both ends included
    double toCustomer = 0;
    bool retail = true;
    bool wholesale = true;
    bool includeInactive = false;
    bool includeNoEmailContact = false; // customers who do not want e-mail too
    bool allOrderDates = true;
    QDate start; // both ends included
    QDate end;
    // Every listed line and style ticked; otherwise only the items of chosenStyles count, each
    // style as its table keeps it.
    bool allProducts = true;
    QList<StoredKey> chosenStyles;
};

// The choice a refusal sends the user back to.
enum class EmailChoiceFocus { FileName, FromCustomer, Unchanged };
struct EmailListRefusal {
    MessageText message;
    EmailChoiceFocus focus = EmailChoiceFocus::Unchanged;
};
// The first check the trimmed list name and the choices fail: a name, a customer range, a date
// range (tested even while all order dates are chosen) and a customer type.
std::optional<EmailListRefusal> emailListRefusal(const QString& name,
                                                 const EmailListChoices& choices);

// The addresses of the chosen customers, each as stored. With all order dates and all products,
// every chosen customer with an address, by address, whether or not they ever ordered;
// otherwise the chosen customers with an order line of a chosen product (in the date range, unless
// every order date is chosen, when a line counts whatever its date), each once, in the order of
// their first such order. Customers being added (display number 0) are never taken; two customers
// sharing an address are both taken. A selection by order dates is refused (DamagedStoredValue)
// when an order or line it could take has an order date that cannot be read.
QStringList selectEmailAddresses(Database& db, const EmailListChoices& choices);

// The highest customer number in use, 0 when there are no customers.
double highestDisplayCustomerNumber(Database& db);

} // namespace ovra
