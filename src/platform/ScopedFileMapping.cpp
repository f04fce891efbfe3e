#include "platform/ScopedFileMapping.h"

#include "platform/Database.h"

namespace ovra {

namespace {

// Room to map a company of any size the program meets; only the pages read take memory, and they
// are the system's cache of the file, not the program's.
constexpr long long kMappedBytes = 1LL << 32;

void setMapping(Database& db, long long bytes) {
    // A pragma takes no bound value; the size is a number of the program's own.
    db.exec(QStringLiteral("PRAGMA mmap_size = %1").arg(bytes));
}

} // namespace

ScopedFileMapping::ScopedFileMapping(Database& db)
    : db_(db), previous_(db.scalar(QStringLiteral("PRAGMA mmap_size")).toLongLong()) {
    setMapping(db_, kMappedBytes);
}

// A destructor must not throw; a mapping left in place only holds the file's pages until the
// company is opened again.
ScopedFileMapping::~ScopedFileMapping() {
    try {
        setMapping(db_, previous_);
    } catch (const DatabaseError&) {
    }
}

} // namespace ovra
