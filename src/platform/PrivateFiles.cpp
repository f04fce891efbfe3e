#include "platform/PrivateFiles.h"

#include "platform/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder;
    for (const QString& part : parts) {
        const QString parent = folder.isEmpty() ? QStringLiteral("/") : folder;
        folder += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(folder);
        if (::mkdir(name.constData(), kFolderMode) == 0) {
            const FileDescriptor above = openFolder(parent);
            const mode_t mode =
                above.isOpen() && isSharedFolder(above.get()) ? kSharedFolderMode : kFolderMode;
            if (::chmod(name.constData(), mode) != 0) {
                return errno;
            }
        } else if (errno != EEXIST) {
            return errno;
        }
    }
    struct stat made {};
    if (::stat(QFile::encodeName(clean).constData(), &made) != 0) {
        return errno;
    }
    return S_ISDIR(made.st_mode) ? 0 : ENOTDIR;
}

} // namespace ovra
