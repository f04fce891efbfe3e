#include "reports/SalesLineSelection.h"

#include "platform/Database.h"
#include "platform/PlanHints.h"

#include <QStringList>

namespace ovra {

namespace {

void excludeNumbers(SalesLineCondition& condition, const QString& column,
                    const QList<qint64>& excluded) {
    if (excluded.isEmpty()) {
        return;
    }
    QStringList placeholders;
    placeholders.reserve(excluded.size());
    for (const qint64 number : excluded) {
        placeholders << QStringLiteral("?");
        condition.params << number;
    }
    condition.where +=
        QStringLiteral(" AND %1 NOT IN (%2)").arg(column, placeholders.join(QLatin1Char(',')));
}

SalesLineCondition lineCondition(const ReportCriteria& criteria, const QDate& firstDay,
                                 const QDate& lastDay, bool byOrderDate, bool testsTheItem) {
    const QString date = salesDateColumn(byOrderDate);
    SalesLineCondition condition{QStringLiteral(" WHERE %1 >= ? AND %1 < ?").arg(date),
                                 {firstDay, lastDay.addDays(1)}};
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
    if (!criteria.isRetailIncluded) {
        condition.where += QStringLiteral(" AND OrderDetail.OrderType <> ?");
        condition.params << 1;
    }
    if (!criteria.isWholesaleIncluded) {
        condition.where += QStringLiteral(" AND OrderDetail.OrderType <> ?");
        condition.params << 2;
    }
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

QString salesLinesJoining(const QString& items) {
    return QStringLiteral(" FROM ") + scannedTable(QStringLiteral("OrderDetail")) +
           QStringLiteral(" INNER JOIN ") + items +
           QStringLiteral(" ON OrderDetail.ItemNumber = Item.ItemNumber");
}

} // namespace

QString salesLineSource() {
    return salesLinesJoining(QStringLiteral("Item"));
}

QString salesDateColumn(bool byOrderDate) {
    return byOrderDate ? QStringLiteral("OrderDetail.OrderDate")
                       : QStringLiteral("OrderDetail.PaidDate");
}

SalesLineCondition salesLineCondition(const ReportCriteria& criteria, const QDate& firstDay,
                                      const QDate& lastDay, bool byOrderDate) {
    return lineCondition(criteria, firstDay, lastDay, byOrderDate, true);
}

SalesLineCondition salesLineConditionOnLines(const ReportCriteria& criteria, const QDate& firstDay,
                                             const QDate& lastDay, bool byOrderDate) {
    return lineCondition(criteria, firstDay, lastDay, byOrderDate, false);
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
    return QStringLiteral(" OrderHeader.OrderNumber IN (SELECT OrderDetail.OrderNumber") +
           salesLineSource() + lines.where + QLatin1Char(')');
}

bool holdsMostOrders(Database& db, const QDate& firstDay, const QDate& lastDay) {
    const qint64 all = db.scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong();
    const qint64 inPeriod =
        db.scalar(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE OrderDate >= ? AND "
                                 "OrderDate < ?"),
                  {firstDay, lastDay.addDays(1)})
            .toLongLong();
    return all > 0 && 2 * inPeriod >= all;
}

QString groupKeyColumn(GroupLevel level) {
    switch (level) {
    case GroupLevel::Item:
        return QStringLiteral("OrderDetail.ItemNumber");
    case GroupLevel::Style:
        return QStringLiteral("Item.StyleNumber");
    case GroupLevel::Line:
        break;
    }
    return QStringLiteral("Item.LineNumber");
}

QString selectSalesLines(const QString& columns, GroupLevel level) {
    if (level == GroupLevel::Item) {
        return QStringLiteral("SELECT ") + columns + salesLineSource();
    }
    // Named Item in the statement, so that the conditions on the item read the same either way.
    return QStringLiteral("WITH ") +
           materializedTable(
               QStringLiteral("SalesItem"),
               QStringLiteral("SELECT ItemNumber, StyleNumber, LineNumber FROM Item")) +
           QStringLiteral(" SELECT ") + columns +
           salesLinesJoining(QStringLiteral("SalesItem AS Item"));
}

QString selectOrderLinesAlone(const QString& columns) {
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
           scannedTable(QStringLiteral("OrderDetail"));
}

bool conditionTestsTheItem(const ReportCriteria& criteria) {
    return criteria.productLevel == ProductLevel::Style ? !criteria.excludedStyles.isEmpty()
                                                        : !criteria.excludedLines.isEmpty();
}

GroupLevel groupLevelOf(const ReportCriteria& criteria, bool itemLevel) {
    if (itemLevel) {
        return GroupLevel::Item;
    }
    return criteria.productLevel == ProductLevel::Style ? GroupLevel::Style : GroupLevel::Line;
}

} // namespace ovra
