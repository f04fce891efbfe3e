#include "core/ui/FittingFont.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>

namespace ovra {

QFont fittingFont(const QFont& font, const QString& text, int room) {
    QFont fitted = font;
    if (fitted.pointSizeF() <= 0) {
        fitted.setPointSizeF(QFontInfo(fitted).pointSizeF());
    }
    double width = QFontMetricsF(fitted).horizontalAdvance(text);
    // The advance scales almost in proportion to the size, so one step lands close; the loop takes
    // the last fractions off where rounding left the text a hair too wide.
    while (width > room && room > 0 && fitted.pointSizeF() > 1) {
        const double scaled = fitted.pointSizeF() * room / width;
        fitted.setPointSizeF(std::max(1.0, std::min(scaled, fitted.pointSizeF() - 0.25)));
        width = QFontMetricsF(fitted).horizontalAdvance(text);
    }
    return fitted;
}

} // namespace ovra
