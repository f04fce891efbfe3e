#include "core/OtherUsers.h"

#include "platform/StoredValues.h"

namespace ovra {

bool areOtherUsersSignedIn(Database& db, int currentSecurityId) {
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

} // namespace ovra
