#include "reports/ItemGroups.h"

#include "platform/Database.h"

#include <QSet>

namespace ovra {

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
    items_ = GroupPositions(keys);
}

} // namespace ovra
