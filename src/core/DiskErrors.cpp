#include "core/DiskErrors.h"

#include "platform/FileOwners.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace ovra {

QString diskErrorMessage(int systemError, CopySide side) {
    switch (systemError) {
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
        return QStringLiteral("Filename is illegal.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("File already open.");
    case EIO:
        return QStringLiteral("Internal disk error.");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("Disk is Full.");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Device appears unavailable.");
    case EACCES:
    case EPERM:
        if (side == CopySide::Source) {
            return QStringLiteral("The file cannot be read: permission denied.");
        }
        // The file's or its folder's permissions, not the disk: a disk that takes no writes says
        // EROFS.
        return QStringLiteral("No permission to write the file.");
    case EROFS:
        return QStringLiteral("Disk write-protected.");
    case ENOTDIR:
        return QStringLiteral("Path doesn't exist.");
    case ENOENT:
        if (side == CopySide::Target) {
            return QStringLiteral("Path doesn't exist.");
        }
        return QStringLiteral("Unrecoverable Error - File not found");
    default:
        return unrecoverableErrorMessage(QString::fromLocal8Bit(std::strerror(systemError)));
    }
}

QString unrecoverableErrorMessage(const QString& reason) {
    return QStringLiteral("Unrecoverable Error - ") + reason;
}

QString diskErrorMessage(int systemError, CopySide side, const QString& file) {
    return diskErrorMessage(systemError, side) + QStringLiteral("\n\n") +
           QDir::toNativeSeparators(file);
}

QString folderErrorMessage(int systemError, FolderUse use, const QString& folder) {
    QString reason;
    if (systemError == EACCES || systemError == EPERM) {
        switch (use) {
        case FolderUse::Make:
            reason = QStringLiteral("No permission to make the folder.");
            break;
        case FolderUse::Enter:
            reason = QStringLiteral("No permission to enter the folder.");
            break;
        case FolderUse::Read:
            reason = QStringLiteral("No permission to read the folder.");
            break;
        case FolderUse::WriteIn:
            reason = QStringLiteral("No permission to write in the folder.");
            break;
        }
    } else {
        reason = diskErrorMessage(systemError, CopySide::Target);
    }
    return reason + QStringLiteral("\n\n") +
           QDir::toNativeSeparators(QDir::cleanPath(folder) + QLatin1Char('/'));
}

QString folderMakingMessage(const FolderMaking& making, const QString& folder) {
    QString reason;
    switch (making.inPlace) {
    case FolderMaking::InPlace::Nothing:
        return folderErrorMessage(making.error, FolderUse::Make, folder);
    case FolderMaking::InPlace::Link:
        reason = QStringLiteral("A link stood where the program had just made the folder; nothing "
                                "was written.");
        break;
    case FolderMaking::InPlace::AnotherFolder:
        reason = QStringLiteral("Another folder stood where the program had just made the "
                                "folder; nothing was written.");
        break;
    case FolderMaking::InPlace::OthersLink:
        reason = QStringLiteral("The folder is a link that user %1 made; the program follows no "
                                "link another user made in a folder that is not theirs, and "
                                "nothing was written.")
                     .arg(userNameOf(making.linkOwner));
        break;
    }
    return reason + QStringLiteral("\n\n") + QDir::toNativeSeparators(making.folder);
}

QString withheldAccessMessage(const WithheldAccess& withheld) {
    QString text;
    if (withheld.isFolder) {
        // A folder the user may list but not search is named by the search it lacks: entering.
        const FolderUse use = (withheld.missing & X_OK) && !(withheld.missing & R_OK)
                                  ? FolderUse::Enter
                                  : FolderUse::Read;
        text = folderErrorMessage(EACCES, use, withheld.path);
    } else {
        text = diskErrorMessage(
            EACCES, withheld.missing & R_OK ? CopySide::Source : CopySide::Target, withheld.path);
    }
    if (!withheld.groupToJoin.isEmpty()) {
        text += QStringLiteral("\n\nYour user was added to the group %1 after this session "
                               "began: log out and log in again to join it.")
                    .arg(withheld.groupToJoin);
    }
    return text;
}

QString workingFileMessage(const WorkingFile& working, const QString& target) {
    return working.refusal().isEmpty() ? diskErrorMessage(working.error(), CopySide::Target, target)
                                       : working.refusal();
}

QString copyFailureMessage(const FileCopyResult& copy, const QString& source,
                           const QString& target) {
    if (!copy.refusal.isEmpty()) {
        return copy.refusal;
    }
    return copy.failedOnSource ? diskErrorMessage(copy.systemError, CopySide::Source, source)
                               : diskErrorMessage(copy.systemError, CopySide::Target, target);
}

} // namespace ovra
