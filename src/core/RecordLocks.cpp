#include "core/RecordLocks.h"

#include "platform/StoredValues.h"

namespace ovra {

namespace {
constexpr int kAdministratorSecurityId = 1;
}

int clearRecordLocks(Database& db, int currentSecurityId) {
    if (currentSecurityId == kAdministratorSecurityId) {
        return db.exec(QStringLiteral("DELETE FROM RecordLock"));
    }
    const QString marker = storedDateTime(noDateMarker());
    return db.exec(QStringLiteral("DELETE FROM RecordLock WHERE SecurityIDNumber = ? OR "
                                  "SecurityIDNumber NOT IN (SELECT SecurityIDNumber FROM Security "
                                  "WHERE LogOut = ? AND LogIn <> ?)"),
                   {currentSecurityId, marker, marker});
}

} // namespace ovra
