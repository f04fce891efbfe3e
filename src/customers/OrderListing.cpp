#include "customers/OrderListing.h"

#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"

namespace ovra {

namespace {

// One query per list: an order's invoice, customer, lines and each line's item, style, colour
// and size come with it. Left joins, so a row missing from any of them shows blank columns.
const QString kSelect = QStringLiteral(
    "SELECT o.OrderNumber, o.OrderDate, o.PaidDate, o.ShipDate, o.ShippedStatus, o.OrderTotal, "
    "o.InvoiceCustomer, o.ShippingCharge, o.Tax, inv.InvoiceNumber, c.DisplayCustomerNumber, "
    "c.CompanyName, c.FirstName, c.LastName, d.LineNumber, d.Quantity, d.Price, s.Description, "
    "k.ColorCode, i.SizeNumber, z.Description "
    "FROM OrderHeader o "
    "LEFT JOIN Invoice inv ON inv.OrderNumber = o.OrderNumber "
    "LEFT JOIN Customer c ON c.CustomerNumber = o.CustomerNumber "
    "LEFT JOIN OrderDetail d ON d.OrderNumber = o.OrderNumber "
    "LEFT JOIN Item i ON i.ItemNumber = d.ItemNumber "
    "LEFT JOIN Style s ON s.StyleNumber = i.StyleNumber "
    "LEFT JOIN Color k ON k.ColorNumber = i.ColorNumber "
    "LEFT JOIN Size z ON z.SizeNumber = i.SizeNumber ");

enum Column {
    OrderNumber,
    OrderDate,
    PaidDate,
    ShipDate,
    ShippedStatus,
    OrderTotal,
    InvoiceCustomer,
    ShippingCharge,
    Tax,
    InvoiceNumber,
    DisplayCustomerNumber,
    CompanyName,
    FirstName,
    LastName,
    LineNumber,
    Quantity,
    Price,
    StyleDescription,
    ColorCode,
    SizeNumber,
    SizeDescription,
};

constexpr int kShippingNotApplicable = 3;
const QString kIndent = QStringLiteral("        ");

QString padded(QString value, int width, const char* alignment) {
    return PadText(value, width, QLatin1String(alignment));
}

// A number with the place for its sign: a blank in front of one that is not negative.
QString signedNumberText(double value) {
    const QString digits = QString::number(value, 'g', 15);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString shortDate(const QVariant& stored) {
    return FormatShortDate(dateTimeFromStored(stored));
}

class RowBuilder {
public:
    RowBuilder(OrderListing& listing, bool withCustomer, const QString& currencySymbol)
        : listing_(listing), withCustomer_(withCustomer), currencySymbol_(currencySymbol) {}

    void add(const QSqlQuery& q) {
        const qint64 order = q.value(OrderNumber).toLongLong();
        if (listing_.orderCount == 0 || order != order_) {
            finishOrder();
            startOrder(q, order);
        }
        if (!q.value(LineNumber).isNull()) {
            addLine(q);
        }
    }

    void finish() {
        finishOrder();
        if (listing_.orderCount == 0) {
            listing_.rows.push_back({QStringLiteral("NO ORDERS"), 0});
        }
    }

private:
    void push(QString text) { listing_.rows.push_back({std::move(text), order_}); }

    void startOrder(const QSqlQuery& q, qint64 order) {
        if (listing_.orderCount > 0) {
            listing_.rows.push_back({QStringLiteral(" "), 0});
        }
        order_ = order;
        ++listing_.orderCount;
        const Currency total = Currency::fromStoredVariant(q.value(OrderTotal));
        listing_.total += total;
        if (withCustomer_) {
            push(customerText(q));
        }
        push(shortDate(q.value(OrderDate)) + QStringLiteral("  Order# ") + QString::number(order) +
             QStringLiteral("  Order Total ") +
             FormatPicture(total, QStringLiteral("###,##0.00"), currencySymbol_));
        const bool paid = !isNoDateMarker(dateTimeFromStored(q.value(PaidDate)));
        const QString invoice = TrimBlanks(q.value(InvoiceNumber).toString());
        if (yesNoFromStored(q.value(InvoiceCustomer))) {
            push(paid ? QStringLiteral("  Invoice Number ") + invoice +
                            QStringLiteral(" Paid on ") + shortDate(q.value(PaidDate))
                      : QStringLiteral("  NOT PAID - Invoice Number ") + invoice);
        } else if (!paid) {
            push(QStringLiteral("  ORDER NOT PAID"));
        }
        shippedStatus_ = q.value(ShippedStatus).toInt();
        shipDate_ = dateTimeFromStored(q.value(ShipDate));
        shipping_ = Currency::fromStoredVariant(q.value(ShippingCharge));
        tax_ = Currency::fromStoredVariant(q.value(Tax));
    }

    QString customerText(const QSqlQuery& q) const {
        const QVariant number = q.value(DisplayCustomerNumber);
        if (number.isNull()) {
            return QStringLiteral("Cust# ");
        }
        const QString company = q.value(CompanyName).toString();
        const QString first = q.value(FirstName).toString();
        const QString last = q.value(LastName).toString();
        const QString person = first + QLatin1Char(' ') + last;
        QString name;
        if (last == company) {
            name = person;
        } else {
            name = company;
            if (!first.isEmpty() || !last.isEmpty()) {
                name += QStringLiteral(", ") + person;
            }
        }
        return QStringLiteral("Cust#") + signedNumberText(number.toDouble()) + QLatin1Char(' ') +
               name;
    }

    void addLine(const QSqlQuery& q) {
        const bool sized = q.value(SizeNumber).toLongLong() > 1;
        push(QStringLiteral("  ") + padded(q.value(Quantity).toString(), 5, "L") +
             QLatin1Char(' ') + padded(q.value(StyleDescription).toString(), 20, "R") +
             QLatin1Char(' ') + padded(q.value(ColorCode).toString(), 3, "R") + QLatin1Char(' ') +
             padded(sized ? q.value(SizeDescription).toString() : QString(), 10, "R") +
             QLatin1Char(' ') +
             padded(FormatAmount(Currency::fromStoredVariant(q.value(Price))), 9, "L"));
    }

    void finishOrder() {
        if (listing_.orderCount == 0) {
            return;
        }
        if (shippedStatus_ != kShippingNotApplicable) {
            push(isNoDateMarker(shipDate_)
                     ? kIndent + QStringLiteral("NOT SHIPPED")
                     : kIndent + QStringLiteral("Shipped on ") + GetDayName(shipDate_.date()) +
                           QLatin1Char(' ') + FormatShortDate(shipDate_));
        }
        QString charges;
        if (!shipping_.isZero()) {
            charges = kIndent + QStringLiteral("Shipping = ") + FormatAmount(shipping_);
        }
        if (!tax_.isZero()) {
            charges += (charges.isEmpty() ? kIndent : QStringLiteral("      ")) +
                       QStringLiteral("Tax = ") + FormatAmount(tax_);
        }
        if (!charges.isEmpty()) {
            push(charges);
        }
    }

    OrderListing& listing_;
    bool withCustomer_;
    const QString& currencySymbol_;
    qint64 order_ = 0;
    int shippedStatus_ = 0;
    QDateTime shipDate_;
    Currency shipping_;
    Currency tax_;
};

OrderListing buildListing(Database& db, const OrderListingQuery& query, bool withCustomer,
                          const QString& currencySymbol) {
    OrderListing listing;
    RowBuilder builder(listing, withCustomer, currencySymbol);
    db.forEach(query.sql, query.params, [&](const QSqlQuery& q) { builder.add(q); });
    builder.finish();
    return listing;
}

} // namespace

QString OrderListing::countText() const {
    switch (orderCount) {
    case 0:
        return QStringLiteral("No Orders");
    case 1:
        return QStringLiteral("1 Order");
    default:
        return QString::number(orderCount) + QStringLiteral(" Orders");
    }
}

QString OrderListing::totalText(const QString& currencySymbol) const {
    return FormatPicture(total, QStringLiteral("#,###,##0.00"), currencySymbol);
}

OrderListingQuery CustomerOrdersQuery(qint64 customerNumber) {
    return {kSelect + QStringLiteral("WHERE o.CustomerNumber = ? "
                                     "ORDER BY o.OrderDate DESC, o.OrderNumber, d.LineNumber"),
            {customerNumber}};
}

OrderListingQuery DayOrdersQuery(const QDate& day, const QString& stateCode) {
    OrderListingQuery query{kSelect + QStringLiteral("WHERE o.OrderDate >= ? AND o.OrderDate < ? "),
                            {storedDate(day), storedDate(day.addDays(1))}};
    if (!stateCode.isEmpty()) {
        query.sql += QStringLiteral("AND c.State = ? ");
        query.params << stateCode;
    }
    query.sql += QStringLiteral("ORDER BY o.OrderNumber, d.LineNumber");
    return query;
}

OrderListing OrdersOfCustomer(Database& db, qint64 customerNumber, const QString& currencySymbol) {
    return buildListing(db, CustomerOrdersQuery(customerNumber), false, currencySymbol);
}

OrderListing OrdersOfDay(Database& db, const QDate& day, const QString& stateCode,
                         const QString& currencySymbol) {
    return buildListing(db, DayOrdersQuery(day, stateCode), true, currencySymbol);
}

std::optional<qint64> CustomerOfOrder(Database& db, qint64 orderNumber) {
    const QVariant customer =
        db.scalar(QStringLiteral("SELECT CustomerNumber FROM OrderHeader WHERE OrderNumber = ?"),
                  {orderNumber});
    if (customer.isNull()) {
        return std::nullopt;
    }
    return customer.toLongLong();
}

} // namespace ovra
