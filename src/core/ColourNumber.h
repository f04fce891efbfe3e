#pragma once

#include <QColor>
#include <QtGlobal>

namespace ovra {

// A colour as the colour options store it: red + 256 x green + 65536 x blue (0 to 16777215), or,
// with the high bit of the low 32 bits set, a reference to one of the desktop's own colours by
// its index in the low byte. The reference does not fit a 32-bit int, so colour numbers are kept
// in 64 bits, exactly as stored.
using ColourNumber = qint64;

// The desktop's button-face colour: what "Match Button Color" stores.
inline constexpr ColourNumber kButtonFaceColour = 0x8000000F;

constexpr bool isSystemColour(ColourNumber stored) {
    return (stored & 0x80000000) != 0;
}

// A stored colour as a colour to paint with; a desktop colour reference as the application
// palette's button colour.
QColor colourFromStored(ColourNumber stored);

// The colour number of a plain colour chosen in a colour dialog.
ColourNumber storedFromColour(const QColor& colour);

} // namespace ovra
