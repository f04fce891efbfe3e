/*
 * Tells a path this session may not use from one that is not there, and names a group that would
 * open it. withheldFolder walks the absolute path from the root through withheld, which asks each
 * wanted right of an entry that exists; groupToJoin names the entry's group only where logging in
 * again would give what is missing.
 */
#include "platform/WithheldAccess.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ovra {

namespace {

std::vector<char> entryBuffer(int which) {
    // sysconf gives -1 where the system sets no limit; 16384 bytes are used then.
    const long size = ::sysconf(which);
    return std::vector<char>(size > 0 ? std::size_t(size) : 16384);
}

// The groups this session holds: its effective group and the supplementary ones.
bool sessionHolds(gid_t group) {
    if (::getegid() == group) {
        return true;
    }
    // getgroups(0, nullptr) gives only the count; a failure there leaves the list empty, and only
    // the entries the second call filled are searched.
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(int(groups.size()), groups.data());
    return count > 0 &&
           std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// Whether the system's group list gives this user the group.
bool systemGives(gid_t group) {
    std::vector<char> buffer = entryBuffer(_SC_GETPW_R_SIZE_MAX);
    struct passwd entry {};
    struct passwd* user = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &user) != 0 || !user) {
        return false;
    }
    // count starts at 0, so the first call writes no group and stores in count how many the user
    // has.
    int count = 0;
    ::getgrouplist(user->pw_name, user->pw_gid, nullptr, &count);
    std::vector<gid_t> groups(std::size_t(std::max(count, 0)));
    if (count <= 0 || ::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) {
        return false;
    }
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

QString groupName(gid_t group) {
    std::vector<char> buffer = entryBuffer(_SC_GETGR_R_SIZE_MAX);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        return QFile::decodeName(found->gr_name);
    }
    // A group with no entry is shown by its number.
    return QString::number(group);
}

// What this session may not do with the entry, of `wanted`; 0 when it may do it all.
int missingOf(const QByteArray& path, int wanted) {
    int missing = 0;
    for (const int access : {R_OK, W_OK, X_OK}) {
        // Each right is asked alone with the effective ids (AT_EACCESS); a failure for any reason
        // but permission is not counted as missing.
        if ((wanted & access) && ::faccessat(AT_FDCWD, path.constData(), access, AT_EACCESS) != 0 &&
            (errno == EACCES || errno == EPERM)) {
            missing |= access;
        }
    }
    return missing;
}

// The group that would give the user what is missing, where the system gives it to them but this
// session lacks it; empty otherwise.
QString groupToJoin(const struct stat& info, int missing) {
    // Each missing right needs its group bit; a right not missing needs none. Example: R_OK | X_OK
    // missing on a 0750 entry, both granted.
    const bool groupGrants = (!(missing & R_OK) || (info.st_mode & S_IRGRP)) &&
                             (!(missing & W_OK) || (info.st_mode & S_IWGRP)) &&
                             (!(missing & X_OK) || (info.st_mode & S_IXGRP));
    // An owner is judged by the owner's bits, so no group would help them.
    if (info.st_uid == ::geteuid() || !groupGrants || sessionHolds(info.st_gid) ||
        !systemGives(info.st_gid)) {
        return {};
    }
    return groupName(info.st_gid);
}

std::optional<WithheldAccess> withheld(const QString& path, bool isFolder, int wanted) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        return std::nullopt;
    }
    const int missing = missingOf(name, wanted);
    if (missing == 0) {
        return std::nullopt;
    }
    return WithheldAccess{isFolder ? path + QLatin1Char('/') : path, isFolder, missing,
                          groupToJoin(info, missing)};
}

} // namespace

std::optional<WithheldAccess> withheldFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    QString trail;
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        trail += QLatin1Char('/') + parts[i];
        const bool isLast = i == parts.size() - 1;
        // A folder above only has to be searched to be passed; the last also has to be read.
        if (std::optional<WithheldAccess> kept =
                withheld(trail, true, isLast ? R_OK | X_OK : X_OK)) {
            return kept;
        }
        struct stat info {};
        // A part that is missing or no folder ends the walk with nothing: what is not there is not
        // withheld.
        if (::stat(QFile::encodeName(trail).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<WithheldAccess> withheldFile(const QString& file, int access) {
    return withheld(file, false, access);
}

} // namespace ovra
