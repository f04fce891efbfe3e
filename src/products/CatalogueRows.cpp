#include "products/CatalogueRows.h"

#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"

namespace ovra {

namespace {

QString padded(QString text, int width, const char* alignment) {
    return PadText(text, width, QLatin1String(alignment));
}

QString orNotApplicable(const QString& text) {
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

} // namespace

QString productsRowText(const ItemListRow& item) {
    return padded(item.displayItemNumber, 20, "R") +
           (item.active ? QLatin1String("  ") : QLatin1String("* ")) +
           padded(item.colorNumber > kNotApplicableColor ? item.colorCode : QStringLiteral("N/A"),
                  5, "R") +
           padded(item.sizeNumber > kNotApplicableSize ? item.sizeDescription
                                                       : QStringLiteral("N/A"),
                  11, "R") +
           padded(FormatAmount(item.wholesalePrice), 12, "L") +
           padded(FormatAmount(item.retailPrice), 12, "L") +
           (item.taxable ? QLatin1String("  Y") : QLatin1String("  N"));
}

QString pickerRowText(const ItemListRow& item) {
    return padded(item.displayItemNumber, 20, "R") + QLatin1String("  ") +
           padded(item.colorNumber > kNotApplicableColor ? item.colorCode : QStringLiteral("N/A"),
                  5, "R") +
           padded(item.sizeNumber > kNotApplicableSize ? item.sizeDescription
                                                       : QStringLiteral("N/A"),
                  12, "R");
}

QString addedItemRowText(const QString& typedNumber, const QString& colorCode,
                         const QString& sizeDescription) {
    return padded(typedNumber, 21, "R") + padded(orNotApplicable(colorCode), 5, "R") +
           padded(orNotApplicable(sizeDescription), 11, "R");
}

QString inventoryItemRowText(const ItemNames& names, std::optional<qint64> quantity) {
    QString row = padded(names.displayItemNumber, 21, "R") + padded(names.colorCode, 5, "R") +
                  padded(names.size, 11, "R");
    if (quantity) {
        row += padded(QString::number(*quantity), 6, "L");
    }
    return row;
}

} // namespace ovra
