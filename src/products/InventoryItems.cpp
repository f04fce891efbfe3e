#include "products/InventoryItems.h"

#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/StoredValues.h"

#include <QSqlQuery>

namespace ovra {

namespace {

constexpr int kNumberWidth = 20;
constexpr int kStyleWidth = 23;
constexpr int kStyleAloneWidth = 44;
constexpr int kColorWidth = 4;
constexpr int kSizeWidth = 10;
constexpr int kCountWidth = 10;

const QLatin1String kItemColumns(
    "SELECT Item.ItemNumber, Item.DisplayItemNumber, Style.Description, Item.ColorNumber, "
    "Color.ColorCode, Item.SizeNumber, Size.Description, Item.TrackInventory, Item.Inventory "
    "FROM Item JOIN Style ON Item.StyleNumber = Style.StyleNumber "
    "JOIN Color ON Item.ColorNumber = Color.ColorNumber "
    "JOIN Size ON Item.SizeNumber = Size.SizeNumber WHERE Item.Status = 'A'");

QLatin1String orderOf(InventoryItemSort sort) {
    switch (sort) {
    case InventoryItemSort::Style:
        return QLatin1String(" ORDER BY Style.Description, Item.StyleNumber, Color.ColorCode, "
                             "Item.SizeSortNumber, Item.DisplayItemNumber");
    case InventoryItemSort::Color:
        return QLatin1String(" ORDER BY Color.ColorCode, Item.SizeSortNumber, Style.Description, "
                             "Item.DisplayItemNumber");
    case InventoryItemSort::Size:
        return QLatin1String(" ORDER BY Item.SizeSortNumber, Color.ColorCode, Style.Description, "
                             "Item.DisplayItemNumber");
    case InventoryItemSort::Inventory:
        return QLatin1String(
            " ORDER BY Item.TrackInventory, Item.Inventory DESC, Item.DisplayItemNumber");
    case InventoryItemSort::ItemNumber:
        break;
    }
    return QLatin1String(" ORDER BY Item.DisplayItemNumber");
}

QString padded(QString text, int width, const char* alignment) {
    return PadText(text, width, QLatin1String(alignment));
}

QString countColumn(bool tracked, qint64 inventory) {
    return tracked ? padded(FormatCount(inventory), kCountWidth, "L")
                   : padded(QStringLiteral("N/A"), kCountWidth, "L");
}

} // namespace

InventoryItemsQuery inventoryItemsQueryOf(ItemScope scope, InventoryItemSort sort) {
    InventoryItemsQuery query{kItemColumns, {}};
    if (scope.styleNumber) {
        query.sql += QLatin1String(" AND Item.StyleNumber = ?");
        query.params << *scope.styleNumber;
    }
    query.sql += orderOf(sort);
    return query;
}

std::vector<InventoryItemRow> inventoryItems(Database& db, ItemScope scope,
                                             InventoryItemSort sort) {
    const InventoryItemsQuery query = inventoryItemsQueryOf(scope, sort);
    std::vector<InventoryItemRow> rows;
    db.forEach(query.sql, query.params, [&](const QSqlQuery& q) {
        rows.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toLongLong(), q.value(4).toString(), q.value(5).toLongLong(),
                        q.value(6).toString(), yesNoFromStored(q.value(7)),
                        q.value(8).toLongLong()});
    });
    return rows;
}

QString inventoryItemRowText(const InventoryItemRow& row, bool showItemNumber) {
    const QChar blank(QLatin1Char(' '));
    QString text;
    if (showItemNumber) {
        text = padded(row.displayItemNumber, kNumberWidth, "R") + blank +
               padded(row.style, kStyleWidth, "R");
    } else {
        text = padded(row.style, kStyleAloneWidth, "R");
    }
    const QString notApplicable = QStringLiteral("N/A");
    text += blank +
            padded(row.colorNumber > kNotApplicableColor ? row.colorCode : notApplicable,
                   kColorWidth, "R") +
            padded(row.sizeNumber > kNotApplicableSize ? row.size : notApplicable, kSizeWidth, "R");
    return text + countColumn(row.tracked, row.inventory);
}

QString withInventoryCount(const QString& rowText, bool tracked, qint64 inventory) {
    return rowText.left(kItemRowPrefixLength) + countColumn(tracked, inventory);
}

QString inventoryItemHeading(const QString& rowText) {
    return rowText.left(kItemHeadingLength);
}

} // namespace ovra
