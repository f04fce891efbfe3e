#pragma once

#include <QFont>

namespace ovra {

// The font of the lists whose lines are columns of text padded with blanks: the system's
// fixed-pitch font, at the lists' 8.25 points unless told otherwise.
QFont FixedPitchFont(qreal pointSize = 8.25);

} // namespace ovra
