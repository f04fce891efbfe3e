#include "reports/ProductGroups.h"

#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "schema/DamagedAmountHolders.h"

#include <QSet>
#include <algorithm>

namespace ovra {

namespace {

const QString kActive = QStringLiteral("A");
constexpr quint64 kMostTableSlotsPerGroup = 4;

QString productGroupsStatement(GroupLevel level) {
    switch (level) {
    case GroupLevel::Item:
        return QStringLiteral(
            "SELECT Item.ItemNumber, Item.Status, Item.StyleNumber, Item.LineNumber,"
            " Style.Description, Color.Description, Item.SizeNumber, Size.Description"
            " FROM Item LEFT JOIN Style ON Style.StyleNumber = Item.StyleNumber"
            " LEFT JOIN Color ON Color.ColorNumber = Item.ColorNumber"
            " LEFT JOIN Size ON Size.SizeNumber = Item.SizeNumber"
            " ORDER BY Item.DisplayItemNumber COLLATE OVRA_NAMES, Item.ItemNumber");
    case GroupLevel::Style:
        return QStringLiteral("SELECT StyleNumber, Status, StyleNumber, LineNumber, Description"
                              " FROM Style ORDER BY Description COLLATE OVRA_NAMES, StyleNumber");
    case GroupLevel::Line:
        break;
    }
    return QStringLiteral("SELECT LineNumber, Status, 0, LineNumber, Description"
                          " FROM Line ORDER BY Description COLLATE OVRA_NAMES, LineNumber");
}

} // namespace

std::vector<ProductGroup> productGroups(Database& db, GroupLevel level) {
    std::vector<ProductGroup> groups;
    db.forEachStored(productGroupsStatement(level), {}, [&](const StoredRow& row) {
        ProductGroup group;
        group.key = row.integer(0);
        group.isActive = row.text(1) == kActive;
        group.styleNumber = row.integer(2);
        group.lineNumber = row.integer(3);
        group.description = row.text(4);
        if (level == GroupLevel::Item) {
            group.description += QLatin1Char(' ') + row.text(5);
            if (row.integer(6) > 1) {
                group.description += QLatin1Char(' ') + row.text(7);
            }
        }
        groups.push_back(std::move(group));
    });
    return groups;
}

std::vector<ProductGroup> selectedProductGroups(Database& db, GroupLevel level,
                                                const ReportCriteria& criteria) {
    std::vector<ProductGroup> groups = productGroups(db, level);
    const bool byStyle = criteria.productLevel == ProductLevel::Style;
    const QList<qint64>& excludedList = byStyle ? criteria.excludedStyles : criteria.excludedLines;
    const QSet<qint64> excluded(excludedList.cbegin(), excludedList.cend());
    std::erase_if(groups, [&](const ProductGroup& group) {
        return excluded.contains(byStyle ? group.styleNumber : group.lineNumber);
    });
    return groups;
}

GroupPositions::GroupPositions(const std::vector<ProductGroup>& groups) {
    if (groups.empty()) {
        return;
    }
    const auto [lowest, highest] = std::minmax_element(
        groups.cbegin(), groups.cend(),
        [](const ProductGroup& a, const ProductGroup& b) { return a.key < b.key; });
    // Room for a few gaps per key; wider spreads would make the table mostly empty.
    const quint64 span = quint64(highest->key) - quint64(lowest->key);
    if (span < kMostTableSlotsPerGroup * groups.size()) {
        firstKey_ = lowest->key;
        byKey_.assign(std::size_t(span) + 1, -1);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            byKey_[std::size_t(groups[i].key - firstKey_)] = qsizetype(i);
        }
        return;
    }
    sparse_.reserve(qsizetype(groups.size()));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        sparse_.insert(groups[i].key, qsizetype(i));
    }
}

qsizetype GroupPositions::find(qint64 key) const {
    if (!byKey_.empty()) {
        const quint64 slot = quint64(key) - quint64(firstKey_);
        return slot < byKey_.size() ? byKey_[std::size_t(slot)] : -1;
    }
    return sparse_.value(key, -1);
}

QString markedDescription(const ProductGroup& group) {
    return group.isActive ? group.description : group.description + QStringLiteral(" (Inactive)");
}

ColumnSums sumColumnsByGroup(Database& db, const BoundStatement& lines,
                             const ReportCriteria& criteria, GroupLevel level,
                             const std::vector<ProductGroup>& groups, int columns,
                             const std::function<int(int)>& columnOf) {
    // Every item with the group its lines add to: -1 for none, -2 for an excluded item.
    constexpr qsizetype kExcluded = -2;
    const bool byStyle = criteria.productLevel == ProductLevel::Style;
    const QList<qint64>& excludedList = byStyle ? criteria.excludedStyles : criteria.excludedLines;
    const QSet<qint64> excluded(excludedList.cbegin(), excludedList.cend());
    const GroupPositions positions(groups);
    std::vector<ProductGroup> items;
    std::vector<qsizetype> groupOfItem;
    db.forEachStored(QStringLiteral("SELECT ItemNumber, StyleNumber, LineNumber FROM Item"), {},
                     [&](const StoredRow& row) {
                         const qint64 style = row.integer(1);
                         const qint64 line = row.integer(2);
                         ProductGroup item;
                         item.key = row.integer(0);
                         items.push_back(item);
                         if (excluded.contains(byStyle ? style : line)) {
                             groupOfItem.push_back(kExcluded);
                             return;
                         }
                         groupOfItem.push_back(positions.find(level == GroupLevel::Item ? item.key
                                                              : level == GroupLevel::Style ? style
                                                                                           : line));
                     });
    const GroupPositions itemPositions(items);
    ColumnSums sums{std::vector<std::vector<Currency>>(groups.size(),
                                                       std::vector<Currency>(std::size_t(columns))),
                    std::vector<Currency>(std::size_t(columns))};
    DamagedAmountKeys damaged(AmountHolder::OrderLinePrice);
    db.forEachStored(lines.sql, lines.params, [&](const StoredRow& row) {
        if (damaged.meet(row, 3)) {
            return;
        }
        const qsizetype item = itemPositions.find(row.integer(0));
        if (item < 0) {
            return;
        }
        const qsizetype position = groupOfItem[std::size_t(item)];
        const int column = columnOf(int(row.integer(1)));
        if (position == kExcluded || column < 0 || column >= columns) {
            return;
        }
        const Currency amount = summedAmount(row, 2);
        sums.totals[std::size_t(column)] += amount;
        if (position >= 0) {
            sums.groups[std::size_t(position)][std::size_t(column)] += amount;
        }
    });
    damaged.refuseIfMet(db);
    return sums;
}

QString groupColumnHeading(GroupLevel level, const QString& styleTitle, const QString& lineTitle) {
    switch (level) {
    case GroupLevel::Item:
        return QStringLiteral("Item");
    case GroupLevel::Style:
        return styleTitle;
    case GroupLevel::Line:
        break;
    }
    return lineTitle;
}

} // namespace ovra
