/*
 * Turns the ship-to dialog's fields into an OrderShipTo row, and reads, writes and deletes that
 * row for an order. The form's checks reuse the customer name-and-country checks. The stored row
 * trims every text and fills an empty company from the last name, which companyShown hides again
 * for display. saveShipTo updates first and inserts only when no row changed.
 */
#include "orders/ShipToEditing.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"

namespace ovra {

namespace {

const QString kShipTo = QStringLiteral("OrderShipTo");

} // namespace

bool isShipToBlank(const ShipToForm& form) {
    // The free-text state box counts here, but not the state control's value or the country, so a
    // form with only a country chosen is still blank.
    for (const QString* text : {&form.firstName, &form.lastName, &form.companyName, &form.address1,
                                &form.address2, &form.city, &form.stateText, &form.zip}) {
        if (!TrimBlanks(*text).isEmpty()) {
            return false;
        }
    }
    return true;
}

CustomerCheck checkShipTo(const ShipToForm& form) {
    return checkNameAndCountry(form.firstName, form.lastName, form.companyName,
                               form.country.has_value());
}

ShipToRecord shipToRecordOf(const ShipToForm& form) {
    ShipToRecord record;
    record.firstName = TrimBlanks(form.firstName);
    record.lastName = TrimBlanks(form.lastName);
    record.companyName = TrimBlanks(form.companyName);
    // For example, first "Ann", last "Lee" and no company stores company "Lee", which companyShown
    // then shows as empty.
    if (record.companyName.isEmpty()) {
        record.companyName = record.lastName;
    }
    record.address1 = TrimBlanks(form.address1);
    record.address2 = TrimBlanks(form.address2);
    record.city = TrimBlanks(form.city);
    record.zip = TrimBlanks(form.zip);
    // No country chosen is stored as 0.
    record.countryNumber = form.country.value_or(0);
    // The stored state comes from the country's state control, not from the free-text box.
    record.state = TrimBlanks(form.storedState);
    return record;
}

QString companyShown(const ShipToRecord& record) {
    // A company typed the same as the last name is also shown empty, since the row cannot tell the
    // two cases apart.
    return record.companyName == record.lastName ? QString() : record.companyName;
}

std::optional<ShipToRecord> readShipTo(Database& db, qint64 orderNumber) {
    const std::vector<Row> rows =
        db.query(QStringLiteral("SELECT CompanyName, FirstName, LastName, Address1, Address2, "
                                "city, State, zip, CountryNumber FROM OrderShipTo "
                                "WHERE OrderNumber = ?"),
                 {orderNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& row = rows.front();
    // The aggregate takes the values by position in the SELECT's column order, so ShipToRecord's
    // fields must be declared in that order; only the first row is used.
    return ShipToRecord{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                        row.value(3).toString(), row.value(4).toString(), row.value(5).toString(),
                        row.value(6).toString(), row.value(7).toString(), row.value(8).toInt()};
}

qint32 customerCountry(Database& db, qint64 customerNumber) {
    return db
        .scalar(QStringLiteral("SELECT CountryNumber FROM Customer WHERE CustomerNumber = ?"),
                {customerNumber})
        .toInt();
}

void saveShipTo(Database& db, qint64 orderNumber, const ShipToRecord& record) {
    const FieldValues fields{{QStringLiteral("CompanyName"), record.companyName},
                             {QStringLiteral("FirstName"), record.firstName},
                             {QStringLiteral("LastName"), record.lastName},
                             {QStringLiteral("Address1"), record.address1},
                             {QStringLiteral("Address2"), record.address2},
                             {QStringLiteral("city"), record.city},
                             {QStringLiteral("zip"), record.zip},
                             {QStringLiteral("CountryNumber"), record.countryNumber},
                             {QStringLiteral("State"), record.state}};
    // The update and the fallback insert run in one transaction, committed only after both.
    Transaction transaction(db, Transaction::Kind::Immediate);
    if (db.update(kShipTo, fields, QStringLiteral("OrderNumber = ?"), {orderNumber}) == 0) {
        FieldValues row = fields;
        // OrderNumber is put first in the insert's fields; the update matches rows by it instead.
        row.insert(row.begin(), {QStringLiteral("OrderNumber"), orderNumber});
        db.insert(kShipTo, row);
    }
    transaction.commit();
}

void deleteShipTo(Database& db, qint64 orderNumber) {
    db.exec(QStringLiteral("DELETE FROM OrderShipTo WHERE OrderNumber = ?"), {orderNumber});
}

} // namespace ovra
