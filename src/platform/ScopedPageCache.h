#pragma once

namespace ovra {

class Database;

// A larger page cache for one long read, such as a report that groups a million order lines:
// its lookups and its sort then stay in memory. The setting belongs to the whole connection, so
// the scope puts the connection's own back when it ends, however it ends, and every other
// statement keeps the engine's default.
class ScopedPageCache {
public:
    ScopedPageCache(Database& db, int megabytes);
    ~ScopedPageCache();
    ScopedPageCache(const ScopedPageCache&) = delete;
    ScopedPageCache& operator=(const ScopedPageCache&) = delete;

    // The connection's page cache as the engine states it: pages when positive, kibibytes when
    // negative.
    static long long currentSetting(Database& db);

private:
    Database& db_;
    long long previous_;
};

} // namespace ovra
