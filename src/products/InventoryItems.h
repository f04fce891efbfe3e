#pragma once

#include "platform/Database.h"
#include "products/CatalogueQueries.h"

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

// The inventory window's item list: the active items of a style, or of the whole catalogue, with
// their on-hand counts, as fixed-column rows in the fixed-pitch font.
namespace ovra {

// The sort box's entries, in its order.
enum class InventoryItemSort { ItemNumber, Style, Color, Size, Inventory };

struct InventoryItemRow {
    qint64 itemNumber = 0;
    QString displayItemNumber; // as stored: right-aligned in 20
    QString style;
    qint64 colorNumber = 0;
    QString colorCode;
    qint64 sizeNumber = 0;
    QString size;
    bool tracked = false;
    std::optional<qint64> inventory = 0; // nullopt when the stored count is damaged
};

// One statement: each item with its style, colour and size; an item lacking one of the three
// rows is not listed. Sorted by inventory, tracked items come first (a stored Yes is -1), the
// highest count first.
std::vector<InventoryItemRow> inventoryItems(Database& db, ItemScope scope, InventoryItemSort sort);

// Characters of a row before its inventory column, and of the heading the transaction dialog
// shows (item number, style and colour).
inline constexpr int kItemRowPrefixLength = 59;
inline constexpr int kItemHeadingLength = 49;

// The 69-character row: the item number trimmed (20) and the style (23) while the number is
// shown, else the style alone (44), each followed by a blank; the colour code (4) and the size
// (10), "N/A" for colour or size 1; the count right-aligned in 10 (whole when wider), "damaged"
// for a damaged one, "       N/A" when untracked.
QString inventoryItemRowText(const InventoryItemRow& row, bool showItemNumber);

// A row rebuilt with a new count: its first 59 characters and the inventory column.
QString withInventoryCount(const QString& rowText, bool tracked,
                           const std::optional<qint64>& inventory);

// The first 49 characters of a row: the transaction dialog's heading.
QString inventoryItemHeading(const QString& rowText);

} // namespace ovra
