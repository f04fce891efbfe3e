#include "platform/ScopedPageCache.h"

#include "platform/Database.h"

namespace ovra {

namespace {

void setPageCache(Database& db, long long setting) {
    // A pragma takes no bound value; the setting is a number of the program's own.
    db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(setting));
}

} // namespace

ScopedPageCache::ScopedPageCache(Database& db, int megabytes)
    : db_(db), previous_(currentSetting(db)) {
    setPageCache(db_, -1024LL * megabytes);
}

// A destructor must not throw; a cache left larger only costs memory until the company is
// opened again.
ScopedPageCache::~ScopedPageCache() {
    try {
        setPageCache(db_, previous_);
    } catch (const DatabaseError&) {
    }
}

long long ScopedPageCache::currentSetting(Database& db) {
    return db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
}

} // namespace ovra
