/*
 * Builds a company database in a test folder with the orders, customers and contacts emptied out,
 * and inserts rows into it for mailing tests. Each add method starts from a list of default
 * fields, mostly blank address fields, and merged() overlays the caller's fields before the
 * insert. All the methods share the one connection opened by the constructor.
 */
#include "MailingFixture.h"

#include "platform/StoredValues.h"

namespace ovra::test {

namespace {

// The defaults, with each field the caller names replaced.
FieldValues merged(FieldValues defaults, const FieldValues& fields) {
    for (const auto& [name, value] : fields) {
        bool replaced = false;
        for (auto& field : defaults) {
            if (field.first.compare(name, Qt::CaseInsensitive) == 0) {
                field.second = value;
                replaced = true;
            }
        }
        if (!replaced) {
            defaults.emplace_back(name, value);
        }
    }
    return defaults;
}

// Empty strings rather than nulls for every address field, and country number 1.
FieldValues blankAddress() {
    FieldValues fields;
    for (const char* name :
         {"CompanyName", "FirstName", "LastName", "Address1", "Address2", "City", "State", "Zip"}) {
        fields.emplace_back(QLatin1String(name), QString());
    }
    fields.emplace_back(QStringLiteral("CountryNumber"), 1);
    return fields;
}

} // namespace

MailingFixture::MailingFixture() {
    // The zip codes are installed alongside the company database.
    folder.installCompanyDatabase();
    folder.installZipCodes();
    db_ = folder.openCompany();
    // Orders are emptied before the customers they refer to.
    db_->exec(QStringLiteral("DELETE FROM OrderHeader"));
    db_->exec(QStringLiteral("DELETE FROM Customer"));
    db_->exec(QStringLiteral("DELETE FROM Contact"));
}

// `display` is the number the program shows and the labels window selects by; `number` is the
// row's key.
void MailingFixture::addCustomer(qint64 number, double display, const FieldValues& fields) {
    FieldValues defaults = blankAddress();
    defaults.insert(defaults.end(), {{QStringLiteral("CustomerNumber"), number},
                                     {QStringLiteral("DisplayCustomerNumber"), display},
                                     {QStringLiteral("Status"), QStringLiteral("A")},
                                     {QStringLiteral("CustomerType"), QStringLiteral("R")},
                                     {QStringLiteral("Email"), QString()},
                                     {QStringLiteral("ContactByEmail"), storedYesNo(true)},
                                     {QStringLiteral("CellPhone"), QString()},
                                     {QStringLiteral("FaxNumber"), QString()}});
    db_->insert(QStringLiteral("Customer"), merged(defaults, fields));
}

// Both paid date and ship date hold noDateMarker() stored as a date-time, and the card fields are
// empty strings.
void MailingFixture::addOrder(qint64 number, qint64 customer, const QDate& day, int shippedStatus) {
    const QString empty;
    db_->insert(QStringLiteral("OrderHeader"),
                {{QStringLiteral("OrderNumber"), number},
                 {QStringLiteral("CustomerNumber"), customer},
                 {QStringLiteral("OrderDate"), storedDate(day)},
                 {QStringLiteral("PaidDate"), storedDateTime(noDateMarker())},
                 {QStringLiteral("CCNumber"), empty},
                 {QStringLiteral("CCExpirationMonth"), empty},
                 {QStringLiteral("CCExpirationYear"), empty},
                 {QStringLiteral("CCNotes"), empty},
                 {QStringLiteral("ShippedStatus"), shippedStatus},
                 {QStringLiteral("ShipDate"), storedDateTime(noDateMarker())},
                 {QStringLiteral("ShippingNotes"), empty},
                 {QStringLiteral("CCVCode"), empty}});
}

// A ship-to address for an order, filled the same way as a customer's address.
void MailingFixture::addShipTo(qint64 order, const FieldValues& fields) {
    FieldValues defaults = blankAddress();
    defaults.emplace_back(QStringLiteral("OrderNumber"), order);
    db_->insert(QStringLiteral("OrderShipTo"), merged(defaults, fields));
}

// Contacts get blank phone, fax, e-mail, web site and notes unless `fields` names them.
void MailingFixture::addContact(qint64 number, const FieldValues& fields) {
    FieldValues defaults = blankAddress();
    defaults.insert(defaults.end(), {{QStringLiteral("ContactNumber"), number},
                                     {QStringLiteral("PhoneNumber"), QString()},
                                     {QStringLiteral("FaxNumber"), QString()},
                                     {QStringLiteral("Email"), QString()},
                                     {QStringLiteral("WebSite"), QString()},
                                     {QStringLiteral("Notes"), QString()}});
    db_->insert(QStringLiteral("Contact"), merged(defaults, fields));
}

// Always one of the item, dated `day`.
void MailingFixture::addOrderLine(qint64 order, int line, qint64 item, const QDate& day) {
    db_->insert(QStringLiteral("OrderDetail"), {{QStringLiteral("OrderNumber"), order},
                                                {QStringLiteral("LineNumber"), line},
                                                {QStringLiteral("ItemNumber"), item},
                                                {QStringLiteral("Quantity"), 1},
                                                {QStringLiteral("OrderDate"), storedDate(day)}});
}

} // namespace ovra::test
