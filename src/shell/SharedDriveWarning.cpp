#include "shell/SharedDriveWarning.h"

#include "core/AppState.h"
#include "core/DataFileNames.h"

#include <QDir>

namespace ovra {

namespace {

QString shareKind(LocalOnlyLocks locks) {
    switch (locks) {
    case LocalOnlyLocks::None:
        break;
    case LocalOnlyLocks::NfsNoLock:
        return QStringLiteral("an NFS share mounted with nolock");
    case LocalOnlyLocks::NfsLocalLockPosix:
        return QStringLiteral("an NFS share mounted with local_lock=posix");
    case LocalOnlyLocks::NfsLocalLockAll:
        return QStringLiteral("an NFS share mounted with local_lock=all");
    case LocalOnlyLocks::SmbNoByteRangeLocks:
        return QStringLiteral("an SMB share mounted with nobrl");
    case LocalOnlyLocks::Sshfs:
        return QStringLiteral("an sshfs share");
    case LocalOnlyLocks::DesktopShare:
        return QStringLiteral("a share the desktop opened (gvfsd-fuse)");
    case LocalOnlyLocks::Rclone:
        return QStringLiteral("an rclone mount");
    }
    return {};
}

} // namespace

QString sharedDriveWarningText(const QString& database, LocalOnlyLocks locks) {
    const QString kind = shareKind(locks);
    if (kind.isEmpty()) {
        return {};
    }
    return QStringLiteral("The company database\n\n") + database + QStringLiteral("\n\nis on ") +
           kind +
           QStringLiteral(", which keeps its locks on this computer: programs on other computers "
                          "do not see them. Have the company open on one computer at a time "
                          "there: two computers writing it at once can damage it.");
}

void warnOfSharedDriveLocks(AppState& state) {
    const QString folder = state.paths.dataPath;
    const QString text =
        sharedDriveWarningText(QDir::toNativeSeparators(folder + kCompanyDatabaseFile),
                               localOnlyLocks(readFolderMount(folder)));
    if (!text.isEmpty()) {
        state.messages.warning(text, kSharedDriveTitle);
    }
}

} // namespace ovra
