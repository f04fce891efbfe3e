#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// One row of the order list: every row of an order carries its OrderNumber, so a command acts on
// whichever row of the order is selected; separators and "NO ORDERS" carry 0.
struct OrderListRow {
    QString text;
    qint64 orderNumber = 0;
};

// The orders of a customer or of a day as fixed-column rows for the fixed-pitch font: per order
// a separator (from the second order on), the customer (day view only), the header, the payment,
// one row per line, the shipping and the charges, each where the order calls for it. An order
// date that cannot be read shows as "damaged" in its header row; an absent one shows nothing.
struct OrderListing {
    std::vector<OrderListRow> rows;
    int orderCount = 0;
    Currency total;
    // An order's stored total is damaged: its row and the sum say "damaged" instead of a number.
    bool isTotalDamaged = false;

    // "No Orders", "1 Order", "2 Orders".
    QString countText() const;
    // The sum of the order totals with the currency symbol; the symbol and "0.00" for none;
    // "damaged" when one of them is.
    QString totalText(const QString& currencySymbol) const;
};

// The customer's orders, newest first, then by number; lines by line number.
OrderListing OrdersOfCustomer(Database& db, qint64 customerNumber, const QString& currencySymbol);

// The orders of a whole day by number, only those of customers whose State holds the code when
// one is given; after them, every order whose date is damaged, by number, listed so named but
// neither counted nor summed. An order without a date lies in no day.
OrderListing OrdersOfDay(Database& db, const QDate& day, const QString& stateCode,
                         const QString& currencySymbol);

// The customer an order belongs to; nothing when another user deleted the order.
std::optional<qint64> CustomerOfOrder(Database& db, qint64 orderNumber);

} // namespace ovra
