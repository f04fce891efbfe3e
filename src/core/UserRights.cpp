/*
 * Builds rights from a SecurityString, one position per right; any character but capital 'Y', such
 * as 'y' or 'N', denies.
 */
#include "core/UserRights.h"

namespace ovra {

UserRights UserRights::fromSecurityString(const QString& securityString) {
    UserRights rights;
    for (int position = 1; position <= kRightCount; ++position) {
        const bool granted = position <= securityString.size() &&
                             securityString.at(position - 1) == QLatin1Char('Y');
        rights.set(Right(position), granted);
    }
    return rights;
}

} // namespace ovra
