/*
 * Places a child window centred across its area and about 53 pixels above the middle, never at a
 * negative coordinate.
 */
#include "core/WindowPlacement.h"

#include <algorithm>

namespace ovra {

QPoint centredChildPosition(const QSize& area, const QSize& window) {
    constexpr double kAboveMiddle = 800.0 / 15.0;
    const double left = (area.width() - window.width()) / 2.0;
    // For a 1000x700 area and a 400x300 window: left 300, top 200 - 53.3 = 146.7, truncated to
    // 146.
    const double top = (area.height() - window.height()) / 2.0 - kAboveMiddle;
    return QPoint(int(std::max(0.0, left)), int(std::max(0.0, top)));
}

} // namespace ovra
