#include "platform/PrivateFiles.h"

#include "TestRegistry.h"
#include "ThisComputer.h"
#include "WorkingFileNames.h"
#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "platform/FileCopy.h"
#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovra;

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

gid_t groupOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_gid : gid_t(-1);
}

// A group the folders of a shared folder are given: one other than this user's own where the
// superuser may give it, so that a file made elsewhere has to be given it.
gid_t sharedGroup() {
    constexpr gid_t kUsers = 100;
    return ::geteuid() == 0 ? kUsers : ::getegid();
}

// Runs the body under a umask that would leave every new file open to everyone.
class PermissiveUmask {
public:
    PermissiveUmask() : saved_(::umask(0)) {}
    ~PermissiveUmask() { ::umask(saved_); }
    PermissiveUmask(const PermissiveUmask&) = delete;
    PermissiveUmask& operator=(const PermissiveUmask&) = delete;

private:
    mode_t saved_;
};

// Makes a file or folder at the given path; returns what it made, or the empty text.
using Make = std::function<QString(const QString&)>;

} // namespace

Q_DECLARE_METATYPE(Make)

class PrivateFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // In any folder what the program makes is its owner's alone; in a folder several users share
    // (group-writable and setgid) it is the folder's group's as well, the key file only to read,
    // a folder sticky where the shared folder is, and a working file of a working file takes the
    // mode of the folder it ends up in.
    void dataFilesAndFoldersAreTheOwnersOrTheSharedFoldersGroups_data() {
        QTest::addColumn<Make>("make");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<int>("mode");
        const auto rows = [](const char* name, const Make& make, int own, int shared) {
            QTest::addRow("%s", name) << make << false << false << own;
            QTest::addRow("%s, shared folder", name) << make << true << false << shared;
        };
        rows(
            "new database",
            [](const QString& at) {
                Database::open(at, Database::OpenMode::Create)
                    ->execScript(QStringLiteral("CREATE TABLE T (A LONG)"));
                return at;
            },
            0600, 0660);
        rows(
            "checked copy",
            [](const QString& at) {
                auto db =
                    Database::open(at + QStringLiteral(".source"), Database::OpenMode::Create);
                db->execScript(QStringLiteral("CREATE TABLE T (A LONG)"));
                return writeCheckedCopy(*db, at, CopyMethod::Compacted).isEmpty() ? at : QString();
            },
            0600, 0660);
        rows(
            "checked copy through a working file",
            [](const QString& at) {
                auto db =
                    Database::open(at + QStringLiteral(".source"), Database::OpenMode::Create);
                db->execScript(QStringLiteral("CREATE TABLE T (A LONG)"));
                const WorkingFile outer(at, kRestoringSuffix);
                return writeCheckedCopy(*db, outer.path().text(), CopyMethod::Compacted)
                                   .isEmpty() &&
                               outer.putReplacing() == 0
                           ? at
                           : QString();
            },
            0600, 0660);
        rows(
            "file copy",
            [](const QString& at) {
                QFile source(at + QStringLiteral(".source"));
                source.open(QIODevice::WriteOnly);
                source.write("rows");
                source.close();
                return copyNewFile(source.fileName(), at).ok ? at : QString();
            },
            0600, 0660);
        rows(
            "key copy",
            [](const QString& at) {
                QFile source(at + QStringLiteral(".source"));
                source.open(QIODevice::WriteOnly);
                source.write("key");
                source.close();
                return copyNewFile(source.fileName(), at, GroupAccess::Read).ok ? at : QString();
            },
            0600, 0640);
        rows(
            "replacing copy",
            [](const QString& at) {
                QFile old(at);
                old.open(QIODevice::WriteOnly);
                old.write("old rows");
                old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
                old.close();
                QFile source(at + QStringLiteral(".source"));
                source.open(QIODevice::WriteOnly);
                source.write("rows");
                source.close();
                return copyReplacingFile(source.fileName(), at).copied ? at : QString();
            },
            0600, 0660);
        rows(
            "empty file",
            [](const QString& at) { return createPrivateFile(at) == 0 ? at : QString(); }, 0600,
            0660);
        const Make folders = [](const QString& at) {
            return makePrivateFolder(at + QStringLiteral("/inner/")).isMade() ? at : QString();
        };
        rows("folders", folders, 0700, 02770);
        QTest::addRow("folders, sticky shared folder") << folders << true << true << 03770;
    }
    void dataFilesAndFoldersAreTheOwnersOrTheSharedFoldersGroups() {
        QFETCH(Make, make);
        QFETCH(bool, shared);
        QFETCH(bool, sticky);
        QFETCH(int, mode);
        const PermissiveUmask umask;
        const QString folder = path(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        if (shared) {
            QVERIFY(::chown(QFile::encodeName(folder).constData(), uid_t(-1), sharedGroup()) == 0);
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), sticky ? 03770 : 02770) == 0);
        }
        const QString made = make(folder + QStringLiteral("/made"));
        QVERIFY(!made.isEmpty());
        QCOMPARE(modeOf(made), mode_t(mode));
        QCOMPARE(groupOf(made), shared ? sharedGroup() : ::getegid());
        if (mode == 0700 || mode == 02770 || mode == 03770) {
            QCOMPARE(modeOf(made + QStringLiteral("/inner")), mode_t(mode));
        }
        QCOMPARE(test::workingEntriesIn(folder), QStringList());
    }

    // The engine makes a database's journal itself, of its database file's mode and, in a shared
    // folder, of the folder's group.
    void theJournalTakesItsDatabasesModeAndGroup() {
        const PermissiveUmask umask;
        const QString folder = path(QStringLiteral("journal"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chown(QFile::encodeName(folder).constData(), uid_t(-1), sharedGroup()) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02770) == 0);
        auto db =
            Database::open(folder + QStringLiteral("/company.mdb"), Database::OpenMode::Create);
        db->execScript(QStringLiteral("CREATE TABLE T (A LONG)"));
        Transaction writing(*db, Transaction::Kind::Immediate);
        db->exec(QStringLiteral("INSERT INTO T (A) VALUES (1)"));
        const QString journal = folder + QStringLiteral("/company.mdb-journal");
        QVERIFY(QFile::exists(journal));
        QCOMPARE(modeOf(journal), mode_t(0660));
        QCOMPARE(groupOf(journal), sharedGroup());
    }

    // A replacement that fails leaves the old file whole; one over a link replaces the link.
    void aReplacingCopyKeepsTheOldFileOrReplacesItWhole() {
        const QString target = path(QStringLiteral("kept.png"));
        const auto write = [](const QString& file, const QByteArray& bytes) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
        };
        const auto contents = [](const QString& file) {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        write(target, "old picture");
        const FileCopyResult missing =
            copyReplacingFile(path(QStringLiteral("no-such-source")), target);
        QVERIFY(!missing.ok);
        QVERIFY(missing.failedOnSource);
        QCOMPARE(contents(target), QByteArray("old picture"));

        const QString pointedTo = path(QStringLiteral("elsewhere.png"));
        write(pointedTo, "elsewhere");
        const QString link = path(QStringLiteral("link.png"));
        QVERIFY(QFile::link(pointedTo, link));
        const FileCopyResult replaced = copyReplacingFile(target, link);
        QVERIFY(replaced.ok && replaced.copied);
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(contents(link), QByteArray("old picture"));
        QCOMPARE(contents(pointedTo), QByteArray("elsewhere"));
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("*.copying*")}), QStringList());
    }

    // A copy killed half-way leaves its working file; the next copy to the same target removes
    // it, and a link under its name as a link, but never one whose writer may still run or whose
    // name does not say who wrote it. The same for the names earlier builds gave, and on a
    // computer without a machine id.
    void abandonedWorkingFilesAreRemoved_data() {
        QTest::addColumn<bool>("machineId");
        QTest::addColumn<bool>("earlierBuild");
        QTest::newRow("working folders") << true << false;
        QTest::newRow("working folders, without machine id") << false << false;
        QTest::newRow("earlier builds' names") << true << true;
        QTest::newRow("earlier builds' names, without machine id") << false << true;
    }
    void abandonedWorkingFilesAreRemoved() {
        QFETCH(bool, machineId);
        QFETCH(bool, earlierBuild);
        const test::ThisComputerAs computer(machineId ? test::thisComputerWithMachineId()
                                                      : test::thisComputerWithoutMachineId());
        const QString folder = path(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/copy.mdb");
        const auto named = [&](const ProgramIdentity& writer, const QString& suffix) {
            return earlierBuild ? test::earlierBuildsWorkingName(target, writer, suffix)
                                : workingFileNameOf(target, writer, suffix);
        };
        const ProgramIdentity ended = test::endedProgram();
        const QString abandoned = named(ended, QStringLiteral(".partial"));
        const QString kept =
            named(test::programOnAnotherComputer(QStringLiteral("office-2")), ".partial");
        const QString unnamed = target + QStringLiteral(".office-2-1.partial");
        for (const QString& file : {abandoned, kept, unnamed}) {
            QVERIFY(test::makeFolderOf(file));
            QVERIFY(createPrivateFile(file) == 0);
        }
        const QString outside = path(QStringLiteral("outside"));
        QVERIFY(QFile::exists(outside) || createPrivateFile(outside) == 0);
        const QString link = named(ended, QStringLiteral(".copying"));
        QVERIFY(QFile::link(outside, link));
        // Under the name of an ended program's working folder, a link to a folder of the user.
        const QString linkedFolder =
            QFileInfo(workingFileNameOf(target, test::endedProgram(), QStringLiteral(".partial")))
                .path();
        QVERIFY(QFile::link(dir_.path(), linkedFolder));
        // An ended program's working folder of another user is theirs to clear.
        const QString othersFile = workingFileNameOf(target, test::endedProgram(), ".partial");
        QStringList left{earlierBuild ? QFileInfo(kept).fileName()
                                      : QFileInfo(QFileInfo(kept).path()).fileName()};
        if (::geteuid() == 0) {
            const QString othersFolder = QFileInfo(othersFile).path();
            QVERIFY(QDir().mkpath(othersFolder) && createPrivateFile(othersFile) == 0);
            QVERIFY(::chown(QFile::encodeName(othersFolder).constData(), 12345, gid_t(-1)) == 0);
            left << QFileInfo(othersFolder).fileName();
            left.sort();
        }

        auto db =
            Database::open(folder + QStringLiteral("/source.mdb"), Database::OpenMode::Create);
        db->execScript(QStringLiteral("CREATE TABLE T (A LONG)"));
        QCOMPARE(writeCheckedCopy(*db, target, CopyMethod::Compacted), QString());
        QVERIFY(!QFile::exists(abandoned));
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(!QFileInfo(linkedFolder).isSymLink());
        QVERIFY(QFileInfo(outside).isFile());
        QVERIFY(QFile::exists(kept));
        QVERIFY(QFile::exists(unnamed));
        QCOMPARE(QFile::exists(othersFile), ::geteuid() == 0);
        QCOMPARE(test::workingEntriesIn(folder), left);
    }
};

OVRA_TEST(PrivateFilesTest)
#include "PrivateFilesTest.moc"
