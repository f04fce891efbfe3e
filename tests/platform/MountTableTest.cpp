/*
 * Checks how the program reads the kernel's mount table to decide whether file locks on the
 * folder's file system stay on this computer. The data rows build whole tables in mountinfo form,
 * with the root and proc lines first and then lines for the folder's device 0:53 or near misses,
 * and compare localOnlyLocks(table, device) with the expected kind. A second test passes
 * FolderMount values with the table or the device missing. A third reads the real table and device
 * for the temporary folder through readFolderMount, and skips where the table has no line for "/".
 */
#include "platform/MountTable.h"

#include "TestRegistry.h"

#include <QDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace ovra;

namespace {

// Whether a line of the table mounts a file system on "/" (the fifth field: the mount point).
bool hasRootLine(const QByteArray& table) {
    // The final newline leaves an empty last piece; it has too few fields and falls through, as
    // does any short line.
    for (const QByteArray& line : table.split('\n')) {
        // Fields split on single spaces and count from zero: ID, parent, major:minor, root, then
        // mount point at index 4.
        const QList<QByteArray> fields = line.split(' ');
        // The size check keeps at(4) off short lines, and "/" must be the whole field, so "/proc"
        // or "/srv/ovra" never counts.
        if (fields.size() > 4 && fields.at(4) == "/") {
            return true;
        }
    }
    return false;
}

// The folder's file system: 0:53 in every row.
const quint64 kFolderDevice = makedev(0, 53);
// Lines of other file systems that every table holds.
const QByteArray kRootLine = "29 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 "
                             "rw,errors=remount-ro\n";
// Its device 0:21 has the same major 0 as the folder's 0:53, so only the minor tells this line
// from the folder's.
const QByteArray kProcLine = "22 29 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc "
                             "proc rw\n";

QByteArray tableWith(const QByteArray& lines) {
    // Every row but the empty table puts its own lines after these two, so the folder's line is
    // never the first one read.
    return kRootLine + kProcLine + lines;
}

// An NFS version 3 line for the folder's device without nolock, with the kernel's local_lock.
QByteArray nfs3Line(const QByteArray& localLock) {
    // The argument is spliced after local_lock=; the rows pass none, posix, all and flock, and
    // only posix and all give a local verdict.
    return "112 29 0:53 / /srv/ovra rw,relatime shared:70 - nfs server:/export/ovra "
           "rw,vers=3,rsize=1048576,wsize=1048576,namlen=255,hard,proto=tcp,timeo=600,retrans=2,"
           "sec=sys,mountaddr=192.0.2.10,mountvers=3,mountport=20048,mountproto=udp,local_lock=" +
           localLock + ",addr=192.0.2.10\n";
}

} // namespace

// Lets the enum be a QTest column and be printed when QCOMPARE fails.
Q_DECLARE_METATYPE(ovra::LocalOnlyLocks)

class MountTableTest : public QObject {
    Q_OBJECT
private slots:
    // Each line as the kernel prints it in /proc/self/mountinfo; the verdict is that of the line
    // whose major:minor is the folder's device.
    void aShareWhoseLocksStayHereIsNamedByItsLine_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<LocalOnlyLocks>("expected");
        QTest::newRow("a local disk")
            << tableWith("112 29 0:53 / /srv/ovra rw,relatime shared:70 - ext4 /dev/sdb1 rw\n")
            << LocalOnlyLocks::None;
        QTest::newRow("nfs 3, its locks on the server")
            << tableWith(nfs3Line("none")) << LocalOnlyLocks::None;
        // The kernel prints nolock with the local_lock=all it implies.
        QTest::newRow("nfs 3 with nolock")
            << tableWith("112 29 0:53 / /srv/ovra rw,relatime shared:70 - nfs server:/export/ovra "
                         "rw,vers=3,rsize=1048576,wsize=1048576,namlen=255,hard,nolock,proto=tcp,"
                         "timeo=600,retrans=2,sec=sys,mountaddr=192.0.2.10,mountvers=3,"
                         "mountport=20048,mountproto=udp,local_lock=all,addr=192.0.2.10\n")
            << LocalOnlyLocks::NfsNoLock;
        QTest::newRow("nfs 3 with local_lock=posix")
            << tableWith(nfs3Line("posix")) << LocalOnlyLocks::NfsLocalLockPosix;
        QTest::newRow("nfs 3 with local_lock=all")
            << tableWith(nfs3Line("all")) << LocalOnlyLocks::NfsLocalLockAll;
        // The engine's fcntl locks still go to the server.
        QTest::newRow("nfs 3 with local_lock=flock")
            << tableWith(nfs3Line("flock")) << LocalOnlyLocks::None;
        QTest::newRow("nfs 4")
            << tableWith("112 29 0:53 / /srv/ovra rw,relatime shared:70 - nfs4 server:/export/ovra "
                         "rw,vers=4.2,rsize=1048576,wsize=1048576,namlen=255,hard,proto=tcp,"
                         "timeo=600,retrans=2,sec=sys,clientaddr=192.0.2.20,local_lock=none,"
                         "addr=192.0.2.10\n")
            << LocalOnlyLocks::None;
        const QByteArray smbOptions =
            "rw,vers=3.1.1,cache=strict,username=alice,uid=1000,noforceuid,gid=1000,noforcegid,"
            "addr=192.0.2.10,file_mode=0755,dir_mode=0755,soft,nounix,serverino,mapposix,"
            "rsize=4194304,wsize=4194304,bsize=1048576,echo_interval=60,actimeo=1,closetimeo=1";
        // Each type gives two rows: the plain options, and the same line with nobrl appended as
        // its last option.
        for (const char* type : {"cifs", "smb3"}) {
            const QByteArray line = "112 29 0:53 / /srv/ovra rw,relatime shared:70 - " +
                                    QByteArray(type) + " //server/ovra " + smbOptions;
            QTest::addRow("%s", type) << tableWith(line + "\n") << LocalOnlyLocks::None;
            QTest::addRow("%s with nobrl", type)
                << tableWith(line + ",nobrl\n") << LocalOnlyLocks::SmbNoByteRangeLocks;
        }
        QTest::newRow("sshfs") << tableWith("112 29 0:53 / /srv/ovra rw,nosuid,nodev,relatime "
                                            "shared:70 - fuse.sshfs alice@server:/srv/ovra "
                                            "rw,user_id=1000,group_id=1000\n")
                               << LocalOnlyLocks::Sshfs;
        QTest::newRow("the desktop's shares")
            << tableWith("112 29 0:53 / /run/user/1000/gvfs rw,nosuid,nodev,relatime shared:70 - "
                         "fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000,group_id=1000\n")
            << LocalOnlyLocks::DesktopShare;
        QTest::newRow("rclone") << tableWith("112 29 0:53 / /srv/ovra rw,nosuid,nodev,relatime "
                                             "shared:70 - fuse.rclone office: "
                                             "rw,user_id=1000,group_id=1000\n")
                                << LocalOnlyLocks::Rclone;
        // Their locks reach their servers.
        QTest::newRow("glusterfs") << tableWith("112 29 0:53 / /srv/ovra rw,relatime shared:70 - "
                                                "fuse.glusterfs server:/ovra rw,user_id=0,"
                                                "group_id=0,default_permissions,allow_other,"
                                                "max_read=131072\n")
                                   << LocalOnlyLocks::None;
        QTest::newRow("ceph") << tableWith("112 29 0:53 / /srv/ovra rw,relatime shared:70 - ceph "
                                           "192.0.2.10:6789:/ovra rw,name=office,acl\n")
                              << LocalOnlyLocks::None;
        // ntfs-3g and exFAT through FUSE: a disk of this computer.
        QTest::newRow("fuseblk") << tableWith("112 29 0:53 / /media/stick rw,nosuid,nodev,relatime "
                                              "shared:70 - fuseblk /dev/sdb1 rw,user_id=0,"
                                              "group_id=0,allow_other,blksize=4096\n")
                                 << LocalOnlyLocks::None;
        // Mountinfo puts zero or more optional fields before the lone "-". These two rows, with
        // none and with two, expect the same NfsNoLock as one field, so the type and options are
        // found after the separator, not at a fixed position.
        QTest::newRow("no optional field")
            << tableWith("112 29 0:53 / /srv/ovra rw,relatime - nfs server:/export/ovra "
                         "rw,vers=3,hard,nolock,proto=tcp,local_lock=all,addr=192.0.2.10\n")
            << LocalOnlyLocks::NfsNoLock;
        QTest::newRow("two optional fields")
            << tableWith("112 29 0:53 / /srv/ovra rw,relatime shared:70 master:12 - nfs "
                         "server:/export/ovra rw,vers=3,hard,nolock,proto=tcp,local_lock=all,"
                         "addr=192.0.2.10\n")
            << LocalOnlyLocks::NfsNoLock;
        // The kernel prints a space in a path as \040, so the line still splits into the same
        // number of fields.
        QTest::newRow("a mount point with a space")
            << tableWith("112 29 0:53 / /srv/ovra\\040company rw,relatime shared:70 - nfs "
                         "server:/export/ovra\\040company rw,vers=3,hard,nolock,proto=tcp,"
                         "local_lock=all,addr=192.0.2.10\n")
            << LocalOnlyLocks::NfsNoLock;
        // A bind mount of a folder of the share: another root and mount point, the same file
        // system.
        QTest::newRow("a bind mount beside its share")
            << tableWith("112 29 0:53 / /srv/ovra rw,relatime shared:70 - nfs server:/export "
                         "rw,vers=3,hard,nolock,proto=tcp,local_lock=all,addr=192.0.2.10\n"
                         "140 29 0:53 /ovra/Data /home/alice/Data rw,relatime shared:70 - nfs "
                         "server:/export rw,vers=3,hard,nolock,proto=tcp,local_lock=all,"
                         "addr=192.0.2.10\n")
            << LocalOnlyLocks::NfsNoLock;
        // 0:54 differs from the folder's device only in the minor; nolock on it must not count.
        QTest::newRow("no line for the folder's device")
            << tableWith("112 29 0:54 / /srv/ovra rw,relatime shared:70 - nfs server:/export "
                         "rw,vers=3,hard,nolock,proto=tcp,local_lock=all,addr=192.0.2.10\n")
            << LocalOnlyLocks::None;
        // "0:531" begins with "0:53", so a prefix match would take this line; the verdict stays
        // None.
        QTest::newRow("a device that only begins as the folder's")
            << tableWith("112 29 0:531 / /srv/ovra rw,relatime shared:70 - nfs server:/export "
                         "rw,vers=3,hard,nolock,proto=tcp,local_lock=all,addr=192.0.2.10\n")
            << LocalOnlyLocks::None;
        // The line ends at the source, with no super options after it, so there is no lock option
        // to read.
        QTest::newRow("a line cut short")
            << tableWith("112 29 0:53 / /srv/ovra rw,relatime shared:70 - nfs server:/export\n")
            << LocalOnlyLocks::None;
        // Without the "-" separator the line gives None, even though nolock and local_lock=all
        // appear in it.
        QTest::newRow("a line with no separator")
            << tableWith("112 29 0:53 / /srv/ovra rw,relatime shared:70 nfs server:/export "
                         "rw,vers=3,nolock,local_lock=all\n")
            << LocalOnlyLocks::None;
        // Not even the root and proc lines: nothing to match, so None.
        QTest::newRow("an empty table") << QByteArray() << LocalOnlyLocks::None;
    }
    void aShareWhoseLocksStayHereIsNamedByItsLine() {
        QFETCH(QByteArray, table);
        QFETCH(LocalOnlyLocks, expected);
        // kFolderDevice is makedev(0, 53), the number every row writes as 0:53 in its third field.
        QCOMPARE(localOnlyLocks(table, kFolderDevice), expected);
    }

    // What cannot be read tells nothing.
    void aTableOrADeviceThatCannotBeReadNamesNothing() {
        const QByteArray table = tableWith(nfs3Line("posix"));
        // With both parts present, the FolderMount form gives the verdict the two-argument form
        // gives for the same table and device.
        QCOMPARE(localOnlyLocks(FolderMount{table, kFolderDevice}),
                 LocalOnlyLocks::NfsLocalLockPosix);
        // A missing table gives None even though the device is known.
        QCOMPARE(localOnlyLocks(FolderMount{std::nullopt, kFolderDevice}), LocalOnlyLocks::None);
        // A missing device gives None even though the table names a local_lock=posix line for
        // 0:53.
        QCOMPARE(localOnlyLocks(FolderMount{table, std::nullopt}), LocalOnlyLocks::None);
    }

    // The kernel's own table has a line for the device of a folder of this computer. A process
    // whose root was changed (a build root entered with chroot) sees only the mounts under its
    // root, and then no line for the root's own device: the program says nothing there, and the
    // table has nothing to check.
    void theKernelsTableHasTheFoldersLine() {
        const QString folder = QDir::tempPath();
        // On a real folder both parts must be read; the two checks below fail the test otherwise.
        const FolderMount mount = readFolderMount(folder);
        QVERIFY(mount.table);
        QVERIFY(mount.device);
        if (!hasRootLine(*mount.table)) {
            QSKIP("The kernel's mount table has no line for the root \"/\" (a root entered with "
                  "chroot): the folder's device may be listed nowhere.");
        }
        // major() and minor() split the dev_t back into the two numbers mountinfo prints; for
        // kFolderDevice that would be "0:53".
        const QByteArray majorMinor = QByteArray::number(major(dev_t(*mount.device))) + ':' +
                                      QByteArray::number(minor(dev_t(*mount.device)));
        // Spaces on both sides stop "0:53" from matching inside "0:531" or another field; on
        // failure the whole table is printed.
        QVERIFY2(mount.table->contains(' ' + majorMinor + ' '), mount.table->constData());
        // A folder that does not exist yields no device, the case the test above maps to None.
        QVERIFY(!readFolderMount(folder + QStringLiteral("/no such folder")).device);
    }
};

OVRA_TEST(MountTableTest)
#include "MountTableTest.moc"
