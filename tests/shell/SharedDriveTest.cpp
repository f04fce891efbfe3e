#include "DataFolderFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/DataFileNames.h"
#include "core/ui/ChildWindow.h"
#include "shell/SharedDriveWarning.h"

#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <sys/sysmacros.h>

using namespace ovra;
using namespace ovra::test;

namespace {

// The mount table as the kernel prints it, with the devices of the folders the tests use: the
// data folder on an NFS share mounted with nolock (0:53), others on an sshfs share (0:54), and a
// local disk (8:1).
const QByteArray kTable =
    "29 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
    "112 29 0:53 / /srv/ovra rw,relatime shared:70 - nfs server:/export/ovra "
    "rw,vers=3,rsize=1048576,wsize=1048576,namlen=255,hard,nolock,proto=tcp,timeo=600,retrans=2,"
    "sec=sys,mountaddr=192.0.2.10,mountvers=3,mountport=20048,mountproto=udp,local_lock=all,"
    "addr=192.0.2.10\n"
    "130 29 0:54 / /home/alice/office rw,nosuid,nodev,relatime shared:80 - fuse.sshfs "
    "alice@server:/srv/office rw,user_id=1000,group_id=1000\n";
const quint64 kNfsNoLock = makedev(0, 53);
const quint64 kSshfs = makedev(0, 54);
const quint64 kLocalDisk = makedev(8, 1);

// While it lives, the program reads the mount table and the folders' devices from `reader`.
class MountsAs {
public:
    explicit MountsAs(std::function<FolderMount(const QString& folder)> reader) {
        setFolderMountReader(std::move(reader));
    }
    ~MountsAs() { setFolderMountReader({}); }
    MountsAs(const MountsAs&) = delete;
    MountsAs& operator=(const MountsAs&) = delete;
};

// The folder a command of the back-up window takes, typed as the user types it.
void chooseInBackupWindow(ShellTestProgram& program, const QString& command,
                          const QString& folder) {
    program.window->runCommand(command);
    // The window in sight: an earlier command's closed one may still wait for its deletion.
    QWidget* backup = program.window->shownChild();
    QVERIFY(backup);
    QCOMPARE(backup->objectName(), QStringLiteral("frmBackup"));
    backup->findChild<QLineEdit*>(QStringLiteral("Dir1"))->setText(folder);
    backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

void copyCompany(const QString& from, const QString& to) {
    QVERIFY(QDir().mkpath(to));
    for (const QString& file : {kCompanyDatabaseFile, kCardKeyFile, kZipCodeDatabaseFile}) {
        if (QFile::exists(from + file)) {
            QVERIFY(QFile::copy(from + file, to + file));
        }
    }
}

} // namespace

// A data folder on a share whose locks stay on this computer is named when the program opens a
// company there, at its start and at each change of data folder, and not again when Back Up or
// Restore open the same company anew; nothing else is refused or written.
class SharedDriveTest : public QObject {
    Q_OBJECT
private slots:
    void theWarningNamesTheShareAndItsOption_data() {
        QTest::addColumn<QByteArray>("typeAndOptions"); // after the source of the folder's line
        QTest::addColumn<QString>("kind");              // empty: nothing said
        QTest::newRow("nfs with nolock") << QByteArray("nfs rw,vers=3,hard,nolock,local_lock=all")
                                         << "an NFS share mounted with nolock";
        QTest::newRow("nfs with local_lock=posix")
            << QByteArray("nfs rw,vers=3,hard,local_lock=posix")
            << "an NFS share mounted with local_lock=posix";
        QTest::newRow("nfs with local_lock=all") << QByteArray("nfs rw,vers=3,hard,local_lock=all")
                                                 << "an NFS share mounted with local_lock=all";
        QTest::newRow("smb3 with nobrl")
            << QByteArray("smb3 rw,vers=3.1.1,soft,nobrl") << "an SMB share mounted with nobrl";
        QTest::newRow("sshfs") << QByteArray("fuse.sshfs rw,user_id=1000,group_id=1000")
                               << "an sshfs share";
        QTest::newRow("gvfsd-fuse") << QByteArray("fuse.gvfsd-fuse rw,user_id=1000,group_id=1000")
                                    << "a share the desktop opened (gvfsd-fuse)";
        QTest::newRow("rclone") << QByteArray("fuse.rclone rw,user_id=1000,group_id=1000")
                                << "an rclone mount";
        QTest::newRow("nfs 4") << QByteArray("nfs4 rw,vers=4.2,hard,local_lock=none") << QString();
    }
    void theWarningNamesTheShareAndItsOption() {
        QFETCH(QByteArray, typeAndOptions);
        QFETCH(QString, kind);
        const QList<QByteArray> parts = typeAndOptions.split(' ');
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        ShellTestProgram program(fixture);
        const MountsAs mounts([&](const QString&) {
            return FolderMount{"112 29 0:53 / /srv/ovra rw,relatime shared:70 - " + parts[0] +
                                   " server:/ovra " + parts[1] + "\n",
                               kNfsNoLock};
        });
        QVERIFY(program.start());
        if (kind.isEmpty()) {
            QVERIFY(!program.messages.showed(kSharedDriveTitle));
            return;
        }
        QCOMPARE(program.messages.titles(), QStringList{kSharedDriveTitle});
        QCOMPARE(program.messages.last().kind, ScriptedMessages::Kind::Warning);
        QCOMPARE(program.messages.last().text,
                 QStringLiteral("The company database\n\n") + fixture.dataPath() +
                     QStringLiteral("Ovra.mdb\n\nis on ") + kind +
                     QStringLiteral(", which keeps its locks on this computer: programs on other "
                                    "computers do not see them. Have the company open on one "
                                    "computer at a time there: two computers writing it at once "
                                    "can damage it."));
        // OK goes on: the home screen, and nothing kept of it.
        QVERIFY(program.window->findChild<QWidget*>(QStringLiteral("frmSelectCompany")));
    }

    // Where the table cannot be read, or the folder cannot be looked at, nothing is said.
    void whatCannotBeReadSaysNothing_data() {
        QTest::addColumn<bool>("isTableRead");
        QTest::addColumn<bool>("isDeviceRead");
        QTest::newRow("no table") << false << true;
        QTest::newRow("no device") << true << false;
    }
    void whatCannotBeReadSaysNothing() {
        QFETCH(bool, isTableRead);
        QFETCH(bool, isDeviceRead);
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        ShellTestProgram program(fixture);
        const MountsAs mounts([&](const QString&) {
            FolderMount mount;
            if (isTableRead) {
                mount.table = kTable;
            }
            if (isDeviceRead) {
                mount.device = kNfsNoLock;
            }
            return mount;
        });
        QVERIFY(program.start());
        QVERIFY(!program.messages.showed(kSharedDriveTitle));
    }

    // The start names the data folder's share once; Back Up and Restore start the same company
    // again and name nothing, whatever the back-up folder is on; a change of data folder to
    // another such share names that one, and one to a local disk names nothing.
    void eachFolderIsNamedOnceAsTheProgramOpensIt() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        const QString backups = fixture.root() + QStringLiteral("Backups/");
        const QString office = fixture.root() + QStringLiteral("Office/");
        const QString local = fixture.root() + QStringLiteral("Local/");
        QVERIFY(QDir().mkpath(backups));
        const QMap<QString, quint64> devices{{QDir::cleanPath(fixture.dataPath()), kNfsNoLock},
                                             {QDir::cleanPath(backups), kSshfs},
                                             {QDir::cleanPath(office), kSshfs},
                                             {QDir::cleanPath(local), kLocalDisk}};
        ShellTestProgram program(fixture);
        QStringList looked;
        const MountsAs mounts([&](const QString& folder) {
            looked << folder;
            return FolderMount{kTable, devices.value(QDir::cleanPath(folder))};
        });
        const auto warnings = [&program] {
            QStringList named;
            for (const ScriptedMessages::Shown& shown : program.messages.shown()) {
                if (shown.title == kSharedDriveTitle) {
                    named << shown.text.section(QLatin1Char('\n'), 2, 2) + QLatin1Char(' ') +
                                 shown.text.section(QLatin1Char('\n'), 4, 4).section(',', 0, 0);
                }
            }
            return named;
        };
        const QString started = fixture.dataPath() + QStringLiteral("Ovra.mdb is on an NFS share "
                                                                    "mounted with nolock");
        QVERIFY(program.start());
        QCOMPARE(warnings(), QStringList{started});

        chooseInBackupWindow(program, QStringLiteral("mnuBackUp"), backups);
        QVERIFY2(program.messages.showed(QStringLiteral("Back Up Complete")),
                 qPrintable(program.messages.titles().join(QLatin1Char('|'))));
        program.messages.answer(true); // "Are you sure you want to replace your Database?"
        chooseInBackupWindow(program, QStringLiteral("mnuRestore"), backups);
        QVERIFY2(program.messages.showed(QStringLiteral("Restore Complete")),
                 qPrintable(program.messages.titles().join(QLatin1Char('|'))));
        QCOMPARE(warnings(), QStringList{started});

        copyCompany(fixture.dataPath(), office);
        chooseInBackupWindow(program, QStringLiteral("mnuChangeDataDrive"), office);
        QCOMPARE(program.state.paths.dataPath, office);
        QCOMPARE(warnings(),
                 QStringList({started, office + QStringLiteral("Ovra.mdb is on an sshfs share")}));

        copyCompany(fixture.dataPath(), local);
        chooseInBackupWindow(program, QStringLiteral("mnuChangeDataDrive"), local);
        QCOMPARE(program.state.paths.dataPath, local);
        QCOMPARE(warnings().size(), 2);
        // Only the data folder is looked at, never the back-up folder.
        QCOMPARE(looked, QStringList({fixture.dataPath(), office, local}));
    }
};

OVRA_TEST(SharedDriveTest)
#include "SharedDriveTest.moc"
