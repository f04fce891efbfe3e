#include "core/ColourNumber.h"

#include <QGuiApplication>
#include <QPalette>

namespace ovra {

QColor colourFromStored(ColourNumber stored) {
    if (isSystemColour(stored)) {
        // The button face is the only desktop colour the program stores; it is looked up when
        // painted, so it follows the desktop's theme.
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    }
    return QColor(int(stored & 0xff), int((stored >> 8) & 0xff), int((stored >> 16) & 0xff));
}

ColourNumber storedFromColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return ColourNumber(rgb.red()) + 256 * ColourNumber(rgb.green()) +
           65536 * ColourNumber(rgb.blue());
}

} // namespace ovra
