/*
 * Tells whether users other than the current one count as signed in, from the Security table, and
 * warns the user when they do, so that a back-up or a restore can be refused.
 */
#include "core/OtherUsers.h"

#include "core/AppState.h"
#include "core/CompanyReading.h"
#include "platform/StoredValues.h"

namespace ovra {

bool areOtherUsersSignedIn(Database& db, int currentSecurityId) {
    // A row counts as signed in when its LogOut still holds the no-date marker and its LogIn does
    // not.
    const QString marker = storedDateTime(noDateMarker());
    return !db.query(QStringLiteral("SELECT SecurityIDNumber FROM Security "
                                    "WHERE SecurityIDNumber <> ? AND LogOut = ? AND LogIn <> ?"),
                     {currentSecurityId, marker, marker})
                .empty();
}

void warnOtherUsersRunning(Messages& messages) {
    messages.warning(QString::fromLatin1(kOtherUsersRunningText),
                     QString::fromLatin1(kOtherUsersRunningTitle));
}

bool refusedForOtherUsers(AppState& state) {
    bool areSignedIn = false;
    const int me = state.user.securityId;
    if (!readCompanyOffWindowThread(state, [&areSignedIn, me](Database& db) {
            areSignedIn = areOtherUsersSignedIn(db, me);
        })) {
        // A read that did not complete refuses too, without a warning.
        return true;
    }
    if (areSignedIn) {
        warnOtherUsersRunning(state.messages);
    }
    return areSignedIn;
}

} // namespace ovra
