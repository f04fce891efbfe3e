#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ovra {

// One Customer row as the customer dialog and the export read it. A customer without a company
// holds its last name as CompanyName.
struct CustomerRecord {
    QDate dateAdded;
    QDate dateChanged;
    qint64 customerNumber = 0;
    double displayCustomerNumber = 0;
    QString companyName;
    QString firstName;
    QString lastName;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zip;
    QString workPhone;
    QString homePhone;
    QString cellPhone;
    QString faxNumber;
    QString email;
    bool contactByEmail = true;
    QString notes;
    qint32 countryNumber = 1;
    QString status = QStringLiteral("A");
    QString customerType = QStringLiteral("R");
    bool taxExempt = false;
    double discountPct = 0;

    // The company as a person's dialog shows it: empty when it only repeats the last name.
    QString companyShown() const { return companyName == lastName ? QString() : companyName; }
};

CustomerRecord customerFromRow(const Row& row);
std::optional<CustomerRecord> readCustomer(Database& db, qint64 customerNumber);

// Every field but DateAdded and the key, in the order the dialog writes them.
FieldValues customerFields(const CustomerRecord& customer);
// The same with DateAdded first, for a new row.
FieldValues newCustomerFields(const CustomerRecord& customer);

} // namespace ovra
