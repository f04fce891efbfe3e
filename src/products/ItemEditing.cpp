/*
 * Tests an item dialog's entry and writes it to the Item table, stopping at the first failed test
 * and returning its outcome with the entry's item number. The field tests run first without
 * touching the database. The duplicate style/colour/size test, the item-number test and the write
 * share one immediate transaction, which is committed only after a successful write. Add inserts a
 * row under the next key, and Change updates the existing row, reporting Gone when no row matched.
 */
#include "products/ItemEditing.h"

#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/TextComparison.h"

namespace ovra {

namespace {

// Typed item numbers are stored padded to this width, and the uniqueness test compares the padded
// form, so the same width must be used for both.
constexpr int kDisplayItemNumberWidth = 20;

// True only in Change mode when style, colour and size all still equal what was loaded. An
// unchanged item is then not asked about a duplicate, even when other items share its combination.
bool keepsStyleColorAndSize(const ItemEntry& entry) {
    return entry.mode == ItemMode::Change && entry.styleNumber == entry.loadedStyleNumber &&
           entry.colorNumber == entry.loadedColorNumber &&
           entry.sizeNumber == entry.loadedSizeNumber;
}

} // namespace

ItemSaveResult saveItem(Database& db, const ItemEntry& entry) {
    // Every refusal carries the entry's own item number and leaves the database unwritten.
    const auto refuse = [&](ItemCheck check) { return ItemSaveResult{check, entry.itemNumber}; };
    QString number = TrimBlanks(entry.typedNumber);
    if (number.isEmpty()) {
        return refuse(ItemCheck::NoItemNumber);
    }
    const std::optional<Currency> retail = entry.retail.amount;
    if (!retail) {
        return refuse(ItemCheck::InvalidRetailPrice);
    }
    const std::optional<Currency> wholesale = entry.wholesale.amount;
    if (!wholesale) {
        return refuse(ItemCheck::InvalidWholesalePrice);
    }
    if (*retail > kHighestItemPrice) {
        return refuse(ItemCheck::RetailPriceOverLimit);
    }
    if (*wholesale > kHighestItemPrice) {
        return refuse(ItemCheck::WholesalePriceOverLimit);
    }
    // Only additions ask about a zero retail price, and the question is skipped once the user has
    // answered Yes and OK runs again.
    if (entry.mode == ItemMode::Add && retail->isZero() && !entry.noRetailPriceAccepted) {
        return refuse(ItemCheck::AskNoRetailPrice);
    }
    if (!entry.colorNumber) {
        return refuse(ItemCheck::NoColor);
    }
    if (!entry.sizeNumber) {
        return refuse(ItemCheck::NoSize);
    }
    const qint64 color = *entry.colorNumber;
    const qint64 size = *entry.sizeNumber;
    // In Change mode the item's own row is excluded from both duplicate tests below, so it never
    // counts as its own duplicate.
    const qint64 ownNumber = entry.mode == ItemMode::Change ? entry.itemNumber : 0;

    // Opened before the duplicate tests so that they and the write see the same data; any return
    // before commit() leaves nothing committed.
    Transaction transaction(db, Transaction::Kind::Immediate);
    // Skipped when the user already accepted a duplicate or the combination is the one loaded; a
    // non-null scalar means some other item already has this style, colour and size.
    if (!entry.duplicateAccepted && !keepsStyleColorAndSize(entry) &&
        !db.scalar(QStringLiteral("SELECT 1 FROM Item WHERE StyleNumber = ? AND ColorNumber = ? "
                                  "AND SizeNumber = ? AND ItemNumber <> ? LIMIT 1"),
                   {entry.styleNumber, color, size, ownNumber})
             .isNull()) {
        return refuse(ItemCheck::AskDuplicateStyleColorSize);
    }
    // Tested inside the transaction that writes, so another user's item with the same number
    // cannot slip in between and reach the unique index as a database error.
    const QString displayNumber = PadText(number, kDisplayItemNumberWidth, QStringLiteral("L"));
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Item WHERE %1 AND ItemNumber <> ? LIMIT 1")
                       .arg(sameNameSql(QStringLiteral("DisplayItemNumber"))),
                   {displayNumber, ownNumber})
             .isNull()) {
        return refuse(ItemCheck::ItemNumberOnDatabase);
    }
    // A size number below 1 stores sort number 0 without a lookup. Otherwise the Size row's sort
    // number is used, and a missing row yields a null value, which toLongLong turns into 0.
    const qint64 sizeSortNumber =
        size < 1 ? 0
                 : db.scalar(QStringLiteral("SELECT SizeSortNumber FROM Size WHERE SizeNumber = ?"),
                             {size})
                       .toLongLong();
    FieldValues fields{
        {QStringLiteral("DisplayItemNumber"), displayNumber},
        {QStringLiteral("ColorNumber"), color},
        {QStringLiteral("SizeNumber"), size},
        {QStringLiteral("SizeSortNumber"), sizeSortNumber},
        {QStringLiteral("Status"), entry.active ? QStringLiteral("A") : QStringLiteral("I")},
        {QStringLiteral("RetailPrice"), retail->toVariant()},
        {QStringLiteral("WholesalePrice"), wholesale->toVariant()},
        {QStringLiteral("Taxable"), entry.taxable}};
    // Change mode reports the item's own number; Add replaces it with the inserted key.
    qint64 saved = entry.itemNumber;
    if (entry.mode == ItemMode::Add) {
        fields.emplace_back(QStringLiteral("LineNumber"), entry.lineNumber);
        fields.emplace_back(QStringLiteral("StyleNumber"), entry.styleNumber);
        // New items start untracked with zero inventory. Change omits line, style, tracking and
        // inventory from the update, so those columns keep their stored values.
        fields.emplace_back(QStringLiteral("TrackInventory"), false);
        fields.emplace_back(QStringLiteral("Inventory"), 0);
        saved = db.insertWithNextKey(QStringLiteral("Item"), QStringLiteral("ItemNumber"), fields);
    } else if (db.update(QStringLiteral("Item"), fields, QStringLiteral("ItemNumber = ?"),
                         {entry.itemNumber}) == 0) {
        return refuse(ItemCheck::Gone);
    }
    transaction.commit();
    return {ItemCheck::Saved, saved};
}

} // namespace ovra
