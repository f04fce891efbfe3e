#include "platform/FolderMove.h"

#include "platform/FileDescriptor.h"
#include "platform/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

// The folder itself, never a link in its place; not open when it cannot be opened.
FileDescriptor openFolder(const QString& folder) {
    return FileDescriptor(::open(QFile::encodeName(QDir::cleanPath(folder)).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool isOrdinaryFile(int folder, const QByteArray& name) {
    struct stat info {};
    return ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode);
}

} // namespace

FolderMove moveFolderFiles(const QString& from, const QString& to) {
    FolderMove result;
    const FileDescriptor source = openFolder(from);
    if (!source.isOpen()) {
        return result;
    }
    const FileDescriptor target = openFolder(to);
    const int targetError = errno;
    for (const QByteArray& encoded : folderEntries(source)) {
        const QString name = QFile::decodeName(encoded);
        if (!isOrdinaryFile(source.get(), encoded)) {
            continue;
        }
        if (!target.isOpen()) {
            result.failed << name + QStringLiteral(": ") +
                                 QString::fromLocal8Bit(std::strerror(targetError));
            continue;
        }
        // One step that fails rather than replace a file of that name.
        if (::renameat2(source.get(), encoded.constData(), target.get(), encoded.constData(),
                        RENAME_NOREPLACE) == 0) {
            result.moved << name;
        } else if (errno == EEXIST) {
            result.nameTaken << name;
        } else {
            result.failed << name + QStringLiteral(": ") +
                                 QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    if (folderEntries(source).isEmpty()) {
        ::rmdir(QFile::encodeName(QDir::cleanPath(from)).constData());
    }
    return result;
}

} // namespace ovra
