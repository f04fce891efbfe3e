#pragma once

#include <QIcon>
#include <QString>

namespace ovra {

// The icon of a freedesktop icon name from the desktop's theme, or else the program's own copy
// (resources/icons/, from the Adwaita icon theme).
QIcon programIcon(const QString& name);

} // namespace ovra
