#pragma once

#include "core/ReportCriteria.h"
#include "platform/Currency.h"
#include "reports/SalesLineSelection.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace ovra {

class Database;

// One row group of the sales reports: an item, a style or a product line.
struct ProductGroup {
    qint64 key = 0;
    // An item: its style's description, a blank and its colour's, and a blank and its size's when
    // it has one (size 1 stands for none). A style or line: its description as stored.
    QString description;
    bool isActive = true;
    // The key as stored where another program left it as no whole number (oddKeyOf), which only
    // the same odd key meets; empty for a whole number, which `key` holds.
    QByteArray oddKey{};
};

// Every item by DisplayItemNumber, every style or every line by description, active or not; ties
// by key. One statement, descriptions by joins.
std::vector<ProductGroup> productGroups(Database& db, GroupLevel level);

// The groups the criteria's product exclusions keep, in order: a group leaves by its style at
// ProductLevel::Style, by its product line at ProductLevel::Line, where that number equals an
// excluded one as the engine compares them (ExcludedProducts); one without a style or line stays.
std::vector<ProductGroup> selectedProductGroups(Database& db, GroupLevel level,
                                                const ReportCriteria& criteria);

// Each group's position in the list, by its key. The sums of a large report look a position up
// for every row: keys handed out one after another are looked up in a table by key, any others
// through a hash.
class GroupPositions {
public:
    GroupPositions() = default; // no keys
    explicit GroupPositions(const std::vector<ProductGroup>& groups);
    // The positions of the keys in their list.
    explicit GroupPositions(const std::vector<qint64>& keys);
    // The key's position, or -1 for a key the groups lack.
    qsizetype find(qint64 key) const;
    // The same for a key stored as no whole number (ProductGroup::oddKey).
    qsizetype find(const QByteArray& oddKey) const { return odd_.value(oddKey, -1); }

private:
    // Places whole-number keys, each with its position in the list.
    void place(const std::vector<std::pair<qint64, qsizetype>>& keys);

    qint64 firstKey_ = 0;
    std::vector<qsizetype> byKey_; // position of firstKey_ + i, -1 for none; empty: keys sparse
    QHash<qint64, qsizetype> sparse_;
    QHash<QByteArray, qsizetype> odd_;
};

// The description, with " (Inactive)" after it for an inactive group.
QString markedDescription(const ProductGroup& group);

// Amounts of the counted lines summed into columns per group and for all. The lines are read alone
// (selectOrderLinesAlone under `lines`, a salesLineConditionOnLines), each with its item, its
// report date (salesDate(byOrderDate)) and its amount, with no grouping or
// working out in the engine: each line finds its item's group through ItemGroups and its column
// from its day, so the work grows as the lines do (a grouping sorts them). columnOf turns the day
// into 0 to columns - 1, and lines whose column falls outside count nowhere; so does a line whose
// item is gone or whose item's style or product line the criteria exclude. A line whose group the
// groups lack counts in the totals only. A damaged price or report date in any line read refuses
// the sums (DamagedLinePrices, DamagedLineDates).
struct ColumnSums {
    std::vector<std::vector<Currency>> groups; // by group position, then column
    std::vector<Currency> totals;
};
ColumnSums sumColumnsByGroup(Database& db, const SalesLineCondition& lines, bool byOrderDate,
                             const ReportCriteria& criteria, GroupLevel level,
                             const std::vector<ProductGroup>& groups, int columns,
                             const std::function<int(const QDate& day)>& columnOf);

// "Item" at item level, else the user's word for a style or a product line.
QString groupColumnHeading(GroupLevel level, const QString& styleTitle, const QString& lineTitle);

} // namespace ovra
