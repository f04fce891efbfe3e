#pragma once

#include <QIcon>
#include <QString>

namespace ovra {

// The icon of a freedesktop icon name from the desktop's theme, or else the program's own copy
// (resources/icons/, from the Adwaita icon theme).
QIcon programIcon(const QString& name);

// The same icon's lines drawn in ink on a button that acts, and in its own pale colours on one
// that is disabled: the theme's pale grey icons would otherwise look disabled either way.
QIcon contrastIcon(const QString& name, const QColor& ink);

} // namespace ovra
