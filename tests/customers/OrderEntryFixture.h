#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>

namespace ovra::test {

// Rows the order-entry tests are written against, inserted in place of the template's sample
// customers and orders.
struct FixtureCustomer {
    qint64 number;
    double display;
    QString status;
    QString type;
    QString company;
    QString first;
    QString last;
    QString city;
    QString state;
    QString zip;
    int country = 1;
    QString workPhone = {};
    QString notes = {};
    QString email = {};
    bool contactByEmail = true;
};

// Internal numbers of the sample customers.
enum SampleCustomer : qint64 {
    kBellFarm = 1,    // 1042 "Bell Farm Supply", John Bell, Kingston ON K7L 3N6, country 2, "W"
    kAnnaSmith = 2,   // 87, inactive, no company
    kPatOBrien = 3,   // 17
    kSmithsonCo = 4,  // 250, contact Mary Jones, work phone 555-1234, "W"
    kSamLee = 5,      // 300, state "A3"
    kIdaGrant = 6,    // 1234567890
    kXavierLtd = 7,   // 400, customer type "X"
    kPlaceholder = 8, // display number 0: another user's add in progress
};

// Empties Customer and OrderHeader (with what cascades from it) and inserts the sample customers.
void useSampleCustomers(Database& db);
void addCustomer(Database& db, const FixtureCustomer& customer);

struct FixtureOrder {
    qint64 number;
    qint64 customer;
    QDate orderDate;
    qint64 totalCents = 0;
    QDate paidDate = {}; // none: not paid
    QDate shipDate = {}; // none: not shipped
    int shippedStatus = 1;
    bool invoiced = false;
    qint64 shippingCents = 0;
    qint64 taxCents = 0;
};

void addOrder(Database& db, const FixtureOrder& order);
void addOrderLine(Database& db, qint64 order, int line, qint64 item, int quantity,
                  qint64 priceCents);
void addInvoice(Database& db, qint64 order, const QString& invoiceNumber, const QString& poNumber);

// An item of its own style, colour and size; returns its number.
struct FixtureItem {
    qint64 number;
    QString style;
    QString colorCode;
    qint64 sizeNumber; // 1 is "N/A - Not Applicable"
    QString sizeDescription = {};
    bool tracked = false;
    int inventory = 0;
};
void addItem(Database& db, const FixtureItem& item);
int inventoryOf(Database& db, qint64 item);

} // namespace ovra::test
