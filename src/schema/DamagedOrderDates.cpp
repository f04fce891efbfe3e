#include "schema/DamagedOrderDates.h"

#include "core/AmountOwners.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "platform/DatabaseError.h"

#include <optional>
#include <vector>

namespace ovra {

namespace {

// A damaged date a statement found: the keys of its record and the value.
struct FoundDate {
    std::vector<qint64> keys;
    QVariant value;
};

// The first damaged date, by its record's keys, that `statement` finds: its first `keys` columns
// are the keys, the next the date. No order is asked of the engine: an order by key would walk
// the key's index over the whole table rather than take the plan that finds the few rows.
std::optional<FoundDate> firstByKey(Database& db, const QString& statement,
                                    const QVariantList& params, int keys) {
    std::optional<FoundDate> first;
    db.forEachStored(statement, params, [&](const StoredRow& row) {
        std::vector<qint64> key;
        for (int column = 0; column < keys; ++column) {
            key.push_back(row.integer(column));
        }
        if (!first || key < first->keys) {
            first = FoundDate{std::move(key), row.variant(keys)};
        }
    });
    return first;
}

} // namespace

QString orderDateName(const QString& column) {
    return column.endsWith(QLatin1String("PaidDate")) ? QStringLiteral("paid date")
                                                      : QStringLiteral("order date");
}

void refuseDamagedOrderDates(Database& db, const QString& column, const QString& condition,
                             const QVariantList& params) {
    if (const std::optional<FoundDate> order =
            firstByKey(db,
                       QStringLiteral("SELECT OrderNumber, %1 FROM OrderHeader WHERE %2%3")
                           .arg(column, damagedDateTest(column), condition),
                       params, 1)) {
        refuseDamagedOrderDate(column, orderOwner(order->keys[0]), order->value);
    }
}

QString damagedLineColumns(const QString& column) {
    return QStringLiteral("OrderDetail.OrderNumber, OrderDetail.LineNumber, ") + column;
}

void refuseDamagedLineDates(Database& db, const QString& column, const QString& statement,
                            const QVariantList& params) {
    if (const std::optional<FoundDate> line = firstByKey(
            db, statement + QStringLiteral(" AND ") + damagedDateTest(column), params, 2)) {
        refuseDamagedOrderDate(column, orderLineOwner(line->keys[0], line->keys[1]), line->value);
    }
}

void refuseDamagedOrderDate(const QString& column, const QString& owner, const QVariant& value) {
    throw DamagedStoredValue(damagedDateText(orderDateName(column), owner, value));
}

} // namespace ovra
