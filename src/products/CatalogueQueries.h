#pragma once

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/StoredKey.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// What the catalogue windows and the order dialog read of the product catalogue: product lines,
// their styles, and the items of a style (one per style, colour and size). Every value is bound.
namespace ovra {

// Colour 1 and size 1 are the fixed "N/A - Not Applicable" rows.
inline constexpr qint64 kNotApplicableColor = 1;
inline constexpr qint64 kNotApplicableSize = 1;

// A line or a style as its pick list shows it. Status "I" is inactive; anything else is active.
struct CatalogueEntry {
    qint64 key = 0;
    QString description;
    bool active = true;
};

// Lines by description; inactive ones only when asked for.
std::vector<CatalogueEntry> lines(Database& db, bool includeInactive);
// The styles of a line by description; inactive ones only when asked for.
std::vector<CatalogueEntry> styles(Database& db, qint64 lineNumber, bool includeInactive);
// Every style of every line, inactive ones included, by description and then by number.
std::vector<CatalogueEntry> allStyles(Database& db);

// A line or a style offered as a choice, its key as its table keeps it: the choice binds what the
// table holds, so that a style another program kept as 3.5 chooses that style and not style 4.
struct CatalogueChoice {
    StoredKey key;
    QString description;
    bool active = true;
};
// Every line, inactive ones included, by description.
std::vector<CatalogueChoice> lineChoices(Database& db);
// Every style of a line, inactive ones included, by description: the styles the engine's `=`
// finds kept under the line's key as the line keeps it.
std::vector<CatalogueChoice> styleChoices(Database& db, const StoredKey& line);

// The highest price an item may have, in the catalogue and on an order line.
inline constexpr Currency kHighestItemPrice = Currency::fromCents(9'999'999);

// A stored item price as Currency converted it (nullopt: not a number, or beyond money); nullopt
// too beyond what a price box holds (99,999.99 either side of 0). A damaged price is never
// listed or charged as a number.
std::optional<Currency> storedItemPrice(const std::optional<Currency>& price);

// One item as the item lists show it, with its colour code and size description.
struct ItemListRow {
    qint64 itemNumber = 0;
    QString displayItemNumber; // as stored: right-aligned in 20
    qint64 colorNumber = 0;
    QString colorCode;
    qint64 sizeNumber = 0;
    QString sizeDescription; // empty when the size row is missing
    qint64 sizeSortNumber = 0;
    bool active = true;
    std::optional<Currency> wholesalePrice; // nullopt when the stored price is damaged
    std::optional<Currency> retailPrice;
    bool taxable = false;
};

// The products window's item orders, as its sort box lists them.
enum class ProductItemSort { ItemNumber, Color, Size, Wholesale, Retail };
// Which items the products window lists: a style's, or the whole catalogue ("ALL LINES").
struct ItemScope {
    static ItemScope allLines() { return {}; }
    static ItemScope style(qint64 styleNumber) { return {styleNumber}; }
    // The items of the lists' selection: under "ALL LINES" (line 0) every item, whatever style
    // was selected before.
    static ItemScope selected(qint64 lineNumber, qint64 styleNumber) {
        return lineNumber != 0 ? style(styleNumber) : allLines();
    }
    std::optional<qint64> styleNumber;
};

// The products window's item list, one query. An item is listed only with its Color row (the
// join is inner); its size comes from a left join. Inactive items only when asked for.
std::vector<ItemListRow> productItems(Database& db, ItemScope scope, bool includeInactive,
                                      ProductItemSort sort);
// productItems one row at a time, for a list too long to hold twice.
void forEachProductItem(Database& db, ItemScope scope, bool includeInactive, ProductItemSort sort,
                        const std::function<void(const ItemListRow&)>& visit);
// The item picker's orders (the order dialog's and the quick-item editor's sort box).
enum class PickerItemSort { ItemNumber, Color, Size };
// The active items of a style for the item pickers.
std::vector<ItemListRow> pickerItems(Database& db, qint64 styleNumber, PickerItemSort sort);

// An Item row whole.
struct ItemRecord {
    qint64 itemNumber = 0;
    qint64 lineNumber = 0;
    qint64 styleNumber = 0;
    qint64 colorNumber = 0;
    qint64 sizeNumber = 0;
    qint64 sizeSortNumber = 0;
    QString displayItemNumber; // as stored: right-aligned in 20
    bool active = true;
    std::optional<Currency> wholesalePrice; // nullopt when the stored price is damaged
    std::optional<Currency> retailPrice;
    bool taxable = false;
    bool trackInventory = false;
    std::optional<qint64> inventory = 0; // nullopt when the stored count is damaged
};

std::optional<ItemRecord> readItem(Database& db, qint64 itemNumber);

// The sentence that names a damaged stored price: "The Retail price stored for item 12 is
// damaged."
QString damagedPriceText(const ItemRecord& item, bool retail);
inline constexpr char kDamagedPriceTitle[] = "Damaged Price";

// The item whose number a user typed: trimmed, right-aligned in 20 as numbers are stored (a
// longer text is cut), case ignored. Nothing for an empty text or an unknown number.
std::optional<ItemRecord> findItemByDisplayNumber(Database& db, const QString& typed);

// The names an item is described by; each empty when its number is 1 or less or its row is gone.
struct ItemNames {
    QString displayItemNumber; // as stored
    QString style;
    QString colorCode;
    QString color;
    QString size;
};
std::optional<ItemNames> readItemNames(Database& db, qint64 itemNumber);

// "Coffee Mug Harbor Blue Small": the style, then the colour and the size when they are not N/A.
// The empty text for an item that is gone.
QString itemDescription(Database& db, qint64 itemNumber);

// The pick lists of the item dialog: active colours by description and active sizes in size
// order, without the N/A rows.
struct ColorEntry {
    qint64 colorNumber = 0;
    QString colorCode;
    QString description;
};
std::vector<ColorEntry> activeColors(Database& db);
struct SizeEntry {
    qint64 sizeNumber = 0;
    QString description;
};
std::vector<SizeEntry> activeSizes(Database& db);

struct ColorRecord {
    qint64 colorNumber = 0;
    QString colorCode;
    QString description;
};
std::optional<ColorRecord> readColor(Database& db, qint64 colorNumber);
std::optional<SizeEntry> readSize(Database& db, qint64 sizeNumber);
std::optional<CatalogueEntry> readLine(Database& db, qint64 lineNumber);
struct StyleRecord {
    qint64 styleNumber = 0;
    qint64 lineNumber = 0;
    QString description;
    bool active = true;
};
std::optional<StyleRecord> readStyle(Database& db, qint64 styleNumber);

} // namespace ovra
