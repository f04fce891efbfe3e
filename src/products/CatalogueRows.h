#pragma once

#include "products/CatalogueQueries.h"

#include <QString>
#include <optional>

// The fixed-column rows of the catalogue's item lists, shown in the fixed-pitch font.
namespace ovra {

// The products window's 65-character row: item number (20, blanks on the right), "* " for an
// inactive item, colour code (5) or "N/A", size (11) or "N/A", wholesale and retail price
// (12 each, right-aligned), "  Y" or "  N" for taxable.
QString productsRowText(const ItemListRow& item);

// The item pickers' 39-character row (the order dialog's line editor, the quick item editor): the
// item number trimmed (20, blanks on the right), two blanks, the colour code (5) and the size
// (12), "N/A" for colour 1 and size 1.
QString pickerRowText(const ItemListRow& item);

// The item dialog's row for an item it has just added: the typed number (21), the colour code
// (5) and the size (11), "N/A" for an empty code or size.
QString addedItemRowText(const QString& typedNumber, const QString& colorCode,
                         const QString& sizeDescription);

// The item dialog's row once an inventory was recorded for the item (with its quantity, 6,
// right-aligned, whole when wider) or removed again (without): the stored number trimmed (21), the
// colour code (5) and the size (11), blanks where the item has none.
QString inventoryItemRowText(const ItemNames& names, std::optional<qint64> quantity);

} // namespace ovra
