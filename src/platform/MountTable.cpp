#include "platform/MountTable.h"

#include <QFile>
#include <QList>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace ovra {

namespace {

// The fields every line has before its optional ones: mount id, parent id, major:minor, root,
// mount point and mount options.
constexpr qsizetype kFieldsBeforeOptional = 6;
// After the lone "-": the type, the source and the super options.
constexpr qsizetype kFieldsAfterSeparator = 3;

// The kernel writes a space, a tab, a newline and a backslash inside a field as a backslash and
// three octal digits (\040, \011, \012, \134); a backslash starts nothing else.
QByteArray unescaped(const QByteArray& field) {
    QByteArray text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&field](qsizetype at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            text.append(
                char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            text.append(field[i]);
        }
    }
    return text;
}

bool isDevice(const QByteArray& majorMinor, quint64 device) {
    const QList<QByteArray> parts = majorMinor.split(':');
    if (parts.size() != 2) {
        return false;
    }
    bool majorRead = false;
    bool minorRead = false;
    const quint64 major = parts[0].toULongLong(&majorRead);
    const quint64 minor = parts[1].toULongLong(&minorRead);
    return majorRead && minorRead && major == ::major(dev_t(device)) &&
           minor == ::minor(dev_t(device));
}

// A file system's type and super options, each option as a whole word.
struct FileSystem {
    QByteArray type;
    QList<QByteArray> options;

    bool has(const char* option) const { return options.contains(QByteArray(option)); }
};

// The file system of a whole line for `device`; nothing for another device's line or a line cut
// short.
std::optional<FileSystem> fileSystemOf(const QByteArray& line, quint64 device) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < kFieldsBeforeOptional + 1 + kFieldsAfterSeparator ||
        !isDevice(fields[2], device)) {
        return std::nullopt;
    }
    // The optional fields are never a lone "-" themselves.
    const qsizetype separator = fields.indexOf(QByteArray("-"), kFieldsBeforeOptional);
    if (separator < 0 || fields.size() != separator + 1 + kFieldsAfterSeparator) {
        return std::nullopt;
    }
    FileSystem found{unescaped(fields[separator + 1]), {}};
    // Split before the escapes are read: a comma inside an option's value is written escaped.
    for (const QByteArray& option : fields[separator + 3].split(',')) {
        found.options << unescaped(option);
    }
    return found;
}

LocalOnlyLocks verdict(const FileSystem& system) {
    // Versions 2 and 3: version 4 shows as nfs4, and takes its locks to the server whatever its
    // options say.
    if (system.type == "nfs") {
        if (system.has("nolock")) {
            return LocalOnlyLocks::NfsNoLock;
        }
        if (system.has("local_lock=posix")) {
            return LocalOnlyLocks::NfsLocalLockPosix;
        }
        if (system.has("local_lock=all")) {
            return LocalOnlyLocks::NfsLocalLockAll;
        }
        return LocalOnlyLocks::None;
    }
    if ((system.type == "cifs" || system.type == "smb3") && system.has("nobrl")) {
        return LocalOnlyLocks::SmbNoByteRangeLocks;
    }
    // These user-space file systems offer the kernel no lock operation, so it keeps the locks on
    // this computer.
    if (system.type == "fuse.sshfs") {
        return LocalOnlyLocks::Sshfs;
    }
    if (system.type == "fuse.gvfsd-fuse") {
        return LocalOnlyLocks::DesktopShare;
    }
    if (system.type == "fuse.rclone") {
        return LocalOnlyLocks::Rclone;
    }
    return LocalOnlyLocks::None;
}

std::function<FolderMount(const QString&)>& folderMountReader() {
    static std::function<FolderMount(const QString&)> reader;
    return reader;
}

} // namespace

void setFolderMountReader(std::function<FolderMount(const QString& folder)> reader) {
    folderMountReader() = std::move(reader);
}

FolderMount readFolderMount(const QString& folder) {
    if (folderMountReader()) {
        return folderMountReader()(folder);
    }
    FolderMount mount;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (table.open(QIODevice::ReadOnly)) {
        mount.table = table.readAll();
    }
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) == 0) {
        mount.device = quint64(info.st_dev);
    }
    return mount;
}

LocalOnlyLocks localOnlyLocks(const QByteArray& table, quint64 device) {
    for (const QByteArray& line : table.split('\n')) {
        if (const std::optional<FileSystem> system = fileSystemOf(line, device)) {
            return verdict(*system);
        }
    }
    return LocalOnlyLocks::None;
}

LocalOnlyLocks localOnlyLocks(const FolderMount& mount) {
    if (!mount.table || !mount.device) {
        return LocalOnlyLocks::None;
    }
    return localOnlyLocks(*mount.table, *mount.device);
}

} // namespace ovra
