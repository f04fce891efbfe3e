#pragma once

#include <QString>

namespace ovra {

// A layout version as the version messages write it: the fewest digits that give the stored
// single-precision value, after a blank (or the minus sign of a negative value).
QString versionText(float version);

} // namespace ovra
