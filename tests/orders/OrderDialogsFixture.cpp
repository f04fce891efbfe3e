/*
 * Adds the two orders the small order dialogs are opened on, on top of the order fixture.
 * addOrderDialogsFixture first runs addOrderFixture, which commits its own transaction. It then
 * inserts country 3 and two header rows in one immediate transaction. addOrderHeader builds each
 * row with a fixed set of defaults, so only number, customer and date vary.
 */
#include "OrderDialogsFixture.h"

#include "OrderFixture.h"
#include "platform/StoredValues.h"

#include <QDate>

namespace ovra::test::orders {

// OrderDate goes through storedDate while PaidDate and ShipDate go through storedDateTime of the
// no-date marker. Each order therefore starts unpaid and unshipped. The card fields are empty
// strings rather than nulls.
void addOrderHeader(Database& db, qint64 orderNumber, qint64 customerNumber, const QDate& date) {
    db.insert(QStringLiteral("OrderHeader"),
              {{QStringLiteral("OrderNumber"), orderNumber},
               {QStringLiteral("CustomerNumber"), customerNumber},
               {QStringLiteral("OrderDate"), storedDate(date)},
               {QStringLiteral("PaidDate"), storedDateTime(noDateMarker())},
               {QStringLiteral("OrderType"), 1},
               {QStringLiteral("OrderMethod"), 1},
               {QStringLiteral("SourceNumber"), 1},
               {QStringLiteral("PaymentType"), 2},
               {QStringLiteral("DifferentShipTo"), false},
               {QStringLiteral("InvoiceCustomer"), false},
               {QStringLiteral("CCNumber"), QString()},
               {QStringLiteral("CCExpirationMonth"), QString()},
               {QStringLiteral("CCExpirationYear"), QString()},
               {QStringLiteral("CCNotes"), QString()},
               {QStringLiteral("ShippedStatus"), 2},
               {QStringLiteral("ShipDate"), storedDateTime(noDateMarker())},
               {QStringLiteral("ShippingNotes"), QString()},
               {QStringLiteral("CCVCode"), QString()}});
}

void addOrderDialogsFixture(Database& db) {
    // Runs first, and outside this transaction, so customers C1 and C3 are committed before the
    // headers that name them are inserted.
    addOrderFixture(db);
    Transaction transaction(db, Transaction::Kind::Immediate);
    db.insert(QStringLiteral("Country"),
              {{QStringLiteral("CountryNumber"), kAbroad},
               {QStringLiteral("Description"), QStringLiteral("Germany")},
               {QStringLiteral("StateDescription"), QStringLiteral("Land")}});
    // Both orders carry the same date; only the customer, and through it the country, tells them
    // apart.
    addOrderHeader(db, kHomeOrder, kC1, QDate(2024, 7, 10));
    addOrderHeader(db, kAbroadOrder, kC3, QDate(2024, 7, 10));
    transaction.commit();
}

} // namespace ovra::test::orders
