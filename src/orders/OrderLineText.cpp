/*
 * Builds one row of the order lines list by padding each column's text to a fixed width and
 * joining the columns with single blanks; the not-applicable colour and size print as N/A.
 */
#include "orders/OrderLineText.h"

#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "orders/OrderRecord.h"
#include "products/CatalogueQueries.h"

namespace ovra {

namespace {

// Ten places: a discount line's price may be "-12,346.07".
constexpr int kPriceWidth = 10;

QString padded(QString text, int width, const char* alignment) {
    return PadText(text, width, QLatin1String(alignment));
}

} // namespace

QString orderLineText(const OrderLineRecord& line, bool showItemNumber) {
    const QString item = (showItemNumber ? line.displayItemNumber + QLatin1Char('-') : QString()) +
                         line.styleDescription;
    // The N/A texts carry their own trailing blank and fill the whole column: 4 characters for
    // colour, 11 for size.
    const QString color = line.colorNumber == kNotApplicableColor
                              ? QStringLiteral("N/A ")
                              : padded(line.colorCode, 3, "R") + QLatin1Char(' ');
    const QString size = line.sizeNumber == kNotApplicableSize
                             ? QStringLiteral("N/A        ")
                             : padded(line.sizeDescription, 10, "R") + QLatin1Char(' ');
    // The widths 5 and 35, two blanks, then 4, 11 and 10 make the 67 characters, with the price
    // last.
    return padded(QString::number(line.quantity), 5, "L") + QLatin1Char(' ') +
           padded(item, 35, "R") + QLatin1Char(' ') + color + size +
           padded(FormatPicture(line.price, QStringLiteral("##,##0.00")), kPriceWidth, "L");
}

} // namespace ovra
