#pragma once

#include "core/ReportCriteria.h"
#include "platform/Database.h"
#include "reports/ProductGroups.h"
#include "reports/SalesLineSelection.h"

#include <QByteArray>
#include <QHash>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// Where each item's lines add up, for a report that reads the order lines alone
// (selectOrderLinesAlone under salesLineConditionOnLines): the items' keys, styles and product
// lines are read once, and each line finds its item here at one look-up, where the engine would
// look every line's item up in Item's index; the work then grows as the lines do.
class ItemGroups {
public:
    // The line counts nowhere: its item is gone, or the criteria exclude its item's style (at
    // ProductLevel::Style) or product line, as the lines joined to their items would not be read.
    static constexpr qsizetype kNotCounted = -2;
    // The line counts in the totals only: the groups lack its group (or none are asked for).
    static constexpr qsizetype kTotalsOnly = -1;

    // Groups of the level (items, styles or product lines) in their order; none for totals alone.
    ItemGroups(Database& db, const ReportCriteria& criteria, GroupLevel level,
               const std::vector<ProductGroup>& groups);

    // The position in the groups of the group a line of the item adds to, or one of the above.
    qsizetype groupOf(qint64 item) const {
        if (!groupByItem_.empty()) {
            const quint64 slot = quint64(item) - quint64(firstItem_);
            return slot < groupByItem_.size() ? groupByItem_[std::size_t(slot)] : kNotCounted;
        }
        const qsizetype found = items_.find(item);
        return found < 0 ? kNotCounted : groupOfItem_[std::size_t(found)];
    }
    // The same for a line whose item number is in the row's column. A number kept as no whole
    // number (a real 3.5, a text 'I5'), as another program may leave one, meets the item whose
    // own number is kept the same (oddKeyOf), as the engine's join of the line to its item does;
    // Null meets none.
    qsizetype groupOf(const StoredRow& row, int column) const {
        if (const std::optional<qint64> item = row.count(column)) {
            return groupOf(*item);
        }
        return oddItems_.isEmpty() ? kNotCounted : oddGroupOf(row, column);
    }

private:
    qsizetype oddGroupOf(const StoredRow& row, int column) const;

    // Items numbered closely (as a company's are) find their group at one look into a table by
    // number, small enough to stay in the processor's cache while a million lines come in the
    // order they were entered, each naming any item; sparse numbers go through their positions.
    qint64 firstItem_ = 0;
    std::vector<qint32> groupByItem_; // of item firstItem_ + i; empty for sparse numbers
    GroupPositions items_;
    std::vector<qsizetype> groupOfItem_;    // by the item's position in items_
    QHash<QByteArray, qsizetype> oddItems_; // the group of each item numbered by an odd key
};

} // namespace ovra
