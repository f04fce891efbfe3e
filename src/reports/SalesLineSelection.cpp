/*
 * Builds the SQL text and bound values that select order lines for the sales reports.
 * lineCondition assembles a " WHERE ..." clause, appending each clause's values to params in the
 * same order as its placeholders, so text and values always stay in step. The public wrappers
 * choose the date test and whether the item's style or line exclusions apply. orderHasCountedLine
 * embeds a finished condition in a statement over OrderHeader, and holdsMostOrders tells the
 * caller which of its two forms to use.
 */
#include "reports/SalesLineSelection.h"

#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "platform/PlanHints.h"
#include "schema/LineDates.h"

#include <QStringList>

namespace ovra {

namespace {

// Writes one "?" per key and appends that key's value, so two keys give " AND col NOT IN (?,?)"
// with two values. An empty list adds nothing, so no empty NOT IN list is ever written.
void excludeNumbers(SalesLineCondition& condition, const QString& column,
                    const QList<StoredKey>& excluded) {
    if (excluded.isEmpty()) {
        return;
    }
    QStringList placeholders;
    placeholders.reserve(excluded.size());
    for (const StoredKey& key : excluded) {
        placeholders << QStringLiteral("?");
        condition.params << key.value();
    }
    condition.where +=
        QStringLiteral(" AND %1 NOT IN (%2)").arg(column, placeholders.join(QLatin1Char(',')));
}

// The test of the lines' report dates a condition starts with.
enum class DateTest {
    InPeriod,          // in the period
    InPeriodOrDamaged, // in the period, or damaged whatever it holds
    Damaged,           // damaged, whatever the period
};

SalesLineCondition lineCondition(const ReportCriteria& criteria, const QDate& firstDay,
                                 const QDate& lastDay, bool byOrderDate, bool testsTheItem,
                                 DateTest dateTest, const SalesLineCondition& withinPeriod = {}) {
    const QString date = salesDate(byOrderDate);
    // This damaged-date test alone is the whole condition only for DateTest::Damaged; the other
    // tests replace it below.
    SalesLineCondition condition{QStringLiteral(" WHERE ") + damagedDateTest(date), {}};
    if (dateTest != DateTest::Damaged) {
        // withinPeriod's clause follows the two period bounds, so its values must follow firstDay
        // and the day after lastDay in params.
        const QString inPeriod =
            QStringLiteral("%1 >= ? AND %1 < ?").arg(date) + withinPeriod.where;
        condition.where =
            dateTest == DateTest::InPeriod
                ? QStringLiteral(" WHERE ") + inPeriod
                : QStringLiteral(" WHERE (%1 OR %2)").arg(inPeriod, damagedDateTest(date));
        // The upper bound is exclusive: a lastDay of 31 March gives "< 1 April", so any time on 31
        // March counts.
        condition.params << firstDay << lastDay.addDays(1) << withinPeriod.params;
    }
    // Only salesLineCondition tests the item here; the other wrappers leave that test to their
    // callers.
    if (testsTheItem) {
        const bool byStyle = criteria.productLevel == ProductLevel::Style;
        excludeNumbers(condition,
                       byStyle ? QStringLiteral("Item.StyleNumber")
                               : QStringLiteral("Item.LineNumber"),
                       byStyle ? criteria.excludedStyles : criteria.excludedLines);
    }
    excludeNumbers(condition, QStringLiteral("OrderDetail.SourceNumber"), criteria.excludedSources);
    excludeNumbers(condition, QStringLiteral("OrderDetail.OrderMethod"),
                   criteria.excludedOrderMethods);
    // Retail and wholesale each add their own test, so excluding both writes two "<>" clauses, and
    // lines of any other type still pass.
    if (!criteria.isRetailIncluded) {
        condition.where += QStringLiteral(" AND OrderDetail.OrderType <> ?");
        condition.params << 1;
    }
    if (!criteria.isWholesaleIncluded) {
        condition.where += QStringLiteral(" AND OrderDetail.OrderType <> ?");
        condition.params << 2;
    }
    // A quantity of 0 passes Exclude (>= 0) and fails Only (< 0), so it counts as a sale.
    switch (criteria.returns) {
    case ReturnsChoice::Include:
        break;
    case ReturnsChoice::Exclude:
        condition.where += QStringLiteral(" AND OrderDetail.Quantity >= ?");
        condition.params << 0;
        break;
    case ReturnsChoice::Only:
        condition.where += QStringLiteral(" AND OrderDetail.Quantity < ?");
        condition.params << 0;
        break;
    }
    return condition;
}

} // namespace

QString salesLineSource() {
    return QStringLiteral(" FROM ") + scannedTable(QStringLiteral("OrderDetail")) +
           QStringLiteral(" INNER JOIN Item ON OrderDetail.ItemNumber = Item.ItemNumber");
}

QString salesDate(bool byOrderDate) {
    return lineDateOfOrderLines(byOrderDate ? QStringLiteral("OrderDate")
                                            : QStringLiteral("PaidDate"));
}

SalesLineCondition salesLineCondition(const ReportCriteria& criteria, const QDate& firstDay,
                                      const QDate& lastDay, bool byOrderDate) {
    return lineCondition(criteria, firstDay, lastDay, byOrderDate, true, DateTest::InPeriod);
}

SalesLineCondition salesLineConditionOnLines(const ReportCriteria& criteria, const QDate& firstDay,
                                             const QDate& lastDay, bool byOrderDate,
                                             const SalesLineCondition& withinPeriod) {
    return lineCondition(criteria, firstDay, lastDay, byOrderDate, false,
                         DateTest::InPeriodOrDamaged, withinPeriod);
}

SalesLineCondition salesLinesWithDamagedDates(const ReportCriteria& criteria, bool byOrderDate) {
    return lineCondition(criteria, {}, {}, byOrderDate, false, DateTest::Damaged);
}

SalesLineCondition salesLineCondition(const ReportCriteria& criteria) {
    return salesLineCondition(criteria, criteria.startDate, criteria.endDate,
                              criteria.isByOrderDate);
}

QString orderHasCountedLine(const SalesLineCondition& lines, bool periodHoldsMostOrders) {
    if (periodHoldsMostOrders) {
        // The order's own lines through the lines' key, so not the scanned source.
        return QStringLiteral(" EXISTS (SELECT 1 FROM OrderDetail INNER JOIN Item"
                              " ON OrderDetail.ItemNumber = Item.ItemNumber") +
               lines.where +
               QStringLiteral(" AND OrderDetail.OrderNumber = OrderHeader.OrderNumber)");
    }
    // Reads the period's lines through the scanned source once and lists their order numbers for
    // the IN test.
    return QStringLiteral(" OrderHeader.OrderNumber IN (SELECT OrderDetail.OrderNumber") +
           salesLineSource() + lines.where + QLatin1Char(')');
}

bool holdsMostOrders(Database& db, const QDate& firstDay, const QDate& lastDay) {
    // Both counts use OrderHeader.OrderDate, whichever report date the criteria choose.
    const qint64 all = db.scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong();
    const qint64 inPeriod =
        db.scalar(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE OrderDate >= ? AND "
                                 "OrderDate < ?"),
                  {firstDay, lastDay.addDays(1)})
            .toLongLong();
    // Comparing twice the period's count avoids a division. With 100 orders and 50 in the period,
    // 100 >= 100 gives true. With no orders at all the result is false.
    return all > 0 && 2 * inPeriod >= all;
}

QString selectOrderLinesAlone(const QString& columns) {
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
           scannedTable(QStringLiteral("OrderDetail"));
}

// itemLevel takes precedence over the criteria's product level.
GroupLevel groupLevelOf(const ReportCriteria& criteria, bool itemLevel) {
    if (itemLevel) {
        return GroupLevel::Item;
    }
    return criteria.productLevel == ProductLevel::Style ? GroupLevel::Style : GroupLevel::Line;
}

} // namespace ovra
