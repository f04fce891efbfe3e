/*
 * Formats a version with up to seven significant digits, blank-prefixed unless negative.
 */
#include "core/VersionText.h"

namespace ovra {

QString versionText(float version) {
    const QString digits = QString::number(double(version), 'g', 7);
    return version < 0 ? digits : QLatin1Char(' ') + digits;
}

} // namespace ovra
