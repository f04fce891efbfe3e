/*
 * Converts between a customer's stored row and a CustomerRecord. customerFromRow reads each column
 * by its name, and readCustomer selects the model's columns for one key and converts the first
 * row. customerFields gives the column values an update writes, and newCustomerFields puts
 * DateAdded in front of them for an insert. CustomerNumber is never among the written fields; for
 * a new customer the key comes from insertWithNextKey in addCustomerPlaceholder.
 */
#include "customers/CustomerRecord.h"

#include "platform/StoredValues.h"
#include "schema/ModelColumns.h"

namespace ovra {

CustomerRecord customerFromRow(const Row& row) {
    // Column names are looked up exactly as the table spells them, including the lower-case "city"
    // and "zip".
    const auto text = [&row](const char* name) {
        return row.value(QLatin1String(name)).toString();
    };
    CustomerRecord c;
    // Both dates are read through dateTimeFromStored, and only their date part is kept.
    c.dateAdded = dateTimeFromStored(row.value(QStringLiteral("DateAdded"))).date();
    c.dateChanged = dateTimeFromStored(row.value(QStringLiteral("DateChanged"))).date();
    c.customerNumber = row.value(QStringLiteral("CustomerNumber")).toLongLong();
    c.displayCustomerNumber = row.value(QStringLiteral("DisplayCustomerNumber")).toDouble();
    c.companyName = text("CompanyName");
    c.firstName = text("FirstName");
    c.lastName = text("LastName");
    c.address1 = text("Address1");
    c.address2 = text("Address2");
    c.city = text("city");
    c.state = text("State");
    c.zip = text("zip");
    c.workPhone = text("WorkPhone");
    c.homePhone = text("HomePhone");
    c.cellPhone = text("CellPhone");
    c.faxNumber = text("FaxNumber");
    c.email = text("Email");
    // Yes/no and percentage columns go through the stored-value helpers rather than a plain
    // QVariant conversion.
    c.contactByEmail = yesNoFromStored(row.value(QStringLiteral("ContactByEmail")));
    c.notes = text("Notes");
    c.countryNumber = row.value(QStringLiteral("CountryNumber")).toInt();
    c.status = text("Status");
    c.customerType = text("CustomerType");
    c.taxExempt = yesNoFromStored(row.value(QStringLiteral("TaxExempt")));
    c.discountPct = realFromStored(row.value(QStringLiteral("DiscountPct")));
    return c;
}

std::optional<CustomerRecord> readCustomer(Database& db, qint64 customerNumber) {
    // Built once, on the first call, from the model's column list for Customer.
    static const QString sql = schema::selectModelColumns(QStringLiteral("Customer")) +
                               QStringLiteral(" WHERE CustomerNumber = ?");
    const auto rows = db.query(sql, {customerNumber});
    // A key with no row gives nothing.
    if (rows.empty()) {
        return std::nullopt;
    }
    // Any further rows for the key are ignored.
    return customerFromRow(rows.front());
}

FieldValues customerFields(const CustomerRecord& c) {
    // Neither CustomerNumber nor DateAdded is written, so an update never changes a customer's key
    // or its date added.
    return {{QStringLiteral("DateChanged"), c.dateChanged},
            {QStringLiteral("DisplayCustomerNumber"), c.displayCustomerNumber},
            {QStringLiteral("CompanyName"), c.companyName},
            {QStringLiteral("FirstName"), c.firstName},
            {QStringLiteral("LastName"), c.lastName},
            {QStringLiteral("Address1"), c.address1},
            {QStringLiteral("Address2"), c.address2},
            {QStringLiteral("city"), c.city},
            {QStringLiteral("State"), c.state},
            {QStringLiteral("zip"), c.zip},
            {QStringLiteral("WorkPhone"), c.workPhone},
            {QStringLiteral("HomePhone"), c.homePhone},
            {QStringLiteral("CellPhone"), c.cellPhone},
            {QStringLiteral("FaxNumber"), c.faxNumber},
            {QStringLiteral("Email"), c.email},
            {QStringLiteral("ContactByEmail"), c.contactByEmail},
            {QStringLiteral("Notes"), c.notes},
            {QStringLiteral("CountryNumber"), c.countryNumber},
            {QStringLiteral("Status"), c.status},
            {QStringLiteral("CustomerType"), c.customerType},
            {QStringLiteral("TaxExempt"), c.taxExempt},
            {QStringLiteral("DiscountPct"), c.discountPct}};
}

FieldValues newCustomerFields(const CustomerRecord& customer) {
    FieldValues fields = customerFields(customer);
    // DateAdded is written only for a new row, and is placed first.
    fields.insert(fields.begin(), {QStringLiteral("DateAdded"), customer.dateAdded});
    return fields;
}

} // namespace ovra
