/*
 * Gives the system's fixed-pitch font at the point size asked for, fractions kept.
 */
#include "core/ui/FixedPitchFont.h"

#include <QFontDatabase>

namespace ovra {

QFont FixedPitchFont(qreal pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace ovra
