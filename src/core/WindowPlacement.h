#pragma once

#include <QPoint>
#include <QSize>

namespace ovra {

// Twips (1/1440 inch) of the original layouts, at 15 twips to a pixel.
constexpr int twips(int value) {
    return value / 15;
}

// Where CenterForm puts a child window: centred across, 800 twips above the middle, never above
// the top edge. A window wider than the area keeps its negative left.
QPoint centredChildPosition(const QSize& area, const QSize& window);

} // namespace ovra
