/*
 * Turns customer, order and contact addresses from the database into label entries, each label a
 * run of slot-numbered lines ending in a separator. Every query selects the nine columns of
 * addressColumns, sometimes followed by a ship-to order number and nine more columns, and
 * addressAt and customerOrShipTo read them back by position. LabelBuilder reads the country names
 * once when it is built. Its add composes one address with composeLabel, naming the country only
 * outside the home country, and appends the lines to the caller's vector.
 */
#include "mailing/LabelBuilder.h"

#include "core/TextFormatting.h"
#include "orders/NewOrderDefaults.h"
#include "platform/BoundStatement.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "schema/DamagedOrderDates.h"

#include <algorithm>

namespace ovra {

namespace {

// The highest customer number the range boxes can hold.
constexpr double kHighestCustomerNumber = 9999999999.0;
// Customers read per query when a report hands over its list.
constexpr std::size_t kCustomersPerQuery = 500;

bool isBlank(const QString& text) {
    return TrimBlanks(text).isEmpty();
}

// The nine address columns of a Customer, Contact or OrderShipTo row under a table alias.
QString addressColumns(const QString& alias) {
    // addressAt reads the columns by position in this order, so the two must change together.
    QStringList columns;
    for (const char* name : {"CompanyName", "FirstName", "LastName", "Address1", "Address2", "City",
                             "State", "Zip", "CountryNumber"}) {
        columns << alias + QLatin1Char('.') + QLatin1String(name);
    }
    return columns.join(QStringLiteral(", "));
}
// Must equal the number of names in addressColumns. It is also the index of the first column a
// query puts after the address block.
constexpr int kAddressColumnCount = 9;

// first is 0 for the main address and kAddressColumnCount + 1 for a ship-to.
AddressInput addressAt(const StoredRow& row, int first) {
    AddressInput address;
    address.companyName = row.text(first);
    address.firstName = row.text(first + 1);
    address.lastName = row.text(first + 2);
    address.street1 = row.text(first + 3);
    address.street2 = row.text(first + 4);
    address.city = row.text(first + 5);
    address.state = row.text(first + 6);
    address.zip = row.text(first + 7);
    address.countryNumber = int(row.integer(first + 8));
    return address;
}

// The customer's address, or the ship-to address that follows it in the row when there is one
// (its order number, then its nine columns).
AddressInput customerOrShipTo(const StoredRow& row, bool withShipTo) {
    // With a ship-to, columns 0 to 8 are the customer, 9 is s.OrderNumber and 10 to 18 are the
    // ship-to. A null at 9 means the left join found no ship-to row, so the customer's own address
    // is used.
    if (withShipTo && !row.isNull(kAddressColumnCount)) {
        return addressAt(row, kAddressColumnCount + 1);
    }
    return addressAt(row, 0);
}

// The customer range's one query with its values.
BoundStatement customerRangeQuery(double from, double to, bool useShipTo) {
    // The ship-to of the customer's last order, the highest order number.
    const QString shipTo =
        useShipTo ? QStringLiteral(", s.OrderNumber, ") + addressColumns(QStringLiteral("s")) +
                        QStringLiteral(" FROM Customer c LEFT JOIN OrderShipTo s ON "
                                       "s.OrderNumber = (SELECT MAX(h.OrderNumber) FROM "
                                       "OrderHeader h WHERE h.CustomerNumber = c.CustomerNumber)")
                  : QStringLiteral(" FROM Customer c");
    // Both ends of the range are inclusive, and customer number breaks ties between equal display
    // numbers. The join looks only at the customer's highest order, so if that order has no
    // ship-to row the customer's address is used, even when an earlier order had one.
    return {QStringLiteral("SELECT ") + addressColumns(QStringLiteral("c")) + shipTo +
                QStringLiteral(" WHERE c.DisplayCustomerNumber >= ? AND c.DisplayCustomerNumber "
                               "<= ? AND c.DisplayCustomerNumber <> 0 ORDER BY "
                               "c.DisplayCustomerNumber, c.CustomerNumber"),
            {from, to}};
}

QString numberText(double number) {
    return QString::number(qint64(number));
}

} // namespace

// Example: company "Acme", first "Jo", last "Lee", street1 "1 Main", street2 blank. This gives
// "Acme" in slot 1, "Attn: Jo Lee" in 2, "1 Main" in 3, the last line in 4, then the separator.
std::vector<LabelEntry> composeLabel(const AddressInput& address, const QString& countryName) {
    std::vector<LabelEntry> label;
    const auto add = [&label](const QString& text, int slot) { label.push_back({text, slot}); };
    const QString company = TrimBlanks(address.companyName);
    if (!company.isEmpty() && TrimBlanks(address.lastName) != company) {
        add(address.companyName, kFirstLineSlot);
        bool hasAttention = false;
        // The Attn line takes slot 2 only while a street line is blank, so at most one street line
        // follows it and slot 3 is never filled twice.
        if ((isBlank(address.street1) || isBlank(address.street2)) &&
            (!isBlank(address.firstName) || !isBlank(address.lastName))) {
            add(QStringLiteral("Attn: ") + address.firstName + QLatin1Char(' ') + address.lastName,
                2);
            hasAttention = true;
        }
        if (!isBlank(address.street1)) {
            add(address.street1, hasAttention ? 3 : 2);
        }
        if (!isBlank(address.street2)) {
            add(address.street2, 3);
        }
    } else {
        // The name line is added even when both names are blank, so every label has a first-line
        // entry for LabelList to count and search.
        add(address.firstName + QLatin1Char(' ') + address.lastName, kFirstLineSlot);
        if (!isBlank(address.street1)) {
            add(address.street1, 2);
        }
        if (!isBlank(address.street2)) {
            add(address.street2, 3);
        }
    }
    // The state is changed on a copy, so the caller's address is untouched.
    AddressInput printed = address;
    static const QStringList kRegionCodes{"A1", "A2", "A3", "A4"};
    if (kRegionCodes.contains(printed.state)) {
        printed.state = QStringLiteral("AE");
    }
    const QString lastLine = FormatLastAddressLine(printed, countryName);
    if (!lastLine.isEmpty()) {
        add(lastLine, kLastLineSlot);
    }
    add(QStringLiteral(" "), kSeparatorSlot);
    return label;
}

// Example: 500 and 0 give 500 to 9999999999 with only toText set. 900 and 100 give 100 to 900 with
// both texts set. 0 and 0 stay as they are with no texts. The open end is filled before the swap
// test, so it is never swapped.
CustomerNumberRange resolveCustomerRange(double from, double to) {
    CustomerNumberRange range{from, to, std::nullopt, std::nullopt};
    if (range.from > 0 && range.to == 0) {
        range.to = kHighestCustomerNumber;
        range.toText = numberText(range.to);
    }
    if (range.to < range.from) {
        std::swap(range.from, range.to);
        range.fromText = numberText(range.from);
        range.toText = numberText(range.to);
    }
    return range;
}

// add looks countries up here. A number missing from the table gives an empty name, so that label
// prints no country.
LabelBuilder::LabelBuilder(Database& db, qint32 homeCountry) : db_(db), homeCountry_(homeCountry) {
    for (const Row& row :
         db.query(QStringLiteral("SELECT CountryNumber, Description FROM Country"))) {
        countries_.insert(row.value(0).toInt(), row.value(1).toString());
    }
}

void LabelBuilder::add(std::vector<LabelEntry>& labels, const AddressInput& address) const {
    const QString country =
        address.countryNumber == homeCountry_ ? QString() : countries_.value(address.countryNumber);
    const std::vector<LabelEntry> label = composeLabel(address, country);
    labels.insert(labels.end(), label.begin(), label.end());
}

std::vector<LabelEntry> LabelBuilder::customerRange(double from, double to, bool useShipTo) {
    const BoundStatement query = customerRangeQuery(from, to, useShipTo);
    std::vector<LabelEntry> labels;
    db_.forEachStored(query.sql, query.params,
                      [&](const StoredRow& row) { add(labels, customerOrShipTo(row, useShipTo)); });
    return labels;
}

std::vector<LabelEntry> LabelBuilder::ordersOfDay(const QDate& day, bool includeNotShipped,
                                                  bool useShipTo) {
    // Here each order's own ship-to is joined, not the customer's last one. The inner join with
    // Customer drops orders whose customer is gone.
    QString sql = QStringLiteral("SELECT ") + addressColumns(QStringLiteral("c"));
    if (useShipTo) {
        sql += QStringLiteral(", s.OrderNumber, ") + addressColumns(QStringLiteral("s"));
    }
    sql += QStringLiteral(" FROM OrderHeader h JOIN Customer c ON c.CustomerNumber = "
                          "h.CustomerNumber");
    if (useShipTo) {
        sql += QStringLiteral(" LEFT JOIN OrderShipTo s ON s.OrderNumber = h.OrderNumber");
    }
    sql += QStringLiteral(" WHERE h.OrderDate >= ? AND h.OrderDate < ?");
    // The day is a half-open span, from its start to the start of the next day.
    QVariantList params{storedDate(day), storedDate(day.addDays(1))};
    QString shipped;
    QVariantList shippedParams;
    // The filter is kept apart so that refuseDamagedOrderDates checks the same orders the query
    // would take.
    if (!includeNotShipped) {
        shipped = QStringLiteral(" AND ShippedStatus <> ?");
        shippedParams << int(ShippedStatus::NotApplicable);
    }
    // The day is found by comparing the dates' text: a date that text cannot place is refused
    // first, wherever it sorts.
    refuseDamagedOrderDates(db_, QStringLiteral("OrderDate"), shipped, shippedParams);
    sql += shipped + QStringLiteral(" ORDER BY h.OrderNumber");
    // The shipped value comes after the two dates, matching the order of the marks in the SQL.
    params << shippedParams;
    std::vector<LabelEntry> labels;
    db_.forEachStored(sql, params,
                      [&](const StoredRow& row) { add(labels, customerOrShipTo(row, useShipTo)); });
    return labels;
}

std::vector<LabelEntry> LabelBuilder::listedCustomers(const std::vector<qint64>& customerNumbers) {
    QHash<qint64, AddressInput> addresses;
    // Example: 1,200 numbers make queries of 500, 500 and 200. An empty list makes no query and
    // returns no labels.
    for (std::size_t start = 0; start < customerNumbers.size(); start += kCustomersPerQuery) {
        const std::size_t end = std::min(customerNumbers.size(), start + kCustomersPerQuery);
        QVariantList params;
        for (std::size_t i = start; i < end; ++i) {
            params << customerNumbers[i];
        }
        const QStringList marks(params.size(), QStringLiteral("?"));
        db_.forEachStored(QStringLiteral("SELECT ") + addressColumns(QStringLiteral("c")) +
                              QStringLiteral(", c.CustomerNumber FROM Customer c WHERE "
                                             "c.CustomerNumber IN (") +
                              marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                          params, [&](const StoredRow& row) {
                              addresses.insert(row.integer(kAddressColumnCount), addressAt(row, 0));
                          });
    }
    std::vector<LabelEntry> labels;
    // Labels follow the caller's order, so a number listed twice gives two labels and a number
    // with no customer gives none.
    for (const qint64 number : customerNumbers) {
        if (const auto found = addresses.constFind(number); found != addresses.cend()) {
            add(labels, *found);
        }
    }
    return labels;
}

std::vector<LabelEntry> LabelBuilder::contacts(const QList<qint64>& contactNumbers) {
    QHash<qint64, AddressInput> addresses;
    // Every contact is read, whatever the list holds, and only those asked for become labels.
    db_.forEachStored(QStringLiteral("SELECT ") + addressColumns(QStringLiteral("c")) +
                          QStringLiteral(", c.ContactNumber FROM Contact c"),
                      {}, [&](const StoredRow& row) {
                          addresses.insert(row.integer(kAddressColumnCount), addressAt(row, 0));
                      });
    std::vector<LabelEntry> labels;
    for (const qint64 number : contactNumbers) {
        if (const auto found = addresses.constFind(number); found != addresses.cend()) {
            add(labels, *found);
        }
    }
    return labels;
}

} // namespace ovra
