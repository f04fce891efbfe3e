/*
 * Wraps the engine's default file layer so that a rollback journal the system refuses to remove is
 * emptied instead. The replacement is a copy of the default layer, registered once as the new
 * default, that differs only in its delete.
 */
#include "platform/UnremovableJournals.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

sqlite3_vfs* systemFiles = nullptr;
sqlite3_vfs journalsEmptiedWhereKept;

bool isJournal(std::string_view path) {
    constexpr std::string_view kJournal = "-journal";
    return path.size() > kJournal.size() && path.substr(path.size() - kJournal.size()) == kJournal;
}

// Opened without following a link, and only a regular file is truncated to zero and synced; any
// failed step gives the delete's I/O error.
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
    const int removed = systemFiles->xDelete(systemFiles, path, syncFolder);
    const int error = errno;
    // errno is read right after the saved layer's delete. Only a refusal for permission (EPERM,
    // EACCES) of a name ending in "-journal" is emptied; success and every other error pass
    // through.
    if (removed != SQLITE_IOERR_DELETE || (error != EPERM && error != EACCES) || !isJournal(path)) {
        return removed;
    }
    return emptied(path);
}

} // namespace

void emptyJournalsTheSystemKeeps() {
    static std::once_flag once;
    std::call_once(once, [] {
        systemFiles = sqlite3_vfs_find(nullptr);
        journalsEmptiedWhereKept = *systemFiles;
        journalsEmptiedWhereKept.zName = "ovra-journals-emptied-where-kept";
        journalsEmptiedWhereKept.pNext = nullptr;
        journalsEmptiedWhereKept.xDelete = removeOrEmpty;
        // Every other call goes to the system's layer as it is.
        sqlite3_vfs_register(&journalsEmptiedWhereKept, 1);
    });
}

} // namespace ovra
