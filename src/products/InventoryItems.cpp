/*
 * Reads the inventory window's list in one statement built from a fixed column list, an optional
 * style condition and the chosen order. Each row is then formatted into fixed columns. The row's
 * leading characters have fixed positions: withInventoryCount and inventoryItemHeading cut a row
 * at 59 and 49 characters, so the widths here and those two lengths must change together.
 */
#include "products/InventoryItems.h"

#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/Quantity.h"
#include "platform/RepeatedTexts.h"

namespace ovra {

namespace {

// With the number shown, 20 + 1 + 23 = 44 equals the style-alone width, so both layouts put the
// next blank at the same place. Adding 1 + 4 gives 49 (the heading), + 10 gives 59 (the prefix),
// and + 10 for the count gives 69.
constexpr int kNumberWidth = 20;
constexpr int kStyleWidth = 23;
constexpr int kStyleAloneWidth = 44;
constexpr int kColorWidth = 4;
constexpr int kSizeWidth = 10;
constexpr int kCountWidth = 10;

// Inner joins and Status 'A': an inactive item, or one missing its style, colour or size row, is
// not read. The style condition and the order are appended after this WHERE.
const QLatin1String kItemColumns(
    "SELECT Item.ItemNumber, Item.DisplayItemNumber, Style.Description, Item.ColorNumber, "
    "Color.ColorCode, Item.SizeNumber, Size.Description, Item.TrackInventory, Item.Inventory "
    "FROM Item JOIN Style ON Item.StyleNumber = Style.StyleNumber "
    "JOIN Color ON Item.ColorNumber = Color.ColorNumber "
    "JOIN Size ON Item.SizeNumber = Size.SizeNumber WHERE Item.Status = 'A'");

QLatin1String orderOf(InventoryItemSort sort) {
    switch (sort) {
    case InventoryItemSort::Style:
        // The style number follows the description so that two styles sharing a description are
        // not interleaved.
        return QLatin1String(" ORDER BY Style.Description COLLATE OVRA_NAMES, Item.StyleNumber, "
                             "Color.ColorCode COLLATE OVRA_NAMES, "
                             "Item.SizeSortNumber, Item.DisplayItemNumber COLLATE OVRA_NAMES");
    case InventoryItemSort::Color:
        return QLatin1String(" ORDER BY Color.ColorCode COLLATE OVRA_NAMES, Item.SizeSortNumber, "
                             "Style.Description COLLATE OVRA_NAMES, "
                             "Item.DisplayItemNumber COLLATE OVRA_NAMES");
    case InventoryItemSort::Size:
        return QLatin1String(" ORDER BY Item.SizeSortNumber, Color.ColorCode COLLATE OVRA_NAMES, "
                             "Style.Description COLLATE OVRA_NAMES, "
                             "Item.DisplayItemNumber COLLATE OVRA_NAMES");
    case InventoryItemSort::Inventory:
        // A stored Yes is -1, so ascending TrackInventory puts tracked items first, then counts
        // from the highest.
        return QLatin1String(" ORDER BY Item.TrackInventory, Item.Inventory DESC, "
                             "Item.DisplayItemNumber COLLATE OVRA_NAMES");
    case InventoryItemSort::ItemNumber:
        break;
    }
    // Item-number order is also the order for any value the switch does not name.
    return QLatin1String(" ORDER BY Item.DisplayItemNumber COLLATE OVRA_NAMES");
}

void appendCount(QString& row, bool tracked, const std::optional<qint64>& inventory) {
    // An untracked item shows "N/A" right-aligned in the count's 10 characters, whatever its
    // stored count.
    AppendLastNumber(row, tracked ? FormatStoredCount(inventory) : QStringLiteral("N/A"),
                     kCountWidth);
}

// The statement the list is read with and its values.
BoundStatement inventoryItemsQueryOf(ItemScope scope, InventoryItemSort sort) {
    BoundStatement query{kItemColumns, {}};
    if (scope.styleNumber) {
        query.sql += QLatin1String(" AND Item.StyleNumber = ?");
        query.params << *scope.styleNumber;
    }
    query.sql += orderOf(sort);
    return query;
}

} // namespace

std::vector<InventoryItemRow> inventoryItems(Database& db, ItemScope scope,
                                             InventoryItemSort sort) {
    const BoundStatement query = inventoryItemsQueryOf(scope, sort);
    std::vector<InventoryItemRow> rows;
    // The whole catalogue is a hundred thousand items over a few thousand styles, a few colours
    // and sizes.
    RepeatedTexts names;
    // Style, colour code and size go through names, since a few values repeat over many rows.
    // Column 8 is read by checkedQuantity, nullopt for a damaged count.
    db.forEachStored(query.sql, query.params, [&](const StoredRow& q) {
        rows.push_back({q.integer(0), q.text(1), names.text(q, 2), q.integer(3), names.text(q, 4),
                        q.integer(5), names.text(q, 6), q.integer(7) != 0, checkedQuantity(q, 8)});
    });
    return rows;
}

QString inventoryItemRowText(const InventoryItemRow& row, bool showItemNumber) {
    static const QString notApplicable = QStringLiteral("N/A");
    QString text;
    text.reserve(kItemRowPrefixLength + kCountWidth);
    if (showItemNumber) {
        AppendPadded(text, row.displayItemNumber, kNumberWidth, 'R');
        text.append(QLatin1Char(' '));
        AppendPadded(text, row.style, kStyleWidth, 'R');
    } else {
        AppendPadded(text, row.style, kStyleAloneWidth, 'R');
    }
    text.append(QLatin1Char(' '));
    AppendPadded(text, row.colorNumber > kNotApplicableColor ? row.colorCode : notApplicable,
                 kColorWidth, 'R');
    AppendPadded(text, row.sizeNumber > kNotApplicableSize ? row.size : notApplicable, kSizeWidth,
                 'R');
    appendCount(text, row.tracked, row.inventory);
    return text;
}

QString withInventoryCount(const QString& rowText, bool tracked,
                           const std::optional<qint64>& inventory) {
    QString text = rowText.left(kItemRowPrefixLength);
    appendCount(text, tracked, inventory);
    return text;
}

QString inventoryItemHeading(const QString& rowText) {
    return rowText.left(kItemHeadingLength);
}

} // namespace ovra
