#include "reports/ProductGroups.h"

#include "platform/Database.h"
#include "platform/OddKeys.h"
#include "platform/RepeatedTexts.h"
#include "platform/TextComparison.h"
#include "reports/DamagedLineDates.h"
#include "reports/DamagedLinePrices.h"
#include "reports/ExcludedProducts.h"
#include "reports/ItemGroups.h"
#include "reports/StoredDay.h"

#include <algorithm>
#include <optional>
#include <string>

namespace ovra {

namespace {

constexpr quint64 kMostTableSlotsPerGroup = 4;

// Every item with its names, by its display number: by the number's own index, which the engine
// walks without sorting, or by the names' order (accents and case folded, then the text), which
// differs from the index's (A to Z folded only) only where a number holds other letters.
const QString kItemsStatement = QStringLiteral(
    "SELECT Item.ItemNumber, Item.Status, Item.StyleNumber, Item.LineNumber, Style.Description,"
    " Color.Description, Item.SizeNumber, Size.Description, Item.DisplayItemNumber"
    " FROM Item LEFT JOIN Style ON Style.StyleNumber = Item.StyleNumber"
    " LEFT JOIN Color ON Color.ColorNumber = Item.ColorNumber"
    " LEFT JOIN Size ON Size.SizeNumber = Item.SizeNumber");
const QString kByNumberIndex = QStringLiteral(" ORDER BY Item.DisplayItemNumber, Item.ItemNumber");
const QString kByNumberName =
    QStringLiteral(" ORDER BY Item.DisplayItemNumber COLLATE OVRA_NAMES, Item.ItemNumber");

bool isActive(const StoredRow& row, int column) {
    return row.utf8(column) == QByteArrayView("A");
}

// The column of the statements' rows (the items', the styles' and the lines') that holds the
// style or the product line the exclusions test.
int excludedColumn(const ExcludedProducts& excluded) {
    return excluded.isByStyle() ? 2 : 3;
}

// The items in the order of the clause, less those `excluded` leaves out (none for null);
// nothing when `inNamesOrder` asks for the names' order and the rows did not come in it.
std::optional<std::vector<ProductGroup>>
readItems(Database& db, const QString& order, bool inNamesOrder, const ExcludedProducts* excluded) {
    std::vector<ProductGroup> items;
    // Tens of thousands of items share a few thousand styles and a few dozen colours and sizes.
    RepeatedTexts styles;
    RepeatedTexts colors;
    RepeatedTexts sizes;
    std::string previousNumber;
    bool isInOrder = true;
    db.forEachStored(kItemsStatement + order, {}, [&](const StoredRow& row) {
        if (!isInOrder || (excluded && excluded->contains(row, excludedColumn(*excluded)))) {
            return;
        }
        const QByteArrayView number = row.utf8(8);
        if (inNamesOrder) {
            if (!items.empty() && compareTextUtf8(QByteArrayView(previousNumber), number) > 0) {
                isInOrder = false;
                return;
            }
            previousNumber.assign(number.data(), std::size_t(number.size()));
        }
        ProductGroup item;
        if (const std::optional<qint64> key = row.count(0)) {
            item.key = *key;
        } else {
            item.key = row.integer(0);
            item.oddKey = oddKeyOf(row, 0);
        }
        item.isActive = isActive(row, 1);
        const QString& style = styles.text(row, 4);
        const QString& color = colors.text(row, 5);
        const bool hasSize = row.integer(6) > 1;
        const QString& size = hasSize ? sizes.text(row, 7) : color;
        item.description.reserve(style.size() + color.size() + (hasSize ? size.size() + 2 : 1));
        item.description.append(style).append(QLatin1Char(' ')).append(color);
        if (hasSize) {
            item.description.append(QLatin1Char(' ')).append(size);
        }
        items.push_back(std::move(item));
    });
    if (!isInOrder) {
        return std::nullopt;
    }
    return items;
}

// Every group of the level in order, less those `excluded` leaves out (none for null).
std::vector<ProductGroup> groupsLeftIn(Database& db, GroupLevel level,
                                       const ExcludedProducts* excluded) {
    if (level == GroupLevel::Item) {
        if (std::optional<std::vector<ProductGroup>> items =
                readItems(db, kByNumberIndex, true, excluded)) {
            return std::move(*items);
        }
        return *readItems(db, kByNumberName, false, excluded);
    }
    const QString statement =
        level == GroupLevel::Style
            ? QStringLiteral("SELECT StyleNumber, Status, StyleNumber, LineNumber, Description"
                             " FROM Style ORDER BY Description COLLATE OVRA_NAMES, StyleNumber")
            : QStringLiteral("SELECT LineNumber, Status, 0, LineNumber, Description"
                             " FROM Line ORDER BY Description COLLATE OVRA_NAMES, LineNumber");
    std::vector<ProductGroup> groups;
    db.forEachStored(statement, {}, [&](const StoredRow& row) {
        if (excluded && excluded->contains(row, excludedColumn(*excluded))) {
            return;
        }
        groups.push_back({row.integer(0), row.text(4), isActive(row, 1), oddKeyOf(row, 0)});
    });
    return groups;
}

} // namespace

std::vector<ProductGroup> productGroups(Database& db, GroupLevel level) {
    return groupsLeftIn(db, level, nullptr);
}

std::vector<ProductGroup> selectedProductGroups(Database& db, GroupLevel level,
                                                const ReportCriteria& criteria) {
    const ExcludedProducts excluded(criteria);
    return groupsLeftIn(db, level, excluded.isEmpty() ? nullptr : &excluded);
}

GroupPositions::GroupPositions(const std::vector<ProductGroup>& groups) {
    std::vector<std::pair<qint64, qsizetype>> keys;
    keys.reserve(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // An odd key is found only as itself: its whole-number reading (3 for 3.5) is another
        // group's key.
        if (groups[i].oddKey.isEmpty()) {
            keys.emplace_back(groups[i].key, qsizetype(i));
        } else {
            odd_.insert(groups[i].oddKey, qsizetype(i));
        }
    }
    place(keys);
}

GroupPositions::GroupPositions(const std::vector<qint64>& keys) {
    std::vector<std::pair<qint64, qsizetype>> placed;
    placed.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        placed.emplace_back(keys[i], qsizetype(i));
    }
    place(placed);
}

void GroupPositions::place(const std::vector<std::pair<qint64, qsizetype>>& keys) {
    if (keys.empty()) {
        return;
    }
    const auto [lowest, highest] = std::minmax_element(keys.cbegin(), keys.cend());
    // Room for a few gaps per key; wider spreads would make the table mostly empty.
    const quint64 span = quint64(highest->first) - quint64(lowest->first);
    if (span < kMostTableSlotsPerGroup * keys.size()) {
        firstKey_ = lowest->first;
        byKey_.assign(std::size_t(span) + 1, -1);
        for (const auto& [key, position] : keys) {
            byKey_[std::size_t(quint64(key) - quint64(firstKey_))] = position;
        }
        return;
    }
    sparse_.reserve(qsizetype(keys.size()));
    for (const auto& [key, position] : keys) {
        sparse_.insert(key, position);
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

ColumnSums sumColumnsByGroup(Database& db, const SalesLineCondition& lines, bool byOrderDate,
                             const ReportCriteria& criteria, GroupLevel level,
                             const std::vector<ProductGroup>& groups, int columns,
                             const std::function<int(const QDate& day)>& columnOf) {
    const ItemGroups itemGroups(db, criteria, level, groups);
    ColumnSums sums{std::vector<std::vector<Currency>>(groups.size(),
                                                       std::vector<Currency>(std::size_t(columns))),
                    std::vector<Currency>(std::size_t(columns))};
    DamagedLinePrices damaged(lines);
    DamagedLineDates damagedDates(lines, byOrderDate);
    // The lines of one day mostly come together: its column is found once.
    StoredDay day;
    int lastColumn = -1;
    db.forEachStored(selectOrderLinesAlone(
                         QStringLiteral("OrderDetail.ItemNumber, %1, %2")
                             .arg(salesDate(byOrderDate), DamagedLinePrices::guardedColumns())) +
                         lines.where,
                     lines.params, [&](const StoredRow& row) {
                         if (day.read(row, 1) && !day.isDamaged()) {
                             lastColumn = columnOf(day.date());
                         }
                         if (damaged.meet(row, 2) || damagedDates.meet(day, row, 1)) {
                             return;
                         }
                         const qsizetype position = itemGroups.groupOf(row, 0);
                         if (position == ItemGroups::kNotCounted) {
                             return;
                         }
                         if (lastColumn < 0 || lastColumn >= columns) {
                             return;
                         }
                         const Currency amount = damaged.amount();
                         sums.totals[std::size_t(lastColumn)] += amount;
                         if (position >= 0) {
                             sums.groups[std::size_t(position)][std::size_t(lastColumn)] += amount;
                         }
                     });
    damagedDates.refuseIfMet(db);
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
