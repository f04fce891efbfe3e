#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// What the kernel's mount table says of the file system a folder is on. The database engine keeps
// two programs' writes apart with POSIX byte-range locks on the database file; on a share mounted
// so that those locks never leave this computer, programs on other computers do not see them, and
// two computers writing at once can damage the file. Only the mount table is read: nothing is
// tried across the network.
namespace ovra {

// A file system whose locks stay on this computer, as the mount table shows it.
enum class LocalOnlyLocks {
    None, // none that the table shows: a local disk, or a share whose locks reach its server
    NfsNoLock,
    NfsLocalLockPosix,
    NfsLocalLockAll,
    SmbNoByteRangeLocks,
    Sshfs,
    DesktopShare, // gvfsd-fuse
    Rclone,
};

// The table (/proc/self/mountinfo as the kernel prints it) and the folder's device number
// (st_dev). Either is nothing where it cannot be read.
struct FolderMount {
    std::optional<QByteArray> table;
    std::optional<quint64> device;
};

// The mount table and the device of `folder`, as this process sees them.
FolderMount readFolderMount(const QString& folder);
// Has readFolderMount give what `reader` gives instead, until it is given an empty one: for tests,
// which meet no share.
void setFolderMountReader(std::function<FolderMount(const QString& folder)> reader);

// The verdict on the file system of the table's line whose major:minor is `device`: every line of
// one file system has the same type and super options, so bind mounts and mounts stacked on one
// path agree. None where no whole line has that device.
LocalOnlyLocks localOnlyLocks(const QByteArray& table, quint64 device);

// localOnlyLocks of the folder's mount; None where the table or the device cannot be read.
LocalOnlyLocks localOnlyLocks(const FolderMount& mount);

} // namespace ovra
