#include "products/InventoryItems.h"

#include "core/NumberFormatting.h"
#include "platform/StoredValues.h"

#include <QSqlQuery>
#include <algorithm>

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

// The column as PadText makes it (blanks trimmed, cut to the width, filled with blanks), appended
// in place: a list of the whole catalogue builds a hundred thousand rows.
void appendColumn(QString& row, QStringView text, int width, Qt::AlignmentFlag alignment) {
    const QChar blank(QLatin1Char(' '));
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == blank) {
        ++begin;
    }
    while (end > begin && text[end - 1] == blank) {
        --end;
    }
    const QStringView trimmed = text.mid(begin, std::min<qsizetype>(end - begin, width));
    const qsizetype blanks = width - trimmed.size();
    if (alignment == Qt::AlignRight) {
        row.append(QString(blanks, blank));
    }
    row.append(trimmed);
    if (alignment == Qt::AlignLeft) {
        row.append(QString(blanks, blank));
    }
}

void appendCount(QString& row, bool tracked, qint64 inventory) {
    appendColumn(row, tracked ? FormatCount(inventory) : QStringLiteral("N/A"), kCountWidth,
                 Qt::AlignRight);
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
    static const QString notApplicable = QStringLiteral("N/A");
    QString text;
    text.reserve(kItemRowPrefixLength + kCountWidth);
    if (showItemNumber) {
        appendColumn(text, row.displayItemNumber, kNumberWidth, Qt::AlignLeft);
        text.append(QLatin1Char(' '));
        appendColumn(text, row.style, kStyleWidth, Qt::AlignLeft);
    } else {
        appendColumn(text, row.style, kStyleAloneWidth, Qt::AlignLeft);
    }
    text.append(QLatin1Char(' '));
    appendColumn(text, row.colorNumber > kNotApplicableColor ? row.colorCode : notApplicable,
                 kColorWidth, Qt::AlignLeft);
    appendColumn(text, row.sizeNumber > kNotApplicableSize ? row.size : notApplicable, kSizeWidth,
                 Qt::AlignLeft);
    appendCount(text, row.tracked, row.inventory);
    return text;
}

QString withInventoryCount(const QString& rowText, bool tracked, qint64 inventory) {
    QString text = rowText.left(kItemRowPrefixLength);
    appendCount(text, tracked, inventory);
    return text;
}

QString inventoryItemHeading(const QString& rowText) {
    return rowText.left(kItemHeadingLength);
}

} // namespace ovra
