#pragma once

#include <QFont>
#include <QString>

namespace ovra {

// The font a one-line text is drawn in so that it shows whole in a room of that many pixels:
// the font itself while the text fits, else the same font just small enough.
QFont fittingFont(const QFont& font, const QString& text, int room);

} // namespace ovra
