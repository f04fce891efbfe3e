#include "customers/OrderListing.h"

#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "platform/RepeatedTexts.h"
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

// A number with the place for its sign: a blank in front of one that is not negative.
QString signedNumberText(double value) {
    const QString digits = QString::number(value, 'g', 15);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

// A stored amount as the list shows it; a damaged one is named as such, never shown as a number.
QString amountText(const std::optional<Currency>& amount) {
    return amount ? FormatAmount(*amount) : QString::fromLatin1(kDamagedValueShown);
}

QDateTime storedDateTimeOf(QByteArrayView stored) {
    return dateTimeFromStored(QString::fromUtf8(stored));
}

// An order date as the list shows it; one that cannot be read is named as damaged, and the order
// is listed where the engine's comparison of the dates' text placed it.
QString orderDateText(QByteArrayView stored) {
    const QDateTime value = dateTimeOfStoredForm(stored);
    return value.isValid() ? FormatShortDate(value) : QString::fromLatin1(kDamagedValueShown);
}

// Rows come in thousands over a few days, items and styles: each stored date, description and
// shipping state is made into its text once and shared (RepeatedTexts), and the columns are read
// as the engine holds them.
class RowBuilder {
public:
    RowBuilder(OrderListing& listing, bool withCustomer, const QString& currencySymbol)
        : listing_(listing), withCustomer_(withCustomer), currencySymbol_(currencySymbol),
          orderDates_(orderDateText), shortDates_([](QByteArrayView stored) {
              return FormatShortDate(storedDateTimeOf(stored));
          }),
          shipping_([](QByteArrayView stored) {
              const QDateTime shipped = storedDateTimeOf(stored);
              return isNoDateMarker(shipped)
                         ? kIndent + QStringLiteral("NOT SHIPPED")
                         : kIndent + QStringLiteral("Shipped on ") + GetDayName(shipped.date()) +
                               QLatin1Char(' ') + FormatShortDate(shipped);
          }) {}

    void add(const StoredRow& q) {
        const qint64 order = q.integer(OrderNumber);
        if (!hasOrder_ || order != order_) {
            finishOrder();
            startOrder(q, order);
        }
        if (!q.isNull(LineNumber)) {
            addLine(q);
        }
    }

    // After the orders the list counts: "NO ORDERS" when there were none. Orders added after
    // this are listed, each with its rows, but neither counted nor summed.
    void finishCounted() {
        finishOrder();
        if (listing_.orderCount == 0) {
            listing_.rows.push_back({QStringLiteral("NO ORDERS"), 0});
        }
        isCounted_ = false;
    }

    void finish() {
        if (isCounted_) {
            finishCounted();
        } else {
            finishOrder();
        }
    }

private:
    void push(QString text) { listing_.rows.push_back({std::move(text), order_}); }

    void startOrder(const StoredRow& q, qint64 order) {
        if (!listing_.rows.empty()) {
            listing_.rows.push_back({QStringLiteral(" "), 0});
        }
        order_ = order;
        hasOrder_ = true;
        const std::optional<Currency> total = q.checkedMoney(OrderTotal);
        if (isCounted_) {
            ++listing_.orderCount;
            if (total) {
                listing_.total += *total;
            } else {
                listing_.isTotalDamaged = true;
            }
        }
        if (withCustomer_) {
            push(customerText(q));
        }
        QString date;
        switch (readStoredDate(q, OrderDate).kind) {
        case StoredDateKind::Absent:
            break;
        case StoredDateKind::Date:
            date = orderDates_.text(q, OrderDate);
            break;
        case StoredDateKind::Damaged:
            date = QString::fromLatin1(kDamagedValueShown);
            break;
        }
        push(date + QStringLiteral("  Order# ") + QString::number(order) +
             QStringLiteral("  Order Total ") +
             (total ? FormatPicture(*total, QStringLiteral("###,##0.00"), currencySymbol_)
                    : amountText(total)));
        const bool paid = !saysNoDate(q.variant(PaidDate));
        const QString invoice = TrimBlanks(q.text(InvoiceNumber));
        if (q.integer(InvoiceCustomer) != 0) {
            push(paid ? QStringLiteral("  Invoice Number ") + invoice +
                            QStringLiteral(" Paid on ") + shortDates_.text(q, PaidDate)
                      : QStringLiteral("  NOT PAID - Invoice Number ") + invoice);
        } else if (!paid) {
            push(QStringLiteral("  ORDER NOT PAID"));
        }
        isShippable_ = q.integer(ShippedStatus) != kShippingNotApplicable;
        shipped_ = isShippable_ ? shipping_.text(q, ShipDate) : QString();
        shippingCharge_ = q.checkedMoney(ShippingCharge);
        tax_ = q.checkedMoney(Tax);
    }

    QString customerText(const StoredRow& q) const {
        if (q.isNull(DisplayCustomerNumber)) {
            return QStringLiteral("Cust# ");
        }
        const QString company = q.text(CompanyName);
        const QString first = q.text(FirstName);
        const QString last = q.text(LastName);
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
        return QStringLiteral("Cust#") + signedNumberText(q.real(DisplayCustomerNumber)) +
               QLatin1Char(' ') + name;
    }

    void addLine(const StoredRow& q) {
        constexpr int kLineLength = 54;
        QString line;
        line.reserve(kLineLength);
        line += QLatin1String("  ");
        AppendPadded(line, q.text(Quantity), 5, 'L');
        line += QLatin1Char(' ');
        AppendPadded(line, styles_.text(q, StyleDescription), 20, 'R');
        line += QLatin1Char(' ');
        AppendPadded(line, colors_.text(q, ColorCode), 3, 'R');
        line += QLatin1Char(' ');
        AppendPadded(line, q.integer(SizeNumber) > 1 ? sizes_.text(q, SizeDescription) : QString(),
                     10, 'R');
        line += QLatin1Char(' ');
        // Ten places: a discount line's price may be "-12,346.07".
        AppendPadded(line, amountText(q.checkedMoney(Price)), 10, 'L');
        push(std::move(line));
    }

    void finishOrder() {
        if (!hasOrder_) {
            return;
        }
        hasOrder_ = false;
        if (isShippable_) {
            push(shipped_);
        }
        QString charges;
        if (shippingCharge_ != Currency()) {
            charges = kIndent + QStringLiteral("Shipping = ") + amountText(shippingCharge_);
        }
        if (tax_ != Currency()) {
            charges += (charges.isEmpty() ? kIndent : QStringLiteral("      ")) +
                       QStringLiteral("Tax = ") + amountText(tax_);
        }
        if (!charges.isEmpty()) {
            push(charges);
        }
    }

    OrderListing& listing_;
    bool withCustomer_;
    const QString& currencySymbol_;
    RepeatedTexts orderDates_;
    RepeatedTexts shortDates_;
    RepeatedTexts shipping_;
    RepeatedTexts styles_;
    RepeatedTexts colors_;
    RepeatedTexts sizes_;
    qint64 order_ = 0;
    bool hasOrder_ = false;
    bool isCounted_ = true;
    bool isShippable_ = false;
    QString shipped_;
    std::optional<Currency> shippingCharge_; // nullopt when damaged
    std::optional<Currency> tax_;
};

BoundStatement customerOrdersQuery(qint64 customerNumber) {
    return {kSelect + QStringLiteral("WHERE o.CustomerNumber = ? "
                                     "ORDER BY o.OrderDate DESC, o.OrderNumber, d.LineNumber"),
            {customerNumber}};
}

// The orders that `condition` (over OrderHeader o, with its values) lets through, only those of
// customers whose State holds the code when one is given, by number.
BoundStatement ordersByNumberQuery(const BoundStatement& condition, const QString& stateCode) {
    BoundStatement query{kSelect + QStringLiteral("WHERE ") + condition.sql, condition.params};
    if (!stateCode.isEmpty()) {
        query.sql += QStringLiteral(" AND c.State = ?");
        query.params << stateCode;
    }
    query.sql += QStringLiteral(" ORDER BY o.OrderNumber, d.LineNumber");
    return query;
}

// The orders of `counted`, then those of `listedOnly`, which are neither counted nor summed.
OrderListing buildListing(Database& db, const BoundStatement& counted,
                          const std::optional<BoundStatement>& listedOnly, bool withCustomer,
                          const QString& currencySymbol) {
    OrderListing listing;
    RowBuilder builder(listing, withCustomer, currencySymbol);
    const auto add = [&](const StoredRow& q) { builder.add(q); };
    db.forEachStored(counted.sql, counted.params, add);
    builder.finishCounted();
    if (listedOnly) {
        db.forEachStored(listedOnly->sql, listedOnly->params, add);
    }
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
    if (isTotalDamaged) {
        return QString::fromLatin1(kDamagedValueShown);
    }
    return FormatPicture(total, QStringLiteral("#,###,##0.00"), currencySymbol);
}

OrderListing OrdersOfCustomer(Database& db, qint64 customerNumber, const QString& currencySymbol) {
    return buildListing(db, customerOrdersQuery(customerNumber), std::nullopt, false,
                        currencySymbol);
}

OrderListing OrdersOfDay(Database& db, const QDate& day, const QString& stateCode,
                         const QString& currencySymbol) {
    // The day's orders by the dates' text, then every order whose date is damaged, wherever its
    // text sorts: no period can be said to hold such a date, so it belongs to no day's count, and
    // the list of any day shows it rather than leave it out (or among another day's orders) without
    // a word. Finding them reads every order's date, which takes a moment beside the day's rows.
    const BoundStatement ofTheDay{QStringLiteral("o.OrderDate >= ? AND o.OrderDate < ? AND NOT ") +
                                      damagedDateTest(QStringLiteral("o.OrderDate")),
                                  {storedDate(day), storedDate(day.addDays(1))}};
    const BoundStatement damaged{
        QStringLiteral("o.OrderNumber IN (SELECT OrderNumber FROM OrderHeader WHERE %1)")
            .arg(damagedDateTest(QStringLiteral("OrderDate"))),
        {}};
    return buildListing(db, ordersByNumberQuery(ofTheDay, stateCode),
                        ordersByNumberQuery(damaged, stateCode), true, currencySymbol);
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
