#include "platform/FolderMove.h"

#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

constexpr mode_t kMovedFileMode = 0600;

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The folder itself, never a link in its place; -1 when it cannot be opened.
int openFolder(const QString& folder) {
    return ::open(QFile::encodeName(QDir::cleanPath(folder)).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Whether a folder could not be opened because a link is in its place. The system answers
// ENOTDIR both for a link (asked not to follow it into a folder) and for an ordinary file there:
// only the first is a link.
bool isLinkInPlace(const QString& folder, int openError) {
    return openError == ELOOP ||
           (openError == ENOTDIR && QFileInfo(QDir::cleanPath(folder)).isSymLink());
}

QStringList entryNames(int folder) {
    QStringList names;
    const int listed = ::dup(folder);
    if (listed < 0) {
        return names;
    }
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names << QFile::decodeName(name);
        }
    }
    ::closedir(entries);
    return names;
}

// What an entry is when it is not an ordinary file, as the user is told; empty for a file.
QString notAFile(int folder, const QByteArray& name) {
    struct stat info {};
    if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return systemText(errno);
    }
    if (S_ISREG(info.st_mode)) {
        return {};
    }
    if (S_ISLNK(info.st_mode)) {
        return QStringLiteral("a link");
    }
    if (S_ISDIR(info.st_mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(info.st_mode)) {
        return QStringLiteral("a pipe");
    }
    return QStringLiteral("neither a file nor a folder");
}

bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies the bytes of the ordinary file `in` into the new file `out` and brings them to the disk:
// 0, or the system's error code.
int copyBytes(int in, int out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) {
            return ::fsync(out) == 0 ? 0 : errno;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (!writeAll(out, buffer, got)) {
            return errno;
        }
    }
}

// The file copied whole into the target folder under a working name of this program, which then
// takes the file's name; the file it came from goes last. 0, EEXIST when the name is taken (the
// copy is dropped), or the system's error code; nothing is left in the target folder on failure.
int copyAcross(int from, int to, const QByteArray& name) {
    const int in = ::openat(from, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        return errno;
    }
    // Something else may have taken the file's place since it was looked at.
    struct stat info {};
    if (const int error = ::fstat(in, &info) != 0 ? errno
                          : S_ISREG(info.st_mode) ? 0
                                                  : EINVAL;
        error != 0) {
        ::close(in);
        return error;
    }
    // Its name starts with "." so that no folder listing shows it.
    const QByteArray working = QFile::encodeName(
        workingFileName(QLatin1Char('.') + QFile::decodeName(name), QStringLiteral(".new")));
    ::unlinkat(to, working.constData(), 0);
    const int out = ::openat(to, working.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kMovedFileMode);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    // The umask may have taken bits away; the mode is exactly the one asked for.
    int error = ::fchmod(out, kMovedFileMode) == 0 ? copyBytes(in, out) : errno;
    ::close(in);
    if (::close(out) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        error = renameIfAbsent(to, working, to, name);
    }
    if (error != 0) {
        ::unlinkat(to, working.constData(), 0);
        return error;
    }
    return ::unlinkat(from, name.constData(), 0) == 0 ? 0 : errno;
}

// Moves one ordinary file: 0, EEXIST when the name is taken, or the system's error code.
int moveFile(int from, int to, const QByteArray& name) {
    const int error = renameIfAbsent(from, name, to, name);
    return error == EXDEV ? copyAcross(from, to, name) : error;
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
    if (::linkat(fromFolder, from.constData(), toFolder, to.constData(), 0) != 0) {
        return errno;
    }
    ::unlinkat(fromFolder, from.constData(), 0);
    return 0;
}

FolderMove moveFolderFiles(const QString& from, const QString& to) {
    FolderMove result;
    const int source = openFolder(from);
    if (source < 0) {
        const int error = errno;
        if (error != ENOENT) {
            result.folderFailure = isLinkInPlace(from, error)
                                       ? QStringLiteral("a link to another folder")
                                       : systemText(error);
        }
        return result;
    }
    const int target = openFolder(to);
    if (target < 0) {
        const int error = errno;
        const QString folder = QStringLiteral("the folder to move to, ") +
                               QDir::toNativeSeparators(QDir::cleanPath(to) + QLatin1Char('/'));
        result.folderFailure =
            isLinkInPlace(to, error)
                ? folder + QStringLiteral(", is a link to another folder")
                : folder + QStringLiteral(", cannot be opened: ") + systemText(error);
        ::close(source);
        return result;
    }
    for (const QString& name : entryNames(source)) {
        const QByteArray encoded = QFile::encodeName(name);
        if (const QString what = notAFile(source, encoded); !what.isEmpty()) {
            result.failed << name + QStringLiteral(": ") + what;
            continue;
        }
        if (const int error = moveFile(source, target, encoded); error == 0) {
            result.moved << name;
        } else if (error == EEXIST) {
            result.nameTaken << name;
        } else {
            result.failed << name + QStringLiteral(": ") + systemText(error);
        }
    }
    ::close(target);
    if (entryNames(source).isEmpty()) {
        ::rmdir(QFile::encodeName(QDir::cleanPath(from)).constData());
    }
    ::close(source);
    return result;
}

} // namespace ovra
