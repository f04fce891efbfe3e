#pragma once

#include <QPoint>
#include <QSize>

namespace ovra {

// Twips (1/1440 inch), the unit the window layouts are measured in, at 15 twips to a pixel.
constexpr int twips(int value) {
    return value / 15;
}

// Where CenterForm puts a child window: centred across, 800 twips above the middle, never above
// the top edge nor left of the left edge, so that a window larger than the area can still be
// scrolled into view.
QPoint centredChildPosition(const QSize& area, const QSize& window);

} // namespace ovra
