#include "platform/PrivateFiles.h"

#include "platform/FileDescriptor.h"
#include "platform/FolderEntries.h"
#include "platform/HoldingFolders.h"
#include "platform/RenameIfAbsent.h"
#include "platform/RunningPrograms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ovra {

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kSharedFileMode = 0660;
constexpr mode_t kSharedKeyMode = 0640;
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kSharedFolderMode = 02770;

bool isShared(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && (folder.st_mode & S_ISGID) && (folder.st_mode & S_IWGRP);
}

FileDescriptor openFolder(const QString& path) {
    return FileDescriptor(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// One folder of a path made or passed: the folder held open, or why not.
struct FolderStep {
    FileDescriptor next;
    FolderMaking ending;
};

FolderStep stopped(int error, FolderMaking::InPlace inPlace = FolderMaking::InPlace::Nothing,
                   uid_t linkOwner = 0) {
    return {FileDescriptor(), {error, inPlace, QString(), linkOwner}};
}

// Whether anyone but this user may put something in the folder: its group or everyone may write
// in it, or it is another user's.
bool othersMayWriteIn(const struct stat& folder) {
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) || folder.st_uid != ::geteuid();
}

// Why the folder just made as `name` could not be opened as itself: a link in its place (which
// Linux answers with ENOTDIR), or the system's error.
FolderStep notOpened(int parent, const QByteArray& name, int error) {
    struct stat entry {};
    if ((error == ENOTDIR || error == ELOOP) &&
        ::fstatat(parent, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(entry.st_mode)) {
        return stopped(ELOOP, FolderMaking::InPlace::Link);
    }
    return stopped(error);
}

// A folder that is there already, found as `entry`: followed, unless it is a link another user
// made in a folder that is not theirs.
FolderStep passed(int parent, const QByteArray& name, const struct stat& entry) {
    struct stat place {};
    if (S_ISLNK(entry.st_mode) && entry.st_uid != ::geteuid() && entry.st_uid != 0 &&
        (::fstat(parent, &place) != 0 || entry.st_uid != place.st_uid)) {
        return stopped(ELOOP, FolderMaking::InPlace::OthersLink, entry.st_uid);
    }
    FileDescriptor next(::openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!next.isOpen()) {
        return stopped(errno);
    }
    return {std::move(next), {}};
}

// Gives the folder just made its mode in the folder held open as `place`: 0700, or in a shared
// folder its group's as well, and sticky where that folder is (as long as the new folder can take
// the folder's group: its owner is in that group).
int giveNewFolderMode(int made, const struct stat& place) {
    mode_t mode = kFolderMode;
    struct stat info {};
    if (isShared(place) && ::fstat(made, &info) == 0 &&
        (info.st_gid == place.st_gid || ::fchown(made, uid_t(-1), place.st_gid) == 0)) {
        mode = kSharedFolderMode | (place.st_mode & S_ISVTX);
    }
    return ::fchmod(made, mode) == 0 ? 0 : errno;
}

// Makes the folder in place, in a folder only this user may write in.
FolderStep madeInPlace(int parent, const struct stat& place, const QByteArray& name) {
    if (::mkdirat(parent, name.constData(), kFolderMode) != 0) {
        return stopped(errno);
    }
    FileDescriptor made(
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!made.isOpen()) {
        return notOpened(parent, name, errno);
    }
    if (const int error = giveNewFolderMode(made.get(), place); error != 0) {
        return stopped(error);
    }
    return {std::move(made), {}};
}

bool isEmptyFolder(const FileDescriptor& folder) {
    bool empty = true;
    visitFolderEntries(folder, [&empty](QByteArrayView, unsigned char) { empty = false; });
    return empty;
}

// Makes the folder in a folder others may write in. Whoever else may write there can move what
// stands under a new name and put something else in its place before the program opens it: a
// folder of this user's from the same folder, which its mode would then widen. So the folder is
// made inside a holding folder of an unforeseeable name, which the program makes first and opens
// as itself, and which holds nothing: whatever was put in its place, no folder of this user's can
// be brought into it (moving a folder into another folder takes the right to write in the folder
// moved), so what the program makes there and opens is its own. The new folder takes its mode
// there, and only then its name beside the holding folder. A program killed before the holding
// folder goes leaves it behind; its name tells the next sweep of this folder which program made
// it (see HoldingFolders.h).
FolderStep madeAside(int parent, const struct stat& place, const QByteArray& name) {
    const QByteArray holding = holdingFolderNameOf(thisProgram());
    if (::mkdirat(parent, holding.constData(), kFolderMode) != 0) {
        return stopped(errno);
    }
    FileDescriptor holder(
        ::openat(parent, holding.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!holder.isOpen()) {
        return notOpened(parent, holding, errno);
    }
    struct stat held {};
    if (::fstat(holder.get(), &held) != 0) {
        return stopped(errno);
    }
    if (!isEmptyFolder(holder)) {
        return stopped(ELOOP, FolderMaking::InPlace::AnotherFolder);
    }
    FolderStep step = madeInPlace(holder.get(), place, name);
    if (step.next.isOpen()) {
        if (const int error = renameIfAbsent(holder.get(), name, parent, name); error != 0) {
            step = stopped(error);
            ::unlinkat(holder.get(), name.constData(), AT_REMOVEDIR);
        }
    }
    // The holding folder goes, as long as its name still leads to the folder held.
    struct stat atName {};
    if (::fstatat(parent, holding.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
        atName.st_dev == held.st_dev && atName.st_ino == held.st_ino) {
        ::unlinkat(parent, holding.constData(), AT_REMOVEDIR);
    }
    return step;
}

// The folder `name` of the folder held open, made where it is missing, else passed.
FolderStep madeOrPassed(int parent, const QByteArray& name) {
    struct stat entry {};
    if (::fstatat(parent, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
        return passed(parent, name, entry);
    }
    if (errno != ENOENT) {
        return stopped(errno);
    }
    struct stat place {};
    if (::fstat(parent, &place) != 0) {
        return stopped(errno);
    }
    FolderStep step =
        othersMayWriteIn(place) ? madeAside(parent, place, name) : madeInPlace(parent, place, name);
    // Made meanwhile by someone else (another program making the same folder): passed as every
    // folder that is there.
    if (!step.next.isOpen() && step.ending.error == EEXIST &&
        ::fstatat(parent, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
        return passed(parent, name, entry);
    }
    return step;
}

} // namespace

bool isSharedFolder(int folder) {
    struct stat info {};
    return ::fstat(folder, &info) == 0 && isShared(info);
}

int giveNewFileMode(int file, int folder, GroupAccess access) {
    mode_t mode = kFileMode;
    struct stat place {};
    struct stat made {};
    // A file made outside the folder (in a working folder) has had its maker's group until now.
    if (::fstat(folder, &place) == 0 && isShared(place) && ::fstat(file, &made) == 0 &&
        (made.st_gid == place.st_gid || ::fchown(file, uid_t(-1), place.st_gid) == 0)) {
        mode = access == GroupAccess::Read ? kSharedKeyMode : kSharedFileMode;
    }
    return ::fchmod(file, mode) == 0 ? 0 : errno;
}

int createPrivateFile(const QString& path) {
    const FileDescriptor folder = openFolder(QFileInfo(path).absolutePath());
    if (!folder.isOpen()) {
        return errno;
    }
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    const FileDescriptor file(::openat(folder.get(), name.constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
    if (!file.isOpen()) {
        return errno;
    }
    return giveNewFileMode(file.get(), folder.get());
}

FolderMaking makePrivateFolder(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Each folder is reached from the one above it held open. Folders that exist are followed as
    // the user placed them, links among them (a data folder reached through a link); only a
    // search is needed to pass them.
    FileDescriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        return {errno, FolderMaking::InPlace::Nothing, QStringLiteral("/"), 0};
    }
    QString trail = QStringLiteral("/");
    for (const QString& part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        trail += part + QLatin1Char('/');
        FolderStep step = madeOrPassed(folder.get(), QFile::encodeName(part));
        if (!step.next.isOpen()) {
            step.ending.folder = trail;
            return step.ending;
        }
        folder = std::move(step.next);
    }
    return {};
}

} // namespace ovra
