#include "platform/ChangeStamp.h"

#include "platform/Database.h"

#include <sqlite3.h>

namespace ovra {

ChangeStamp changeStamp(Database& db) {
    return {db.handle().connectionName(),
            db.scalar(QStringLiteral("PRAGMA data_version")).toLongLong(),
            sqlite3_total_changes64(db.engineConnection())};
}

} // namespace ovra
