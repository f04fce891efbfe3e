/*
 * Makes column headings for fixed-pitch list rows, sized in characters so each heading stands over
 * the matching characters of the rows below it.
 */
#include "orders/ui/FixedPitchHeadings.h"

#include "core/ui/FixedPitchFont.h"
#include "products/ui/CatalogueLists.h"

#include <QFontMetrics>
#include <QLabel>

namespace ovra {

int textWidth(const QFont& font, int characters) {
    // A run of zeros, so that in a fixed-pitch font 5 gives the advance of any five characters.
    return QFontMetrics(font).horizontalAdvance(QString(characters, QLatin1Char('0')));
}

QLabel* fixedHeading(const char* name, QWidget* parent, const QString& caption, int columns,
                     Qt::Alignment alignment) {
    QLabel* label = columnHeading(QLatin1String(name), parent, caption, columns, alignment);
    // The heading takes the rows' own font, so its width in characters matches theirs.
    label->setFont(FixedPitchFont());
    return label;
}

} // namespace ovra
