#include "platform/FolderMove.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

// The folder itself, never a link in its place; -1 when it cannot be opened.
int openFolder(const QString& folder) {
    return ::open(QFile::encodeName(QDir::cleanPath(folder)).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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

bool isOrdinaryFile(int folder, const QByteArray& name) {
    struct stat info {};
    return ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode);
}

} // namespace

FolderMove moveFolderFiles(const QString& from, const QString& to) {
    FolderMove result;
    const int source = openFolder(from);
    if (source < 0) {
        return result;
    }
    const int target = openFolder(to);
    const int targetError = errno;
    const QStringList names = entryNames(source);
    for (const QString& name : names) {
        const QByteArray encoded = QFile::encodeName(name);
        if (!isOrdinaryFile(source, encoded)) {
            continue;
        }
        if (target < 0) {
            result.failed << name + QStringLiteral(": ") +
                                 QString::fromLocal8Bit(std::strerror(targetError));
            continue;
        }
        // One step that fails rather than replace a file of that name.
        if (::renameat2(source, encoded.constData(), target, encoded.constData(),
                        RENAME_NOREPLACE) == 0) {
            result.moved << name;
        } else if (errno == EEXIST) {
            result.nameTaken << name;
        } else {
            result.failed << name + QStringLiteral(": ") +
                                 QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    if (target >= 0) {
        ::close(target);
    }
    if (entryNames(source).isEmpty()) {
        ::rmdir(QFile::encodeName(QDir::cleanPath(from)).constData());
    }
    ::close(source);
    return result;
}

} // namespace ovra
