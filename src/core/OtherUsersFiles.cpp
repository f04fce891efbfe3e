#include "core/OtherUsersFiles.h"

#include "core/DiskErrors.h"
#include "platform/FileDescriptor.h"
#include "platform/FileOwners.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>

namespace ovra {

namespace {

QByteArray nameOf(const QString& file) {
    return QFile::encodeName(QFileInfo(file).fileName());
}

FileDescriptor folderOf(const QString& file) {
    return FileDescriptor(::open(QFile::encodeName(QFileInfo(file).path()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

QString othersFileText(const QString& file, uid_t owner) {
    const QFileInfo info(file);
    return QStringLiteral("%1 in %2 was made by user %3; this program may not replace it.")
        .arg(info.fileName(),
             QDir::toNativeSeparators(QDir(info.path()).absolutePath() + QLatin1Char('/')),
             userNameOf(owner));
}

QString replaceFailureMessage(int systemError, int folder, const QString& file) {
    if (systemError == EPERM || systemError == EACCES) {
        if (const std::optional<uid_t> owner = otherOwnerOf(folder, nameOf(file))) {
            return othersFileText(file, *owner);
        }
    }
    return diskErrorMessage(systemError, CopySide::Target, file);
}

QString replaceFailureMessage(int systemError, const QString& file) {
    return replaceFailureMessage(systemError, folderOf(file).get(), file);
}

QString othersFileRefusal(const QString& file) {
    const FileDescriptor folder = folderOf(file);
    if (!folder.isOpen()) {
        return {};
    }
    const std::optional<uid_t> owner = ownerKeepingItFromThisUser(folder.get(), nameOf(file));
    return owner ? othersFileText(file, *owner) : QString();
}

} // namespace ovra
