#include "schema/DamagedOrderDates.h"

#include "core/AmountOwners.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "platform/DatabaseError.h"
#include "platform/StoredValues.h"

#include <optional>
#include <vector>

namespace ovra {

namespace {

const QString kOrderDate = QStringLiteral("OrderDate");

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

// Throws naming the first order, among those `where` (" AND ...", with `params`) lets through,
// whose date in `column` is damaged; nothing when there is none. A count of the damaged dates
// alone comes first: it reads the dates' distinct values through their index (when the column
// has one), and the orders are read only when it finds one.
void refuseFirstDamagedOrder(Database& db, const QString& column, const QString& count,
                             const QVariantList& countParams, const QString& where,
                             const QVariantList& params) {
    if (db.scalar(count, countParams).toLongLong() == 0) {
        return;
    }
    if (const std::optional<FoundDate> order =
            firstByKey(db,
                       QStringLiteral("SELECT OrderNumber, %1 FROM OrderHeader WHERE %2%3")
                           .arg(column, damagedDateTest(column), where),
                       params, 1)) {
        refuseDamagedOrderDate(column, orderOwner(order->keys[0]), order->value);
    }
}

} // namespace

QString orderDateName(const QString& column) {
    return column.contains(QLatin1String("PaidDate")) ? QStringLiteral("paid date")
                                                      : QStringLiteral("order date");
}

void refuseDamagedOrderDates(Database& db, const QString& column, const QString& condition,
                             const QVariantList& params) {
    // The order dates have an index, whose distinct dates are counted; the paid dates have none.
    const QString count =
        column == kOrderDate
            ? QStringLiteral("SELECT ") +
                  damagedIndexedDatesCount(QStringLiteral("OrderHeader"), kOrderDate)
            : QStringLiteral("SELECT count(*) FROM OrderHeader WHERE ") + damagedDateTest(column);
    refuseFirstDamagedOrder(db, column, count, {}, condition, params);
}

void refuseDamagedOrderDatesOutside(Database& db, const QDate& firstDay, const QDate& lastDay,
                                    const QString& condition, const QVariantList& params) {
    const QVariantList bounds{storedDate(firstDay), storedDate(lastDay.addDays(1))};
    const QString orders = QStringLiteral("OrderHeader");
    const QString count = QStringLiteral("SELECT ") +
                          damagedIndexedDatesCount(orders, kOrderDate, IndexedDates::Below) +
                          QStringLiteral(" + ") +
                          damagedIndexedDatesCount(orders, kOrderDate, IndexedDates::From);
    refuseFirstDamagedOrder(db, kOrderDate, count, {bounds[0], bounds[0], bounds[1]},
                            QStringLiteral(" AND (%1 < ? OR %1 >= ?)").arg(kOrderDate) + condition,
                            bounds + params);
}

BoundStatement ordersDatedWithin(Database& db, const QString& column, const QDate& firstDay,
                                 const QDate& lastDay) {
    const QString inRange = QStringLiteral("%1 >= ? AND %1 < ?").arg(column);
    const QVariantList bounds{storedDate(firstDay), storedDate(lastDay.addDays(1))};
    if (column == kOrderDate) {
        refuseDamagedOrderDatesOutside(db, firstDay, lastDay, {}, {});
        return {QLatin1Char('(') + inRange + QLatin1Char(')'), bounds};
    }
    return {QStringLiteral("(%1 OR %2)").arg(inRange, damagedDateTest(column)), bounds};
}

void refuseDamagedOrderDateMet(Database& db, const QString& column, const BoundStatement& within,
                               const QVariant& value) {
    refuseDamagedOrderDates(db, column, QStringLiteral(" AND ") + within.sql, within.params);
    refuseDamagedOrderDate(column, QString(), value);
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
