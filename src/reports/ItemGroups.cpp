#include "reports/ItemGroups.h"

#include "platform/Database.h"
#include "platform/OddKeys.h"
#include "reports/ExcludedProducts.h"

#include <algorithm>

namespace ovra {

namespace {

// Room for a few gaps per item; wider spreads of numbers would leave the table mostly empty.
constexpr quint64 kMostSlotsPerItem = 4;

} // namespace

ItemGroups::ItemGroups(Database& db, const ReportCriteria& criteria, GroupLevel level,
                       const std::vector<ProductGroup>& groups) {
    const ExcludedProducts excluded(criteria);
    const GroupPositions positions(groups);
    std::vector<qint64> keys;
    db.forEachStored(
        QStringLiteral("SELECT ItemNumber, StyleNumber, LineNumber FROM Item"), {},
        [&](const StoredRow& row) {
            // Numbers are compared as the engine compares what it holds: an item whose own
            // number is kept as a real (3.5) or a text meets only lines that keep the same, and
            // is never taken for another item; a style or product line kept so is left out only
            // by the same kept the same way, and is the group of that style or line alone.
            const std::optional<qint64> number = row.count(0);
            const QByteArray oddNumber = number ? QByteArray() : oddKeyOf(row, 0);
            if (!number && oddNumber.isEmpty()) {
                return; // Null, which no line's item equals
            }
            const int tested = excluded.isByStyle() ? 1 : 2;
            qsizetype group = kNotCounted;
            // An item without a style or line is left out by any exclusion, as NOT IN leaves it.
            if (excluded.isEmpty() || !(row.isNull(tested) || excluded.contains(row, tested))) {
                const int keyColumn = level == GroupLevel::Item    ? 0
                                      : level == GroupLevel::Style ? 1
                                                                   : 2;
                const std::optional<qint64> key = keyColumn == 0 ? number : row.count(keyColumn);
                qsizetype position = key ? positions.find(*key) : -1;
                if (!key) {
                    const QByteArray oddKey = keyColumn == 0 ? oddNumber : oddKeyOf(row, keyColumn);
                    position = oddKey.isEmpty() ? -1 : positions.find(oddKey);
                }
                group = position < 0 ? kTotalsOnly : position;
            }
            if (number) {
                keys.push_back(*number);
                groupOfItem_.push_back(group);
            } else {
                oddItems_.insert(oddNumber, group);
            }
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

qsizetype ItemGroups::oddGroupOf(const StoredRow& row, int column) const {
    return oddItems_.value(oddKeyOf(row, column), kNotCounted);
}

} // namespace ovra
