/*
 * Turns a failed replace, rename or delete of a file into the text the user is shown, naming the
 * user who owns it when the folder keeps it from this user. Each failure function takes the file's
 * folder as an open descriptor. The overloads without one open the folder with folderOf for that
 * call alone. Owners are looked up by the file's bare name, relative to that folder descriptor,
 * and othersFileText then puts the name, folder, owner and refusal into one sentence.
 */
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

// Only the last part of the path, in the file system's encoding, because each lookup is made
// relative to the open folder rather than by full path.
QByteArray nameOf(const QString& file) {
    return QFile::encodeName(QFileInfo(file).fileName());
}

// Absolute, with a trailing separator in the platform's form, so the message reads "name in
// /data/".
QString folderText(const QString& folder) {
    return QDir::toNativeSeparators(QDir(folder).absolutePath() + QLatin1Char('/'));
}

FileDescriptor folderOf(const QString& file) {
    // A failed open leaves the descriptor not open, which othersFileRefusal checks through isOpen.
    return FileDescriptor(::open(QFile::encodeName(QFileInfo(file).path()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

QString othersFileText(const QString& file, uid_t owner, OthersFileUse use) {
    const QFileInfo info(file);
    QString refused;
    switch (use) {
    case OthersFileUse::Replace:
        refused = QStringLiteral("this program may not replace it.");
        break;
    case OthersFileUse::Rename:
        refused = QStringLiteral("it may not be renamed.");
        break;
    case OthersFileUse::Delete:
        refused = QStringLiteral("it may not be deleted.");
        break;
    }
    return QStringLiteral("%1 in %2 was made by user %3; %4")
        .arg(info.fileName(), folderText(info.path()), userNameOf(owner), refused);
}

QString replaceFailureMessage(int systemError, int folder, const QString& file) {
    // Only a permission error can come from another user's file. Every other error, and a
    // permission error where no other owner is found, gets the disk error text for the target
    // side.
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

QString changeFailureMessage(int systemError, int folder, const QString& file, OthersFileUse use) {
    if (systemError == EPERM || systemError == EACCES) {
        if (const std::optional<uid_t> owner = ownerKeepingItFromThisUser(folder, nameOf(file))) {
            return othersFileText(file, *owner, use);
        }
        // With no other owner found, EACCES is blamed on the folder's own permissions. EPERM falls
        // through to the empty text.
        if (systemError == EACCES) {
            return folderErrorMessage(systemError, FolderUse::WriteIn, QFileInfo(file).path());
        }
    }
    // Empty tells the caller that this error has nothing to do with another user's file.
    return {};
}

QString changeFailureMessage(int systemError, const QString& file, OthersFileUse use) {
    return changeFailureMessage(systemError, folderOf(file).get(), file, use);
}

QString othersFileRefusal(const QString& file, OthersFileUse use) {
    const FileDescriptor folder = folderOf(file);
    // A folder that cannot be opened gives no refusal, so the caller goes on and meets the real
    // error later.
    if (!folder.isOpen()) {
        return {};
    }
    const std::optional<uid_t> owner = ownerKeepingItFromThisUser(folder.get(), nameOf(file));
    return owner ? othersFileText(file, *owner, use) : QString();
}

} // namespace ovra
