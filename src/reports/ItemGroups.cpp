#include "reports/ItemGroups.h"

#include "platform/Database.h"

#include <QSet>
#include <algorithm>

namespace ovra {

namespace {

// Room for a few gaps per item; wider spreads of numbers would leave the table mostly empty.
constexpr quint64 kMostSlotsPerItem = 4;

} // namespace

ItemGroups::ItemGroups(Database& db, const ReportCriteria& criteria, GroupLevel level,
                       const std::vector<ProductGroup>& groups) {
    const bool byStyle = criteria.productLevel == ProductLevel::Style;
    const QList<qint64>& excludedList = byStyle ? criteria.excludedStyles : criteria.excludedLines;
    const QSet<qint64> excluded(excludedList.cbegin(), excludedList.cend());
    const GroupPositions positions(groups);
    std::vector<qint64> keys;
    db.forEachStored(QStringLiteral("SELECT ItemNumber, StyleNumber, LineNumber FROM Item"), {},
                     [&](const StoredRow& row) {
                         keys.push_back(row.integer(0));
                         const int tested = byStyle ? 1 : 2;
                         // An item without a style or line is left out by any exclusion, as NOT IN
                         // leaves it.
                         if (!excluded.isEmpty() &&
                             (row.isNull(tested) || excluded.contains(row.integer(tested)))) {
                             groupOfItem_.push_back(kNotCounted);
                             return;
                         }
                         const qint64 key = level == GroupLevel::Item    ? keys.back()
                                            : level == GroupLevel::Style ? row.integer(1)
                                                                         : row.integer(2);
                         const qsizetype position = positions.find(key);
                         groupOfItem_.push_back(position < 0 ? kTotalsOnly : position);
                     });
    if (keys.empty()) {
        return;
    }
    const auto [lowest, highest] = std::minmax_element(keys.cbegin(), keys.cend());
    const quint64 span = quint64(*highest) - quint64(*lowest);
    if (span < kMostSlotsPerItem * keys.size()) {
        firstItem_ = *lowest;
        groupByItem_.assign(std::size_t(span) + 1, qint32(kNotCounted));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            groupByItem_[std::size_t(keys[i] - firstItem_)] = qint32(groupOfItem_[i]);
        }
        groupOfItem_ = {};
        return;
    }
    items_ = GroupPositions(keys);
}

} // namespace ovra
