#include "platform/EngineFileLayer.h"

#include "platform/EngineFiles.h"
#include "platform/FileDescriptor.h"
#include "platform/HeldFolderPaths.h"

#include <QByteArrayView>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

sqlite3_vfs* systemLayer = nullptr;
sqlite3_vfs programsLayer;

int fullPathname(sqlite3_vfs*, const char* path, int size, char* full) {
    if (!isHeldFolderPath(path)) {
        return systemLayer->xFullPathname(systemLayer, path, size, full);
    }
    const std::size_t length = std::strlen(path);
    if (length >= std::size_t(size)) {
        return SQLITE_CANTOPEN;
    }
    std::memcpy(full, path, length + 1);
    return SQLITE_OK;
}

int emptied(const char* path) {
    const FileDescriptor journal(::open(path, O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!journal.isOpen() || ::fstat(journal.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::ftruncate(journal.get(), 0) != 0 || ::fsync(journal.get()) != 0) {
        return SQLITE_IOERR_DELETE;
    }
    return SQLITE_OK;
}

int removeOrEmpty(sqlite3_vfs*, const char* path, int syncFolder) {
    const int removed = systemLayer->xDelete(systemLayer, path, syncFolder);
    const int error = errno;
    if (removed != SQLITE_IOERR_DELETE || (error != EPERM && error != EACCES) ||
        !QByteArrayView(path).endsWith(kJournalSuffix.toLatin1())) {
        return removed;
    }
    return emptied(path);
}

} // namespace

void useTheProgramsFileLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        systemLayer = sqlite3_vfs_find(nullptr);
        programsLayer = *systemLayer;
        programsLayer.zName = "ovra";
        programsLayer.pNext = nullptr;
        programsLayer.xFullPathname = fullPathname;
        programsLayer.xDelete = removeOrEmpty;
        sqlite3_vfs_register(&programsLayer, 1);
    });
}

} // namespace ovra
