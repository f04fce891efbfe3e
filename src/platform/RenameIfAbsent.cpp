#include "platform/RenameIfAbsent.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

bool isTaken(int folder, const QByteArray& name) {
    struct stat taken {};
    return ::fstatat(folder, name.constData(), &taken, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

int renameIfAbsent(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to) {
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) ==
        0) {
        return 0;
    }
    if (errno != EINVAL) {
        return errno;
    }
    if (::linkat(fromFolder, from.constData(), toFolder, to.constData(), 0) == 0) {
        ::unlinkat(fromFolder, from.constData(), 0);
        return 0;
    }
    if (errno == EEXIST || isTaken(toFolder, to)) {
        return EEXIST;
    }
    if (::renameat(fromFolder, from.constData(), toFolder, to.constData()) == 0) {
        return 0;
    }
    // Taken since it was asked: the system words what it will not rename over by what stands
    // there (ENOTDIR for a link where a folder goes), where the rename above says EEXIST.
    const int error = errno;
    const bool refusedOverWhatIsThere =
        error == ENOTDIR || error == EISDIR || error == ENOTEMPTY || error == EEXIST;
    return refusedOverWhatIsThere && isTaken(toFolder, to) ? EEXIST : error;
}

} // namespace ovra
