#include "platform/WorkingFiles.h"

#include "RefusedThreads.h"
#include "TestRegistry.h"
#include "UserSpaceFileSystem.h"
#include "WorkingFileNames.h"
#include "platform/CommandSweeps.h"
#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "platform/FileDescriptor.h"
#include "platform/HeldFolderPaths.h"
#include "platform/HoldingFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace ovra;

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Puts something under a name before the program's work starts; returns what the name must
// still be afterwards, as "link:<target>", "file:<content>" or "folder".
using Plant = std::function<QString(const QString& at, const QString& outside)>;

QString whatIsAt(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        return QStringLiteral("link:") + info.symLinkTarget();
    }
    if (info.isDir()) {
        return QStringLiteral("folder");
    }
    return QStringLiteral("file:") + QString::fromLatin1(contentOf(path));
}

// The users of the sweep's cases where the run is the superuser: the one who sweeps, an ordinary
// user (`nobody`), and another.
constexpr uid_t kOrdinaryUser = 65534;
constexpr uid_t kAnotherUser = 12345;

// Acts as `user` until it goes, where the run is the superuser and `user` another.
class ActingAs {
public:
    explicit ActingAs(uid_t user)
        : acting_(::geteuid() == 0 && user != 0 && ::seteuid(user) == 0) {}
    ~ActingAs() {
        if (acting_) {
            ::seteuid(0);
        }
    }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;

private:
    bool acting_;
};

// How many times a program's liveness was looked into: every such test begins by asking the
// system whether the program's process is there.
int livenessTests = 0;

} // namespace

extern "C" int kill(pid_t process, int signal) noexcept {
    if (signal == 0) {
        ++livenessTests;
    }
    return int(::syscall(SYS_kill, process, signal));
}

Q_DECLARE_METATYPE(Plant)

namespace {

// Makes each of `entries` inside `folder`, `owner`'s: a name ending in '/' a folder, any other a
// file holding its name, of `fileMode` where one is given.
void makeEntries(const QString& folder, const QStringList& entries, uid_t owner,
                 std::optional<mode_t> fileMode = std::nullopt) {
    for (const QString& entry : entries) {
        const QString at = folder + QLatin1Char('/') + entry;
        const QByteArray name = QFile::encodeName(at);
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(at));
        } else {
            writeText(at, entry.toUtf8());
            if (fileMode) {
                QVERIFY(::chmod(name.constData(), *fileMode) == 0);
            }
        }
        QVERIFY(::lchown(name.constData(), owner, gid_t(-1)) == 0);
    }
}

// What one sweep of a folder saw: how many times it looked into a program's liveness, and the
// folders it named as kept. isDone is false where the sweep could not be set up.
struct SweepSeen {
    bool isDone = false;
    int livenessReads = 0;
    QStringList untouched;
};

// Sweeps `folder` for `targets` as `user` once the folder is one every user may write, where the
// sticky bit keeps each user's names from the others.
SweepSeen sweepAs(uid_t user, const QString& folder, const std::vector<SweptTarget>& targets) {
    SweepSeen seen;
    const QByteArray name = QFile::encodeName(folder);
    if (::chmod(name.constData(), 01777) != 0) {
        return seen;
    }
    const FileDescriptor held(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!held.isOpen()) {
        return seen;
    }
    const ActingAs acting(user);
    livenessTests = 0;
    const AbandonedWork work(held, targets);
    work.remove();
    seen.isDone = true;
    seen.livenessReads = livenessTests;
    seen.untouched = work.untouchedFolders();
    return seen;
}

} // namespace

class WorkingFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int rows_ = 0;
    QString path(const QString& name) const { return dir_.filePath(name); }
    // A folder no earlier row has used: each row's leftovers stay its own.
    QString rowFolder() { return path(QStringLiteral("row-%1").arg(++rows_)); }

private slots:
    // Every name made for a working file, of a working file and of one of those, and for the
    // holding folder of a folder the program makes, fits 255 bytes whatever the host name, process
    // id and start time, names its writer once, and is known to the clean-up when its writer has
    // ended. No two holding folders are named alike.
    void everyWorkingNameFitsAndIsSwept_data() {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<qint64>("processId");
        QTest::addColumn<qint64>("startTicks");
        const QString letters64(64, QLatin1Char('h'));
        const QString accented32 = QString(32, QChar(0xE9)); // 64 bytes
        const QString dotted = QStringLiteral("office~2.example.org");
        for (const QString& host :
             {QStringLiteral("a"), QStringLiteral("debian-laptop12"),
              QStringLiteral("localhost.localdomain"), dotted, letters64, accented32}) {
            for (const qint64 pid : {qint64(7), qint64(4194303)}) {
                for (const qint64 start :
                     {qint64(3), qint64(99999999), qint64(9223372036854775807)}) {
                    QTest::addRow("%d-byte host %s, pid %lld, start %lld",
                                  int(QFile::encodeName(host).size()), qPrintable(host.left(8)),
                                  pid, start)
                        << host << pid << start;
                }
            }
        }
    }
    void everyWorkingNameFitsAndIsSwept() {
        QFETCH(QString, hostName);
        QFETCH(qint64, processId);
        QFETCH(qint64, startTicks);
        static_assert(kLongestWorkingName <= 255 && kLongestHoldingName <= 255);
        ProgramIdentity writer = thisProgram();
        writer.hostName = hostName;
        writer.processId = processId;
        writer.startTicks = startTicks;
        const QString folder = rowFolder();
        QVERIFY(QDir().mkpath(folder));
        const QByteArray holding = holdingFolderNameOf(writer);
        QVERIFY2(holding.size() <= kLongestHoldingName, holding.constData());
        QVERIFY(makerOfHoldingFolder(holding) == writer);
        QVERIFY(holding != holdingFolderNameOf(writer));
        const QString userNamed = QString(255, QLatin1Char('n'));
        for (const QString& targetName : {QStringLiteral("Ovra.before-restore"), userNamed}) {
            QString target = folder + QLatin1Char('/') + targetName;
            const QString workingFolder =
                QFileInfo(workingFileNameOf(target, writer, QStringLiteral(".partial"))).path();
            for (const char* suffix : {".restoring", ".partial", ".compacting"}) {
                target = workingFileNameOf(target, writer, QLatin1String(suffix));
                QCOMPARE(QFileInfo(target).path(), workingFolder);
                const QString inFolder = target.mid(folder.size() + 1);
                for (const QString& name : inFolder.split(QLatin1Char('/'))) {
                    QVERIFY2(QFile::encodeName(name).size() <= kLongestWorkingName,
                             qPrintable(name));
                }
            }
        }

        // Left by a program that has ended, under the same names, each is swept.
        ProgramIdentity ended = test::endedProgram();
        ended.hostName = hostName;
        ended.startTicks = startTicks;
        const QString target = folder + QStringLiteral("/Ovra.mdb");
        const QString working = workingFileNameOf(target, ended, QStringLiteral(".restoring"));
        QVERIFY(test::makeFolderOf(working));
        for (const QString& file :
             {working, workingFileNameOf(working, ended, QStringLiteral(".partial"))}) {
            writeText(file, "left");
            writeText(file + QStringLiteral("-journal"), "left");
        }
        const QString holdingFolder =
            folder + QLatin1Char('/') + QFile::decodeName(holdingFolderNameOf(ended));
        QVERIFY(QDir().mkpath(holdingFolder + QStringLiteral("/backup")));
        for (const QString& made : {holdingFolder, holdingFolder + QStringLiteral("/backup")}) {
            QVERIFY(::chmod(QFile::encodeName(made).constData(), 0700) == 0);
        }
        removeAbandonedWorkingFiles(target);
        QCOMPARE(test::workingEntriesIn(folder), QStringList());
    }

    // A working folder of a program that has ended is swept only as the program leaves it: a
    // folder of this user, of mode 0700, holding working files under the program's names (with
    // the engine's files of each) and nothing else, or empty, also of mode 2700 (the setgid bit a
    // shared folder adds, its writer killed before it gave the folder its mode). Anything else
    // under its name is left whole, and this user's folders so left are named. Another user's
    // entry (a folder, a link) is theirs: passed over after its status, its writer never looked
    // for. This user sweeps as an ordinary user, in a sticky folder, where the run may act so.
    void onlyAWorkingFolderAsTheProgramLeavesItIsSwept_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("entries"); // a trailing '/' makes a folder
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("link");   // a link to a folder elsewhere stands under the name
        QTest::addColumn<bool>("others"); // of another user
        QTest::addColumn<bool>("swept");
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("livenessReads");
        const QStringList asMade = {"Ovra.mdb.partial",
                                    "Ovra.mdb.partial-journal",
                                    "Ovra.mdb.restoring.partial",
                                    "Ovra.mdb.restoring.partial-wal",
                                    "Ovra.mdb.restoring.partial-shm",
                                    "Ovra.bak.compacting",
                                    "Ovra.before-restore.restoring.partial"};
        QTest::newRow("as the program leaves it")
            << 0700 << asMade << 0600 << false << false << true << false << 1;
        QTest::newRow("mode 0755")
            << 0755 << asMade << 0600 << false << false << false << true << 1;
        QTest::newRow("setgid, holding working files")
            << 02700 << asMade << 0600 << false << false << false << true << 1;
        QTest::newRow("setgid, holding one") << 02700 << QStringList{"Ovra.mdb.partial"} << 0600
                                             << false << false << false << true << 1;
        QTest::newRow("empty") << 0700 << QStringList() << 0600 << false << false << true << false
                               << 1;
        QTest::newRow("empty, setgid")
            << 02700 << QStringList() << 0600 << false << false << true << false << 1;
        QTest::newRow("empty, mode 0755")
            << 0755 << QStringList() << 0600 << false << false << false << true << 1;
        QTest::newRow("a file the program never writes")
            << 0700 << QStringList{"Ovra.mdb.partial", "Ovra.mdb.old"} << 0600 << false << false
            << false << true << 1;
        QTest::newRow("a folder inside")
            << 0700 << QStringList{"Ovra.mdb.partial", "Ovra.bak.copying/"} << 0600 << false
            << false << false << true << 1;
        QTest::newRow("a user's folder renamed there")
            << 0755
            << QStringList{"Ovra.mdb.old", "Ovra.bak.june", "Ovra.mdb.notes",
                           "Ovra.before-restore.restoring"}
            << 0600 << false << false << false << true << 1;
        QTest::newRow("as left in a folder its group shares")
            << 0700 << asMade << 0660 << false << false << true << false << 1;
        QTest::newRow("another user's")
            << 0700 << asMade << 0600 << false << true << false << false << 0;
        QTest::newRow("this user's link")
            << 0 << QStringList() << 0 << true << false << true << false << 1;
        QTest::newRow("another user's link")
            << 0 << QStringList() << 0 << true << true << false << false << 0;
    }
    void onlyAWorkingFolderAsTheProgramLeavesItIsSwept() {
        QFETCH(int, mode);
        QFETCH(QStringList, entries);
        QFETCH(int, fileMode);
        QFETCH(bool, link);
        QFETCH(bool, others);
        QFETCH(bool, swept);
        QFETCH(bool, named);
        QFETCH(int, livenessReads);
        const bool isSuperuser = ::geteuid() == 0;
        if (others && !isSuperuser) {
            QSKIP("Only the superuser can give a folder or a link to another user.");
        }
        const uid_t thisUser = isSuperuser ? kOrdinaryUser : ::geteuid();
        const QString folder = rowFolder();
        const QString elsewhere = folder + QStringLiteral(".elsewhere");
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
        const QString workingFolder =
            QFileInfo(workingFileNameOf(folder + QStringLiteral("/Ovra.mdb"), test::endedProgram(),
                                        kPartialCopySuffix))
                .path();
        const QByteArray folderName = QFile::encodeName(workingFolder);
        const uid_t owner = others ? kAnotherUser : thisUser;
        if (link) {
            QVERIFY(QFile::link(elsewhere, workingFolder));
            QVERIFY(::lchown(folderName.constData(), owner, gid_t(-1)) == 0);
        } else {
            QVERIFY(QDir().mkpath(workingFolder));
            makeEntries(workingFolder, entries, thisUser, mode_t(fileMode));
            QVERIFY(::chmod(folderName.constData(), mode_t(mode)) == 0);
            QVERIFY(::chown(folderName.constData(), owner, gid_t(-1)) == 0);
        }

        const SweepSeen seen = sweepAs(thisUser, folder,
                                       {{QStringLiteral("Ovra.mdb"), {}},
                                        {QStringLiteral("Ovra.bak"), {}},
                                        {QStringLiteral("Ovra.before-restore"), kRestoringSuffix}});
        QVERIFY(seen.isDone);
        QCOMPARE(seen.livenessReads, livenessReads);
        QCOMPARE(seen.untouched,
                 named ? QStringList{QFileInfo(workingFolder).fileName()} : QStringList());
        struct stat info {};
        QCOMPARE(::lstat(folderName.constData(), &info) == 0, !swept);
        QVERIFY(QFileInfo(elsewhere).isDir());
        if (swept) {
            return;
        }
        QCOMPARE(info.st_uid, owner);
        if (link) {
            QCOMPARE(QFileInfo(workingFolder).symLinkTarget(), elsewhere);
            return;
        }
        QCOMPARE(int(info.st_mode & 07777), mode);
        for (const QString& entry : entries) {
            const QString at = workingFolder + QLatin1Char('/') + entry;
            QVERIFY2(entry.endsWith(QLatin1Char('/')) ? QFileInfo(at).isDir()
                                                      : contentOf(at) == entry.toUtf8(),
                     qPrintable(entry));
        }
    }

    // A program killed while it made a folder in a folder others may write in leaves its holding
    // folder, which goes at the next sweep of the folder it stands in once that program has ended,
    // only as the program leaves it: a folder of this user, of mode 0700 (2700 in a setgid
    // folder), empty or holding the new folder alone, this user's, empty and of a mode the program
    // gives it on its way, which goes with it. Anything else is left whole, and this user's holding
    // folders so left are named. Another user's is passed over after its status, and so is a link
    // under the name; one whose maker runs stays. This user sweeps as an ordinary user, in a sticky
    // folder, where the run may act so.
    void onlyAHoldingFolderAsAKilledMakerLeavesItIsSwept_data() {
        QTest::addColumn<int>("mode");          // the holding folder's; 0 for a link in its place
        QTest::addColumn<int>("newFolderMode"); // of the new folder "new" in it; 0 for none
        QTest::addColumn<QStringList>("alsoInside"); // a trailing '/' makes a folder
        QTest::addColumn<bool>("othersHolding");     // the holding folder another user's
        QTest::addColumn<bool>("othersNewFolder");   // the new folder another user's
        QTest::addColumn<bool>("makerRuns");
        QTest::addColumn<bool>("swept");
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("livenessReads");
        const QStringList none;
        const auto row = [](const char* name) -> QTestData& { return QTest::addRow("%s", name); };
        row("empty") << 0700 << 0 << none << false << false << false << true << false << 1;
        row("empty, setgid") << 02700 << 0 << none << false << false << false << true << false << 1;
        row("the new folder as made")
            << 0700 << 0700 << none << false << false << false << true << false << 1;
        row("the new folder as made in a setgid folder")
            << 02700 << 02700 << none << false << false << false << true << false << 1;
        row("the new folder given a shared folder's mode")
            << 02700 << 02770 << none << false << false << false << true << false << 1;
        row("the new folder given a sticky shared folder's mode")
            << 02700 << 03770 << none << false << false << false << true << false << 1;
        row("mode 0755") << 0755 << 0700 << none << false << false << false << false << true << 1;
        row("the new folder of mode 0755")
            << 0700 << 0755 << none << false << false << false << false << true << 1;
        row("a file in the new folder") << 0700 << 0700 << QStringList{"new/notes"} << false
                                        << false << false << false << true << 1;
        row("a file beside the new folder") << 0700 << 0700 << QStringList{"notes"} << false
                                            << false << false << false << true << 1;
        row("a second folder") << 0700 << 0700 << QStringList{"other/"} << false << false << false
                               << false << true << 1;
        row("a file alone") << 0700 << 0 << QStringList{"notes"} << false << false << false << false
                            << true << 1;
        row("the new folder another user's")
            << 0700 << 0700 << none << false << true << false << false << true << 1;
        row("another user's") << 0700 << 0700 << none << true << false << false << false << false
                              << 0;
        row("its maker running") << 0700 << 0700 << none << false << false << true << false << false
                                 << 1;
        row("this user's link") << 0 << 0 << none << false << false << false << false << false << 0;
    }
    void onlyAHoldingFolderAsAKilledMakerLeavesItIsSwept() {
        QFETCH(int, mode);
        QFETCH(int, newFolderMode);
        QFETCH(QStringList, alsoInside);
        QFETCH(bool, othersHolding);
        QFETCH(bool, othersNewFolder);
        QFETCH(bool, makerRuns);
        QFETCH(bool, swept);
        QFETCH(bool, named);
        QFETCH(int, livenessReads);
        const bool isSuperuser = ::geteuid() == 0;
        if ((othersHolding || othersNewFolder) && !isSuperuser) {
            QSKIP("Only the superuser can give a folder to another user.");
        }
        const uid_t thisUser = isSuperuser ? kOrdinaryUser : ::geteuid();
        const QString folder = rowFolder();
        const QString elsewhere = folder + QStringLiteral(".elsewhere");
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
        const QString holding = folder + QLatin1Char('/') +
                                QFile::decodeName(holdingFolderNameOf(
                                    makerRuns ? thisProgram() : test::endedProgram()));
        const QByteArray holdingName = QFile::encodeName(holding);
        const QString newFolder = holding + QStringLiteral("/new");
        const uid_t owner = othersHolding ? kAnotherUser : thisUser;
        if (mode == 0) {
            QVERIFY(QFile::link(elsewhere, holding));
            QVERIFY(::lchown(holdingName.constData(), owner, gid_t(-1)) == 0);
        } else {
            QVERIFY(QDir().mkpath(holding));
            if (newFolderMode != 0) {
                const QByteArray name = QFile::encodeName(newFolder);
                QVERIFY(QDir().mkpath(newFolder));
                QVERIFY(::chmod(name.constData(), mode_t(newFolderMode)) == 0);
                QVERIFY(::chown(name.constData(), othersNewFolder ? kAnotherUser : thisUser,
                                gid_t(-1)) == 0);
            }
            makeEntries(holding, alsoInside, thisUser);
            QVERIFY(::chmod(holdingName.constData(), mode_t(mode)) == 0);
            QVERIFY(::chown(holdingName.constData(), owner, gid_t(-1)) == 0);
        }

        const SweepSeen seen = sweepAs(thisUser, folder, {{QStringLiteral("Ovra.mdb"), {}}});
        QVERIFY(seen.isDone);
        QCOMPARE(seen.livenessReads, livenessReads);
        QCOMPARE(seen.untouched,
                 named ? QStringList{QFileInfo(holding).fileName()} : QStringList());
        struct stat info {};
        QCOMPARE(::lstat(holdingName.constData(), &info) == 0, !swept);
        QVERIFY(QFileInfo(elsewhere).isDir());
        if (swept) {
            return;
        }
        QCOMPARE(info.st_uid, owner);
        if (mode == 0) {
            QCOMPARE(QFileInfo(holding).symLinkTarget(), elsewhere);
            return;
        }
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(QFileInfo(newFolder).isDir(), newFolderMode != 0);
        for (const QString& entry : alsoInside) {
            QVERIFY2(QFileInfo::exists(holding + QLatin1Char('/') + entry), qPrintable(entry));
        }
    }

    // On a file system in user space (FUSE) the program judges by what the file system does
    // with a folder it makes there with mode 0700: where that shows another mode, the file system
    // keeps no modes, and a working folder of an ended program is as the program left it whatever
    // its mode; where it shows 0700, another mode is as telling as on any disk.
    void aUserSpaceFileSystemIsJudgedByTheModesItKeeps_data() {
        QTest::addColumn<bool>("keepsModes");
        QTest::addColumn<bool>("swept");
        QTest::newRow("keeping no modes") << false << true;
        QTest::newRow("keeping modes") << true << false;
    }
    void aUserSpaceFileSystemIsJudgedByTheModesItKeeps() {
        QFETCH(bool, keepsModes);
        QFETCH(bool, swept);
        const QString folder = rowFolder();
        const QString working = workingFileNameOf(folder + QStringLiteral("/Ovra.mdb"),
                                                  test::endedProgram(), kPartialCopySuffix);
        QVERIFY(test::makeFolderOf(working));
        writeText(working, "half a copy");
        const QString workingFolder = QFileInfo(working).path();
        QVERIFY(::chmod(QFile::encodeName(workingFolder).constData(), 0755) == 0);

        const test::UserSpaceFileSystem userSpace(folder, keepsModes);
        const AbandonedWork work(folder, {{QStringLiteral("Ovra.mdb"), {}}});
        work.remove();
        QCOMPARE(work.untouchedFolders(),
                 swept ? QStringList() : QStringList{QFileInfo(workingFolder).fileName()});
        QCOMPARE(test::workingEntriesIn(folder),
                 swept ? QStringList() : QStringList{QFileInfo(workingFolder).fileName()});
    }

    // Every name under a working folder's name is looked at, however many another user has left
    // in a folder, and whether or not the system gives the sweep a thread of its own to read them:
    // here this user's links, each named for a program that has ended, go as links.
    void everyNameUnderAWorkingFoldersNameIsLookedAt_data() {
        QTest::addColumn<int>("names");
        QTest::addColumn<bool>("threadsRefused");
        QTest::newRow("more than two full batches") << 10'000 << false;
        QTest::newRow("more than two full batches, no thread to be had") << 10'000 << true;
    }
    void everyNameUnderAWorkingFoldersNameIsLookedAt() {
        QFETCH(int, names);
        QFETCH(bool, threadsRefused);
        const QString folder = rowFolder();
        QVERIFY(QDir().mkpath(folder));
        ProgramIdentity ended = test::endedProgram();
        for (int n = 0; n < names; ++n) {
            ended.startTicks = n;
            const QString working =
                workingFileNameOf(folder + QStringLiteral("/Ovra.mdb"), ended, kPartialCopySuffix);
            QVERIFY(::symlink("elsewhere",
                              QFile::encodeName(QFileInfo(working).path()).constData()) == 0);
        }
        {
            std::optional<test::NoNewThreads> noThreads;
            if (threadsRefused) {
                noThreads.emplace();
            }
            CommandSweeps sweeps;
            sweeps.sweep({{folder, {{QStringLiteral("Ovra.mdb"), {}}}}});
        }
        QCOMPARE(test::workingEntriesIn(folder), QStringList());
    }

    // Beside the target only the names earlier builds gave are taken for theirs: the target's
    // name, a writer and one of the program's suffixes, with the engine's file of one; never a
    // user's "<target>.<letters>". Only this user's entry under such a name goes (a link as a
    // link, what it leads to left alone): another user's, file or link, is theirs.
    void onlyEarlierBuildsOwnNamesBesideTheTargetAreSwept_data() {
        QTest::addColumn<QString>("name"); // {writer} stands for an ended program's
        QTest::addColumn<bool>("link");    // a link to a file elsewhere stands under the name
        QTest::addColumn<bool>("others");  // of another user
        QTest::addColumn<bool>("swept");
        QTest::newRow("a user's Ovra.mdb.old") << "Ovra.mdb.old" << false << false << false;
        QTest::newRow("a user's Ovra.bak.june") << "Ovra.bak.june" << false << false << false;
        QTest::newRow("a user's Ovra.mdb.notes") << "Ovra.mdb.notes" << false << false << false;
        QTest::newRow("a writer with a suffix not the program's")
            << "Ovra.mdb.{writer}.old" << false << false << false;
        QTest::newRow("a working file") << "Ovra.mdb.{writer}.partial" << false << false << true;
        QTest::newRow("its write-ahead log")
            << "Ovra.mdb.{writer}.partial-wal" << false << false << true;
        QTest::newRow("its log's index")
            << "Ovra.bak.{writer}.compacting-shm" << false << false << true;
        QTest::newRow("a nested one's journal")
            << "Ovra.mdb.{writer}.restoring.{writer}.partial-journal" << false << false << true;
        QTest::newRow("this user's link under a working file's name")
            << "Ovra.mdb.{writer}.partial" << true << false << true;
        QTest::newRow("another user's working file")
            << "Ovra.mdb.{writer}.partial" << false << true << false;
        QTest::newRow("another user's link under a working file's name")
            << "Ovra.mdb.{writer}.partial" << true << true << false;
    }
    void onlyEarlierBuildsOwnNamesBesideTheTargetAreSwept() {
        QFETCH(QString, name);
        QFETCH(bool, link);
        QFETCH(bool, others);
        QFETCH(bool, swept);
        if (others && ::geteuid() != 0) {
            QSKIP("Only the superuser can give a file or a link to another user.");
        }
        const QString folder = rowFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString writer =
            test::earlierBuildsWorkingName({}, test::endedProgramOfShortNames(), {}).mid(1);
        const QString file =
            folder + QLatin1Char('/') + name.replace(QStringLiteral("{writer}"), writer);
        const QString elsewhere = folder + QStringLiteral(".elsewhere");
        writeText(link ? elsewhere : file, "kept?");
        if (link) {
            QVERIFY(QFile::link(elsewhere, file));
        }
        if (others) {
            QVERIFY(::lchown(QFile::encodeName(file).constData(), kAnotherUser, gid_t(-1)) == 0);
        }
        AbandonedWork(folder, {{QStringLiteral("Ovra.mdb"), {}}, {QStringLiteral("Ovra.bak"), {}}})
            .remove();
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(file).constData(), &info) == 0, !swept);
        if (link) {
            QCOMPARE(contentOf(elsewhere), QByteArray("kept?"));
        }
    }

    // A working file takes the files the engine keeps beside it under its name with it, and its
    // working folder goes when nothing else is left there.
    void aWorkingFileTakesTheEnginesFilesWithIt() {
        const QString folder = path(QStringLiteral("engine-files"));
        QVERIFY(QDir().mkpath(folder));
        {
            const WorkingFile working(folder + QStringLiteral("/Ovra.mdb"), kRestoringSuffix);
            QVERIFY(working.create().isOpen());
            for (const char* engineFile : {"-journal", "-wal", "-shm"}) {
                writeText(working.path().text() + QLatin1String(engineFile), "the engine's");
            }
        }
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Whatever stands under the working folder's name before the work starts, be it a link or a
    // folder of another user, is refused by name and left as it is, and so is the target.
    void somethingUnderTheWorkingFoldersNameIsRefused_data() {
        QTest::addColumn<Plant>("plant");
        QTest::newRow("a link to a folder") << Plant([](const QString& at, const QString& outside) {
            QFile::link(QFileInfo(outside).path(), at);
            return QStringLiteral("link:") + QFileInfo(outside).path();
        });
        QTest::newRow("a link to nothing") << Plant([](const QString& at, const QString& outside) {
            QFile::link(outside + QStringLiteral(".gone"), at);
            return QStringLiteral("link:") + outside + QStringLiteral(".gone");
        });
        QTest::newRow("a file") << Plant([](const QString& at, const QString&) {
            writeText(at, "planted");
            return QStringLiteral("file:planted");
        });
        QTest::newRow("a folder of another user") << Plant([](const QString& at, const QString&) {
            QDir().mkpath(at);
            const uid_t other = ::geteuid() == 0 ? 12345 : ::geteuid();
            return ::chown(QFile::encodeName(at).constData(), other, gid_t(-1)) == 0 &&
                           other != ::geteuid()
                       ? QStringLiteral("folder")
                       : QString();
        });
    }
    void somethingUnderTheWorkingFoldersNameIsRefused() {
        QFETCH(Plant, plant);
        const QString folder = rowFolder();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/elsewhere")));
        const QString outside = folder + QStringLiteral("/elsewhere/accounts.mdb");
        writeText(outside, "the user's own");
        const QString target = folder + QStringLiteral("/Ovra.bak");
        const QString workingFolder =
            QFileInfo(workingFileNameOf(target, thisProgram(), QStringLiteral(".partial"))).path();
        const QString planted = plant(workingFolder, outside);
        if (planted.isEmpty()) {
            QSKIP("Only the superuser can give a folder to another user.");
        }
        auto db = Database::open(folder + QStringLiteral("/Ovra.mdb"), Database::OpenMode::Create);
        db->execScript(QStringLiteral("CREATE TABLE T (A LONG)"));
        const QString refusal = writeCheckedCopy(*db, target, CopyMethod::Compacted);
        QVERIFY2(refusal.startsWith(QDir::toNativeSeparators(workingFolder) +
                                    QStringLiteral(" stands where this program keeps")),
                 qPrintable(refusal));
        QVERIFY(!QFileInfo(target).exists());
        QCOMPARE(whatIsAt(workingFolder), planted);
        QCOMPARE(contentOf(outside), QByteArray("the user's own"));
        QCOMPARE(QDir(folder + QStringLiteral("/elsewhere")).entryList(QDir::Files),
                 QStringList{QStringLiteral("accounts.mdb")});
    }

    // The engine opens a file in a held folder, and later its journal, in that folder: moving the
    // folder aside and leaving a link in its place to a folder holding a file under the journal's
    // name changes neither that file nor where the rows go. The connection holds the folder open
    // after every other holder has let go, and until it closes.
    void theEngineKeepsToTheHeldFolder() {
        const QString folder = path(QStringLiteral("held"));
        QVERIFY(QDir().mkpath(folder));
        auto held = std::make_shared<const FileDescriptor>(
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        QVERIFY(held->isOpen());
        const int heldNumber = held->get();
        auto db =
            Database::open(HeldFolderPath(std::move(held), "copy.mdb"), Database::OpenMode::Create);
        db->execScript(QStringLiteral("CREATE TABLE T (A LONG)"));

        const QString theirs = path(QStringLiteral("theirs"));
        QVERIFY(QDir().mkpath(theirs));
        writeText(theirs + QStringLiteral("/copy.mdb-journal"), "theirs");
        QVERIFY(std::rename(QFile::encodeName(folder).constData(),
                            QFile::encodeName(folder + QStringLiteral(".aside")).constData()) == 0);
        QVERIFY(QFile::link(theirs, folder));
        db->exec(QStringLiteral("INSERT INTO T (A) VALUES (1)"));
        QVERIFY(::fcntl(heldNumber, F_GETFD) != -1);
        db.reset();
        QCOMPARE(::fcntl(heldNumber, F_GETFD), -1);

        QCOMPARE(contentOf(theirs + QStringLiteral("/copy.mdb-journal")), QByteArray("theirs"));
        QCOMPARE(Database::open(folder + QStringLiteral(".aside/copy.mdb"))
                     ->scalar(QStringLiteral("SELECT count(*) FROM T"))
                     .toInt(),
                 1);
    }
};

OVRA_TEST(WorkingFilesTest)
#include "WorkingFilesTest.moc"
