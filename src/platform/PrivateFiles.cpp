#include "platform/PrivateFiles.h"

#include "platform/FileDescriptor.h"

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

int makePrivateFolder(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Each folder is reached from the one above it held open. Folders that exist are followed as
    // the user placed them, links among them (a data folder reached through a link); only a
    // search is needed to pass them.
    FileDescriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        return errno;
    }
    for (const QString& part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QByteArray name = QFile::encodeName(part);
        if (::mkdirat(folder.get(), name.constData(), kFolderMode) == 0) {
            // Another user who may write a shared folder can put a link in place of the folder
            // just made: it is opened as itself, never through a link, before it is given its
            // mode, so no folder of this user elsewhere is opened to the group.
            FileDescriptor made(::openat(folder.get(), name.constData(),
                                         O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!made.isOpen()) {
                return errno;
            }
            const mode_t mode = isSharedFolder(folder.get()) ? kSharedFolderMode : kFolderMode;
            if (::fchmod(made.get(), mode) != 0) {
                return errno;
            }
            folder = std::move(made);
        } else if (errno == EEXIST) {
            FileDescriptor existing(
                ::openat(folder.get(), name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!existing.isOpen()) {
                return errno;
            }
            folder = std::move(existing);
        } else {
            return errno;
        }
    }
    return 0;
}

} // namespace ovra
