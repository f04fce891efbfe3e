/*
 * Builds the fixed-column rows of the catalogue's item lists, each a run of padded fields appended
 * to one QString. For rows read from the database, colour and size fall back to "N/A" by number (1
 * or below). For a just-added item they fall back by empty text. A damaged price shows the damaged
 * marker instead of an amount.
 */
#include "products/CatalogueRows.h"

#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"

namespace ovra {

namespace {

// 20 + 2 + 5 + 11 + 12 + 12 + 3 = 65, the capacity reserved so the appends do not reallocate.
constexpr int kProductsRowLength = 65;

QStringView orNotApplicable(const QString& text) {
    return text.isEmpty() ? QStringView(u"N/A") : QStringView(text);
}

// A damaged stored price is listed as such, never as a number.
QString listedPrice(const std::optional<Currency>& price) {
    return price ? FormatAmount(*price) : QString::fromLatin1(kDamagedValueShown);
}

} // namespace

QString productsRowText(const ItemListRow& item) {
    QString row;
    row.reserve(kProductsRowLength);
    AppendPadded(row, item.displayItemNumber, 20, 'R');
    // Both markers are two characters, so the columns stay aligned whether or not the item is
    // active.
    row.append(item.active ? QLatin1String("  ") : QLatin1String("* "));
    AppendPadded(row, item.colorNumber > kNotApplicableColor ? QStringView(item.colorCode) : u"N/A",
                 5, 'R');
    AppendPadded(row,
                 item.sizeNumber > kNotApplicableSize ? QStringView(item.sizeDescription) : u"N/A",
                 11, 'R');
    AppendPadded(row, listedPrice(item.wholesalePrice), 12, 'L');
    AppendPadded(row, listedPrice(item.retailPrice), 12, 'L');
    row.append(item.taxable ? QLatin1String("  Y") : QLatin1String("  N"));
    return row;
}

// 20 + 2 + 5 + 12 = 39 characters; the size field is one wider than the products row's.
QString pickerRowText(const ItemListRow& item) {
    QString row;
    AppendPadded(row, item.displayItemNumber, 20, 'R');
    row.append(QLatin1String("  "));
    AppendPadded(row, item.colorNumber > kNotApplicableColor ? QStringView(item.colorCode) : u"N/A",
                 5, 'R');
    AppendPadded(row,
                 item.sizeNumber > kNotApplicableSize ? QStringView(item.sizeDescription) : u"N/A",
                 12, 'R');
    return row;
}

QString addedItemRowText(const QString& typedNumber, const QString& colorCode,
                         const QString& sizeDescription) {
    // Only texts are passed, no colour or size numbers, so an empty code or size is what stands
    // for N/A.
    QString row;
    AppendPadded(row, typedNumber, 21, 'R');
    AppendPadded(row, orNotApplicable(colorCode), 5, 'R');
    AppendPadded(row, orNotApplicable(sizeDescription), 11, 'R');
    return row;
}

QString inventoryItemRowText(const ItemNames& names, std::optional<qint64> quantity) {
    QString row;
    AppendPadded(row, names.displayItemNumber, 21, 'R');
    AppendPadded(row, names.colorCode, 5, 'R');
    AppendPadded(row, names.size, 11, 'R');
    // Without a quantity the row ends after the size, at 21 + 5 + 11 = 37 characters.
    if (quantity) {
        AppendLastNumber(row, QString::number(*quantity), 6);
    }
    return row;
}

} // namespace ovra
