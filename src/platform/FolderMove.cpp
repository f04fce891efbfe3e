#include "platform/FolderMove.h"

#include "platform/FileCopy.h"
#include "platform/FileDescriptor.h"
#include "platform/FolderEntries.h"
#include "platform/FolderItself.h"
#include "platform/RenameIfAbsent.h"
#include "platform/WorkingFiles.h"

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

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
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

// The file copied whole into the target folder `toFolder` through a working file of this
// program, which then takes the file's name; the file it came from goes last. 0, EEXIST when the
// name is taken (the copy is dropped), or the system's error code, with `refusal` set when
// something stands in the working folder's place; nothing is left in the target folder on failure.
int copyAcross(const FileDescriptor& from, const FileDescriptor& to, const QString& toFolder,
               const QByteArray& name, QString& refusal) {
    const FileDescriptor in(
        ::openat(from.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!in.isOpen()) {
        return errno;
    }
    // Something else may have taken the file's place since it was looked at.
    struct stat info {};
    if (const int error = ::fstat(in.get(), &info) != 0 ? errno
                          : S_ISREG(info.st_mode)       ? 0
                                                        : EINVAL;
        error != 0) {
        return error;
    }
    const QString fileName = QFile::decodeName(name);
    const WorkingFile copy(to, QDir(toFolder).filePath(fileName), fileName, kNewFileSuffix);
    if (const FileCopyResult written = writeCopy(in, copy); !written.ok) {
        refusal = written.refusal;
        return written.systemError;
    }
    if (const int error = copy.putIfAbsent(); error != 0) {
        return error;
    }
    return ::unlinkat(from.get(), name.constData(), 0) == 0 ? 0 : errno;
}

// Moves one ordinary file: 0, EEXIST when the name is taken, or the system's error code, with
// `refusal` set as for copyAcross.
int moveFile(const FileDescriptor& from, const FileDescriptor& to, const QString& toFolder,
             const QByteArray& name, QString& refusal) {
    const int error = renameIfAbsent(from.get(), name, to.get(), name);
    return error == EXDEV ? copyAcross(from, to, toFolder, name, refusal) : error;
}

} // namespace

FolderMove moveFolderFiles(const QString& from, const QString& to) {
    FolderMove result;
    const FolderItself sourceFolder(from);
    if (!sourceFolder.isOpen()) {
        if (sourceFolder.error() != ENOENT) {
            result.folderFailure = sourceFolder.isLinkInPlace()
                                       ? QStringLiteral("a link to another folder")
                                       : systemText(sourceFolder.error());
        }
        return result;
    }
    const FolderItself targetFolder(to);
    if (!targetFolder.isOpen()) {
        const QString folder = QStringLiteral("the folder to move to, ") +
                               QDir::toNativeSeparators(QDir::cleanPath(to) + QLatin1Char('/'));
        result.folderFailure = targetFolder.isLinkInPlace()
                                   ? folder + QStringLiteral(", is a link to another folder")
                                   : folder + QStringLiteral(", cannot be opened: ") +
                                         systemText(targetFolder.error());
        return result;
    }
    const FileDescriptor& source = sourceFolder.descriptor();
    const FileDescriptor& target = targetFolder.descriptor();
    for (const QByteArray& encoded : folderEntries(source)) {
        const QString name = QFile::decodeName(encoded);
        if (const QString what = notAFile(source.get(), encoded); !what.isEmpty()) {
            result.failed << name + QStringLiteral(": ") + what;
            continue;
        }
        QString refusal;
        if (const int error = moveFile(source, target, to, encoded, refusal); error == 0) {
            result.moved << name;
        } else if (!refusal.isEmpty()) {
            result.failed << name + QStringLiteral(": ") + refusal;
        } else if (error == EEXIST) {
            result.nameTaken << name;
        } else {
            result.failed << name + QStringLiteral(": ") + systemText(error);
        }
    }
    if (folderEntries(source).isEmpty()) {
        ::rmdir(QFile::encodeName(QDir::cleanPath(from)).constData());
    }
    return result;
}

} // namespace ovra
