#include "mailing/EmailListBuilder.h"

#include "core/AmountOwners.h"
#include "platform/BoundStatement.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "platform/OddKeys.h"
#include "platform/StoredValues.h"
#include "schema/DamagedOrderDates.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ovra {

namespace {

// The customer tests both selections share, for the alias c. `number` reads the display number:
// "+c.DisplayCustomerNumber" leaves its index unused, for a read of every customer.
QString customerConditions(const EmailListChoices& choices, QVariantList& params,
                           const QString& activeTest, const QString& agreesTest,
                           const QString& number = QStringLiteral("c.DisplayCustomerNumber")) {
    QString sql = QStringLiteral(" c.Email <> '' AND %1 <> 0 AND %1 >= ? AND %1 <= ?").arg(number);
    params << choices.fromCustomer << choices.toCustomer;
    if (choices.retail != choices.wholesale) {
        sql += QStringLiteral(" AND c.CustomerType = ?");
        params << (choices.retail ? QStringLiteral("R") : QStringLiteral("W"));
    }
    if (!choices.includeInactive) {
        sql += activeTest;
    }
    if (!choices.includeNoEmailContact) {
        sql += agreesTest;
    }
    return sql;
}

// A piece of a statement with the values of its own slots, so that the two never part.
struct Fragment {
    QString sql;
    QVariantList params;
};

// The items of the chosen styles, each style bound as its table keeps it; nothing when every
// product is chosen.
Fragment styleFilter(const EmailListChoices& choices) {
    if (choices.allProducts) {
        return {};
    }
    QStringList marks;
    Fragment filter;
    for (const StoredKey& style : choices.chosenStyles) {
        marks << QStringLiteral("?");
        filter.params << style.value();
    }
    filter.sql =
        QStringLiteral("i.StyleNumber IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    return filter;
}

// The query of every chosen customer with an address, by address, with its values: the selection
// of every order date and every product.
BoundStatement directSelectionQuery(const EmailListChoices& choices) {
    QVariantList params;
    const QString conditions =
        customerConditions(choices, params, QStringLiteral(" AND c.Status = 'A'"),
                           QStringLiteral(" AND c.ContactByEmail <> 0"));
    return BoundStatement{QStringLiteral("SELECT c.Email FROM Customer c WHERE") + conditions +
                              QStringLiteral(" ORDER BY c.Email COLLATE OVRA_NAMES"),
                          params};
}

// The items of the chosen styles, looked up for every line read: a bit for each number
// from the lowest to the highest, as the program numbers items one after another, or, where
// another program left numbers too far apart for that, the numbers in order. An item whose number
// another program kept as no whole number (a real, a text) is met by a line that keeps the same,
// as the engine's join of the line to its item meets it.
class ChosenItems {
public:
    ChosenItems(std::vector<qint64> items, QSet<QByteArray> oddItems)
        : oddItems_(std::move(oddItems)) {
        std::sort(items.begin(), items.end());
        // Numbers from both ends of the range lie further apart than a signed difference holds.
        if (items.empty() ||
            quint64(items.back()) - quint64(items.front()) >= kMostBitsPerItem * items.size()) {
            sorted_ = std::move(items);
            return;
        }
        first_ = items.front();
        bits_.resize(std::size_t(quint64(items.back()) - quint64(first_)) + 1);
        for (const qint64 item : items) {
            bits_[std::size_t(quint64(item) - quint64(first_))] = true;
        }
    }

    // Whether the item in the row's column is one of them.
    bool contains(const StoredRow& row, int column) const {
        if (const std::optional<qint64> item = row.count(column)) {
            return contains(*item);
        }
        return !oddItems_.isEmpty() && oddItems_.contains(oddKeyOf(row, column));
    }

private:
    bool contains(qint64 item) const {
        if (bits_.empty()) {
            return std::binary_search(sorted_.begin(), sorted_.end(), item);
        }
        // A number below the first wraps round to beyond the last.
        const quint64 bit = quint64(item) - quint64(first_);
        return bit < bits_.size() && bits_[std::size_t(bit)];
    }

    static constexpr std::size_t kMostBitsPerItem = 64;
    qint64 first_ = 0;
    std::vector<bool> bits_;
    std::vector<qint64> sorted_;
    QSet<QByteArray> oddItems_;
};

// The chosen styles' items; nullopt when every product is chosen.
std::optional<ChosenItems> chosenItems(Database& db, const EmailListChoices& choices) {
    if (choices.allProducts) {
        return std::nullopt;
    }
    std::vector<qint64> items;
    QSet<QByteArray> oddItems;
    const Fragment styles = styleFilter(choices);
    db.forEachStored(QStringLiteral("SELECT i.ItemNumber FROM Item i WHERE ") + styles.sql,
                     styles.params, [&](const StoredRow& row) {
                         if (const std::optional<qint64> item = row.count(0)) {
                             items.push_back(*item);
                         } else if (QByteArray oddItem = oddKeyOf(row, 0); !oddItem.isEmpty()) {
                             oddItems.insert(std::move(oddItem));
                         }
                     });
    return ChosenItems(std::move(items), std::move(oddItems));
}

// Each buyer's first order holding a line that qualifies, the buyer as the orders keep its key: a
// whole number, or where another program left one, a real or a text, which meets the customer kept
// the same, as the engine's join of the two meets it.
class FirstOrders {
public:
    bool isEmpty() const { return numbered_.empty() && odd_.isEmpty(); }

    // The order, for the buyer in the row's column, unless one of theirs came before it.
    void note(const StoredRow& row, int buyerColumn, qint64 order) {
        if (const std::optional<qint64> buyer = row.count(buyerColumn)) {
            keepFirst(numbered_.try_emplace(*buyer, order).first->second, order);
        } else if (QByteArray oddBuyer = oddKeyOf(row, buyerColumn); !oddBuyer.isEmpty()) {
            if (const auto first = odd_.find(oddBuyer); first != odd_.end()) {
                keepFirst(*first, order);
            } else {
                odd_.insert(std::move(oddBuyer), order);
            }
        }
    }

    // The first order of the customer in the row's column; nothing for one who bought none.
    std::optional<qint64> of(const StoredRow& row, int customerColumn) const {
        if (const std::optional<qint64> customer = row.count(customerColumn)) {
            if (const auto first = numbered_.find(*customer); first != numbered_.end()) {
                return first->second;
            }
            return std::nullopt;
        }
        if (odd_.isEmpty()) {
            return std::nullopt;
        }
        if (const auto first = odd_.constFind(oddKeyOf(row, customerColumn));
            first != odd_.constEnd()) {
            return *first;
        }
        return std::nullopt;
    }

private:
    static void keepFirst(qint64& first, qint64 order) { first = std::min(first, order); }

    std::unordered_map<qint64, qint64> numbered_;
    QHash<QByteArray, qint64> odd_;
};

// The buyers of every order date: every line of a chosen style counts whatever its order's date
// (none, one the program cannot read, one before any period), in one pass over the lines.
FirstOrders firstOrdersOfEveryDate(Database& db, const std::optional<ChosenItems>& items) {
    FirstOrders firstOrders;
    db.forEachStored(QStringLiteral("SELECT d.OrderNumber, d.ItemNumber, h.CustomerNumber FROM"
                                    " OrderHeader h JOIN OrderDetail d ON"
                                    " d.OrderNumber = h.OrderNumber"),
                     {}, [&](const StoredRow& row) {
                         if (!items || items->contains(row, 1)) {
                             firstOrders.note(row, 2, row.integer(0));
                         }
                     });
    return firstOrders;
}

// The buyers of the period's orders, with the lines that qualify dated in the period (by their
// order's date where they have none of their own). The period's orders are taken through the
// index of their dates, whose distinct dates are tested first, so that an order whose damaged date
// sorts outside the period refuses the list too. Every line of those orders is read once, here,
// its own date by the one reader of stored dates: a damaged one refuses the list, naming the first
// such line by order and line, even where another line of its order qualified.
FirstOrders firstOrdersOfPeriod(Database& db, const EmailListChoices& choices,
                                const std::optional<ChosenItems>& items) {
    FirstOrders firstOrders;
    StoredDateReader dates;
    std::optional<std::pair<std::pair<qint64, qint64>, QVariant>> damaged;
    db.forEachStored(
        QStringLiteral("SELECT d.OrderNumber, d.LineNumber, d.OrderDate, d.ItemNumber,"
                       " h.CustomerNumber FROM OrderHeader h JOIN OrderDetail d ON"
                       " d.OrderNumber = h.OrderNumber WHERE h.OrderDate >= ? AND"
                       " h.OrderDate < ?"),
        {storedDate(choices.start), storedDate(choices.end.addDays(1))}, [&](const StoredRow& row) {
            const StoredDate& date = dates.read(row, 2);
            if (date.isDamaged()) {
                const std::pair<qint64, qint64> line{row.integer(0), row.integer(1)};
                if (!damaged || line < damaged->first) {
                    damaged.emplace(line, row.variant(2));
                }
                return;
            }
            if (!date.isAbsent() && (date.day < choices.start || choices.end < date.day)) {
                return;
            }
            if (!items || items->contains(row, 3)) {
                firstOrders.note(row, 4, row.integer(0));
            }
        });
    if (damaged) {
        refuseDamagedOrderDate(QStringLiteral("OrderDate"),
                               orderLineOwner(damaged->first.first, damaged->first.second),
                               damaged->second);
    }
    return firstOrders;
}

// The buyers of the chosen products, each with the first of its orders holding a line that
// qualifies: unless every product is chosen, of an item of a chosen style.
FirstOrders firstOrdersOfChosenLines(Database& db, const EmailListChoices& choices) {
    if (!choices.allProducts && choices.chosenStyles.isEmpty()) {
        return {};
    }
    if (choices.allOrderDates) {
        return firstOrdersOfEveryDate(db, chosenItems(db, choices));
    }
    refuseDamagedOrderDates(db, QStringLiteral("OrderDate"));
    return firstOrdersOfPeriod(db, choices, chosenItems(db, choices));
}

// The addresses of the chosen customers among the buyers, in the order of their first orders: every
// customer is read once, by the choices' tests, rather than each buyer sought.
QStringList addressesByFirstOrder(Database& db, const EmailListChoices& choices,
                                  const FirstOrders& firstOrders) {
    if (firstOrders.isEmpty()) {
        return {};
    }
    QVariantList params;
    const QString conditions = customerConditions(
        choices, params, QStringLiteral(" AND c.Status <> 'I'"),
        QStringLiteral(" AND c.ContactByEmail <> 0"), QStringLiteral("+c.DisplayCustomerNumber"));
    std::vector<std::pair<qint64, QString>> taken;
    db.forEachStored(QStringLiteral("SELECT c.CustomerNumber, c.Email FROM Customer c WHERE") +
                         conditions,
                     params, [&](const StoredRow& row) {
                         if (const std::optional<qint64> first = firstOrders.of(row, 0)) {
                             taken.emplace_back(*first, row.text(1));
                         }
                     });
    std::sort(taken.begin(), taken.end(),
              [](const auto& one, const auto& other) { return one.first < other.first; });
    QStringList addresses;
    addresses.reserve(qsizetype(taken.size()));
    for (auto& [order, address] : taken) {
        addresses << std::move(address);
    }
    return addresses;
}

} // namespace

std::optional<EmailListRefusal> emailListRefusal(const QString& name,
                                                 const EmailListChoices& choices) {
    if (name.isEmpty()) {
        return EmailListRefusal{
            {QStringLiteral("Must enter file name."), QStringLiteral("No File Name")},
            EmailChoiceFocus::FileName};
    }
    if (choices.fromCustomer > choices.toCustomer) {
        return EmailListRefusal{
            {QStringLiteral("From Customer Number cannot be > than To Customer Number."),
             QStringLiteral("Invalid Customer Number Range")},
            EmailChoiceFocus::FromCustomer};
    }
    if (choices.start > choices.end) {
        return EmailListRefusal{{QStringLiteral("Start Date cannot be later than End Date."),
                                 QStringLiteral("Invalid Date Range")},
                                EmailChoiceFocus::Unchanged};
    }
    if (!choices.retail && !choices.wholesale) {
        return EmailListRefusal{{QStringLiteral("Must select Retail and/or Wholesale Customers."),
                                 QStringLiteral("No Customers Selected")},
                                EmailChoiceFocus::Unchanged};
    }
    return std::nullopt;
}

QStringList selectEmailAddresses(Database& db, const EmailListChoices& choices) {
    if (!choices.allOrderDates || !choices.allProducts) {
        return addressesByFirstOrder(db, choices, firstOrdersOfChosenLines(db, choices));
    }
    QStringList addresses;
    const BoundStatement query = directSelectionQuery(choices);
    db.forEachStored(query.sql, query.params,
                     [&](const StoredRow& row) { addresses << row.text(0); });
    return addresses;
}

double highestDisplayCustomerNumber(Database& db) {
    return db.scalar(QStringLiteral("SELECT MAX(DisplayCustomerNumber) FROM Customer")).toDouble();
}

} // namespace ovra
