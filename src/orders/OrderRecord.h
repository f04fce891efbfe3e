#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// One order as the order dialog reads it: the header with its invoice, ship-to and card values,
// and its lines with what the lines list and the pricing need of their items.
namespace ovra {

struct OrderHeaderRecord {
    qint64 orderNumber = 0;
    qint64 customerNumber = 0;
    QDate orderDate; // invalid when the order has none, or its stored one is damaged
    // The order date as stored when it is damaged: present, and no date in the program's form.
    std::optional<QString> damagedOrderDate;
    std::optional<QDate> paidDate; // none: not paid
    std::optional<QDate> shipDate; // none: not shipped
    int orderType = 0;             // 1 retail, 2 wholesale; 0 in a new order's row
    int orderMethod = 0;           // 0 none
    int sourceNumber = 0;          // 0 none
    int paymentType = 0;           // 1 charge, 2 check or cash
    int shippedStatus = 0;         // 1 yes, 2 no, 3 N/A; 0 when empty
    bool invoiceCustomer = false;
    bool differentShipTo = false;
    Currency shippingCharge;
    Currency tax;
    Currency orderTotal;
    QString ccExpirationMonth;
    QString ccExpirationYear;
    QString ccNotes;
    QString shippingNotes;
};

struct InvoiceRecord {
    QString invoiceNumber;
    QString customerPONumber;
    QString notes;
};

struct ShipToRecord {
    QString companyName;
    QString firstName;
    QString lastName;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zip;
    qint32 countryNumber = 0;
};

// The card number and code as the user may see them.
struct CardValues {
    QString number;        // opened, or the header's mask
    QString code;          // opened, or empty
    bool isMasked = false; // the values could not be opened for this user
};

struct OrderLineRecord {
    int lineNumber = 0;
    qint64 itemNumber = 0;
    qint64 quantity = 0; // signed
    Currency price;
    // The item; empty texts and false when its row is gone.
    bool itemFound = false;
    QString displayItemNumber; // as stored: right-aligned in 20
    QString styleDescription;
    qint64 colorNumber = 0;
    QString colorCode;
    qint64 sizeNumber = 0;
    QString sizeDescription;
    bool itemActive = false;
    bool taxable = false;
    bool tracked = false;
};

struct LoadedOrder {
    OrderHeaderRecord header;
    std::optional<InvoiceRecord> invoice;
    std::optional<ShipToRecord> shipTo;
    CardValues card;
    std::vector<OrderLineRecord> lines; // by LineNumber
};

} // namespace ovra
