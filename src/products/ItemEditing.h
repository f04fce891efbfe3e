#pragma once

#include "core/NumberFormatting.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "products/CatalogueQueries.h"

#include <QString>
#include <optional>

namespace ovra {

enum class ItemMode { Add, Change };

// What the item dialog holds when OK is pressed.
struct ItemEntry {
    ItemMode mode = ItemMode::Add;
    qint64 itemNumber = 0; // the item to change
    qint64 lineNumber = 0; // a new item's line and style
    qint64 styleNumber = 0;
    QString typedNumber;
    BoxAmount retail; // a blank box is worth 0
    BoxAmount wholesale;
    std::optional<qint64> colorNumber; // nothing when no colour is selected (1 is N/A)
    std::optional<qint64> sizeNumber;
    bool active = true;
    bool taxable = true;
    // Change mode: the style, colour and size the item had when the dialog opened.
    qint64 loadedStyleNumber = 0;
    qint64 loadedColorNumber = 0;
    qint64 loadedSizeNumber = 0;
    // The user's Yes to a question already asked.
    bool noRetailPriceAccepted = false;
    bool duplicateAccepted = false;
};

// The outcome of OK, in the order the tests run. The two Ask outcomes are questions: when the
// user answers Yes, OK runs again with the answer set in the entry.
enum class ItemCheck {
    Saved,
    NoItemNumber,
    InvalidRetailPrice,
    InvalidWholesalePrice,
    RetailPriceOverLimit,
    WholesalePriceOverLimit,
    AskNoRetailPrice,
    NoColor,
    NoSize,
    AskDuplicateStyleColorSize,
    ItemNumberOnDatabase,
    Gone // the item to change was deleted meanwhile
};

struct ItemSaveResult {
    ItemCheck outcome = ItemCheck::Saved;
    qint64 itemNumber = 0; // the item saved
};

// Typed item prices keep four decimals.
inline constexpr int kItemPriceDecimals = 4;

// Runs the item dialog's tests on an entry and saves it when they pass, in one immediate
// transaction, or returns the first refusal or question with nothing written. An added item
// starts untracked with no stock; a changed one keeps its number, line, style and inventory.
ItemSaveResult saveItem(Database& db, const ItemEntry& entry);

} // namespace ovra
