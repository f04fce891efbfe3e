#include "platform/FileOwners.h"

#include <QFile>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ovra {

std::optional<uid_t> otherOwnerOf(int folder, const QByteArray& name) {
    struct stat entry {};
    if (::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
        entry.st_uid == ::geteuid()) {
        return std::nullopt;
    }
    return entry.st_uid;
}

std::optional<uid_t> ownerKeepingItFromThisUser(int folder, const QByteArray& name) {
    struct stat place {};
    if (::geteuid() == 0 || ::fstat(folder, &place) != 0 || !(place.st_mode & S_ISVTX) ||
        place.st_uid == ::geteuid()) {
        return std::nullopt;
    }
    return otherOwnerOf(folder, name);
}

QString userNameOf(uid_t user) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        return QFile::decodeName(found->pw_name);
    }
    return QString::number(user);
}

} // namespace ovra
