#include "FileHash.h"
#include "RenameCalls.h"
#include "ShellProgram.h"
#include "TestRegistry.h"
#include "WorkingFileNames.h"
#include "core/DataFileNames.h"
#include "core/DiskErrors.h"
#include "core/KeptFiles.h"
#include "mailing/EmailListFiles.h"
#include "platform/DatabaseCopy.h"
#include "platform/FileOwners.h"
#include "platform/WorkingFiles.h"
#include "receipts/GraphicsFolder.h"
#include "shell/BackupRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::fileHash;
using ovra::test::ShellProgram;

namespace {

// The moments another local user who may write a shared folder can act between two steps of the
// program: its working folder has just been made, or a finished file is about to be renamed.
enum class Step { FolderMade, Renaming };

// What that user does at the chosen moment, once.
struct Attack {
    Step step;
    int occurrence; // the first, second... moment of that kind
    std::function<void()> act;
    int seen = 0;
    bool acting = false;
};
Attack* armed = nullptr;
// The folder made last, by the folder it was made in and its name there.
int madeIn = -1;
QByteArray madeName;

void reached(Step step) {
    if (armed && !armed->acting && armed->step == step && ++armed->seen == armed->occurrence) {
        armed->acting = true;
        armed->act();
        armed->acting = false;
    }
}

} // namespace

// Every folder the program makes in this test program passes here, and every rename it makes
// (RenameCalls), so a test can act between two of its steps as another process would.
extern "C" int mkdirat(int folder, const char* name, mode_t mode) noexcept {
    const int made = int(::syscall(SYS_mkdirat, folder, name, mode));
    if (made == 0) {
        madeIn = folder;
        madeName = name;
        reached(Step::FolderMade);
    }
    return made;
}

namespace {

QString companyName(const QString& path) {
    return Database::open(path, Database::OpenMode::ReadOnly)
        ->scalar(QStringLiteral("SELECT CompanyName FROM Company ORDER BY CompanyNumber LIMIT 1"))
        .toString();
}

// The names the program's working files and their journals have in a working folder, during a
// back-up and a restore.
const QStringList kWorkingNames = {QStringLiteral("Ovra.mdb.partial"),
                                   QStringLiteral("Ovra.cardkey.copying"),
                                   QStringLiteral("Ovra.mdb.restoring"),
                                   QStringLiteral("Ovra.mdb.restoring.partial"),
                                   QStringLiteral("Ovra.before-restore.restoring"),
                                   QStringLiteral("Ovra.before-restore.restoring.partial")};

// The folders the program makes where the user asks for them.
enum class NewFolder { BackUp, EmailLists, Graphics };

// What another user puts where the program has just made a folder.
enum class SwappedIn { Link, OwnFolder };

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(NewFolder)
Q_DECLARE_METATYPE(SwappedIn)

// Another local user who may write the data folder (or the back-up folder), and who wants this
// user's program to write the company into a database of this user elsewhere: at each step of a
// back-up and a restore, they move the program's working folder aside and put a link in its place,
// to a folder of theirs whose every working name is a link to that database.
class RedirectedWorkTest : public test::SignedInProgramTest {
    Q_OBJECT
private slots:
    void init() {
        test::beforeEachRename = [] { reached(Step::Renaming); };
        QVERIFY(startSignedIn());
    }
    void cleanup() {
        armed = nullptr;
        test::beforeEachRename = nullptr;
        stopProgram();
    }

    void noStepCanBeRedirected_data() {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<bool>("done");
        QTest::newRow("back-up, its folder made") << false << Step::FolderMade << 1 << false;
        // The database's copy is in place; the card key's finds the link and is refused.
        QTest::newRow("back-up, the copy renamed") << false << Step::Renaming << 1 << false;
        QTest::newRow("back-up, the card key renamed") << false << Step::Renaming << 2 << true;
        QTest::newRow("restore, its folder made") << true << Step::FolderMade << 1 << false;
        // The restored copy's working file finds the link and is refused.
        QTest::newRow("restore, the way back's copy renamed")
            << true << Step::Renaming << 1 << false;
        QTest::newRow("restore, the restored copy renamed") << true << Step::Renaming << 2 << true;
        QTest::newRow("restore, the way back renamed") << true << Step::Renaming << 3 << true;
    }
    void noStepCanBeRedirected() {
        QFETCH(bool, restore);
        QFETCH(Step, step);
        QFETCH(int, occurrence);
        QFETCH(bool, done);
        const QString data = fixture_->dataPath();
        const QString backups = defaultBackupFolder(data);
        QFile key(data + kCardKeyFile);
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write(QByteArray(32, 'k'));
        key.close();
        const QString source = fixture_->root() + QStringLiteral("restore-from/");
        QVERIFY(QDir().mkpath(source));
        setCompanyName(QStringLiteral("In the back-up"));
        QCOMPARE(BackUpDatabase(state(), source), BackupOutcome::Finished);
        setCompanyName(QStringLiteral("Live"));
        QVERIFY(QDir().mkpath(backups));

        // A database of this user outside the data folder, and the other user's folder of links.
        const QString outside = fixture_->root() + QStringLiteral("accounts.mdb");
        QVERIFY(QFile::copy(data + kCompanyDatabaseFile, outside));
        const QByteArray outsideBefore = fileHash(outside);
        const QString theirs = fixture_->root() + QStringLiteral("theirs/");
        QVERIFY(QDir().mkpath(theirs));
        for (const QString& name : kWorkingNames) {
            QVERIFY(QFile::link(outside, theirs + name));
            QVERIFY(QFile::link(outside, theirs + name + QStringLiteral("-journal")));
        }
        const QString folder = restore ? data : backups;
        const QString working =
            QFileInfo(workingFileNameOf(folder + kCompanyDatabaseFile, thisProgram(), ".partial"))
                .path();
        const QString movedAside = working + QStringLiteral(".moved");
        Attack attack{step, occurrence, [&] {
                          std::rename(QFile::encodeName(working).constData(),
                                      QFile::encodeName(movedAside).constData());
                          QFile::link(QDir::cleanPath(theirs), working);
                      }};
        armed = &attack;
        messages().clear();
        messages().answer(true);
        if (restore) {
            QCOMPARE(RestoreDatabase(state(), source), BackupOutcome::FinishedSignInAgain);
        } else {
            QCOMPARE(BackUpDatabase(state(), backups), BackupOutcome::Finished);
        }
        armed = nullptr;
        QVERIFY2(attack.seen >= occurrence, "the step was never reached");

        QCOMPARE(fileHash(outside), outsideBefore);
        const QString title = messages().last().title;
        if (restore) {
            QCOMPARE(title, done ? QStringLiteral("Restore Complete")
                                 : QStringLiteral("Restore Incomplete"));
        } else {
            QCOMPARE(title, done ? QStringLiteral("Back Up Complete")
                                 : QStringLiteral("Back Up Incomplete"));
        }
        if (!done) {
            QVERIFY2(messages().last().text.contains(QDir::toNativeSeparators(working)),
                     qPrintable(messages().last().text));
        }
        QCOMPARE(databaseFileProblem(data + kCompanyDatabaseFile), QString());
        QCOMPARE(companyName(data + kCompanyDatabaseFile),
                 restore && done ? QStringLiteral("In the back-up") : QStringLiteral("Live"));
        if (restore && done) {
            QCOMPARE(companyName(data + kBeforeRestoreFile), QStringLiteral("Live"));
        }
        if (!restore && done) {
            QCOMPARE(companyName(backups + kCompanyDatabaseFile), QStringLiteral("Live"));
        }
        for (const QString& kept :
             QDir(data).entryList({kBeforeRestoreFile + '*'}) +
                 QStringList{backups + kCompanyDatabaseFile, backups + kCardKeyFile}) {
            const QFileInfo file(QDir(data).filePath(kept));
            QVERIFY2(!file.isSymLink(), qPrintable(file.filePath()));
        }
        QCOMPARE(
            QDir(movedAside)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }

    // In a shared folder without the sticky bit, another user of the group swaps a folder the
    // program has just made, before it has its mode, for a link to a private folder of this user,
    // or for another private folder of this user's from the same shared folder: the folder is
    // refused, named with what stood in its place, and the folder put there stays this user's
    // alone.
    void aFolderSwappedAsItIsMadeIsRefused_data() {
        QTest::addColumn<NewFolder>("made");
        QTest::addColumn<SwappedIn>("swapped");
        QTest::newRow("a back-up folder, a link") << NewFolder::BackUp << SwappedIn::Link;
        QTest::newRow("the e-mail lists' folder, a link")
            << NewFolder::EmailLists << SwappedIn::Link;
        QTest::newRow("the pictures' folder, a link") << NewFolder::Graphics << SwappedIn::Link;
        QTest::newRow("a back-up folder, another folder")
            << NewFolder::BackUp << SwappedIn::OwnFolder;
        QTest::newRow("the e-mail lists' folder, another folder")
            << NewFolder::EmailLists << SwappedIn::OwnFolder;
        QTest::newRow("the pictures' folder, another folder")
            << NewFolder::Graphics << SwappedIn::OwnFolder;
    }
    void aFolderSwappedAsItIsMadeIsRefused() {
        QFETCH(NewFolder, made);
        QFETCH(SwappedIn, swapped);
        const QString shared = fixture_->root() + QStringLiteral("shared");
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 02770) == 0);
        const QString own = swapped == SwappedIn::Link ? fixture_->root() + QStringLiteral("own")
                                                       : shared + QStringLiteral("/own");
        QVERIFY(QDir().mkpath(own));
        QVERIFY(::chmod(QFile::encodeName(own).constData(), 0700) == 0);
        QFile privateFile(own + QStringLiteral("/private"));
        QVERIFY(privateFile.open(QIODevice::WriteOnly));
        privateFile.close();
        const QString folder = shared + QStringLiteral("/new");
        QString ownNow = own;
        Attack attack{
            Step::FolderMade, 1, [&] {
                ::renameat(madeIn, madeName.constData(), madeIn, (madeName + ".moved").constData());
                if (swapped == SwappedIn::Link) {
                    ::symlinkat(QFile::encodeName(own).constData(), madeIn, madeName.constData());
                } else {
                    ::renameat(madeIn, "own", madeIn, madeName.constData());
                    ownNow = shared + QLatin1Char('/') + QFile::decodeName(madeName);
                }
            }};
        armed = &attack;
        messages().clear();
        QString told;
        switch (made) {
        case NewFolder::BackUp:
            QCOMPARE(BackUpDatabase(state(), folder), BackupOutcome::Finished);
            QCOMPARE(messages().last().title, QStringLiteral("Back Up Incomplete"));
            told = messages().last().text;
            break;
        case NewFolder::EmailLists:
            told = makeEmailListFolder(folder + QLatin1Char('/')).value_or(QString());
            break;
        case NewFolder::Graphics:
            told = folderMakingMessage(makeGraphicsFolder(folder + QLatin1Char('/')), folder);
            break;
        }
        armed = nullptr;
        QCOMPARE(attack.seen, 1);
        QVERIFY2(told.endsWith(
                     (swapped == SwappedIn::Link
                          ? QStringLiteral("A link stood where the program had just made the "
                                           "folder; nothing was written.\n\n")
                          : QStringLiteral("Another folder stood where the program had just made "
                                           "the folder; nothing was written.\n\n")) +
                     folder + QLatin1Char('/')),
                 qPrintable(told));
        QCOMPARE(modeOf(ownNow), mode_t(0700));
        QVERIFY(QFile::exists(ownNow + QStringLiteral("/private")));
    }

    // Another user of the group plants a link to a folder of this user's where the back-up
    // folder the program offers will be made: the first back-up there follows no link of theirs,
    // says whose link stands in the way, and writes nothing.
    void aLinkAnotherUserPlantedForTheBackUpFolderIsNotFollowed() {
        if (::geteuid() != 0) {
            QSKIP("Only the superuser can give a link to another user.");
        }
        constexpr uid_t kAnotherUser = 12345;
        const QString backups = defaultBackupFolder(fixture_->dataPath());
        const QString own = fixture_->root() + QStringLiteral("own");
        QVERIFY(QDir().mkpath(own));
        const QByteArray link = QFile::encodeName(QDir::cleanPath(backups));
        QVERIFY(::symlink(QFile::encodeName(own).constData(), link.constData()) == 0);
        QVERIFY(::lchown(link.constData(), kAnotherUser, gid_t(-1)) == 0);
        messages().clear();
        QCOMPARE(BackUpDatabase(state(), backups), BackupOutcome::Finished);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Incomplete"));
        QVERIFY2(messages().last().text.endsWith(
                     QStringLiteral("The folder is a link that user %1 made; the program follows "
                                    "no link another user made in a folder that is not theirs, "
                                    "and nothing was written.\n\n%2")
                         .arg(userNameOf(kAnotherUser), backups)),
                 qPrintable(messages().last().text));
        QCOMPARE(QDir(own).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Another user of the group plants a link to a folder of this user's where the program is
    // about to give the folder it has made aside its name, in the instant before the rename: the
    // folder is not put over it, the link is named as theirs and nothing is written, as where the
    // link was there first; also on a file system that cannot rename without replacing (a network
    // share), where the program asks whether the name is taken before it renames, and the link
    // comes between the two.
    void aLinkPlantedAsTheFolderTakesItsNameIsNamedAsALink_data() {
        QTest::addColumn<bool>("renamesWithoutReplacing");
        QTest::newRow("renamed without replacing") << true;
        QTest::newRow("a network share's rename") << false;
    }
    void aLinkPlantedAsTheFolderTakesItsNameIsNamedAsALink() {
        QFETCH(bool, renamesWithoutReplacing);
        if (::geteuid() != 0) {
            QSKIP("Only the superuser can give a link to another user.");
        }
        constexpr uid_t kAnotherUser = 12345;
        std::optional<test::NoRenamingWithoutReplacing> networkShare;
        if (!renamesWithoutReplacing) {
            networkShare.emplace();
        }
        const QString shared = fixture_->root() + QStringLiteral("shared/");
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 02770) == 0);
        const QString own = fixture_->root() + QStringLiteral("own");
        QVERIFY(QDir().mkpath(own));
        const QString folder = shared + QStringLiteral("new");
        const auto plantLink = [&] {
            const QByteArray link = QFile::encodeName(folder);
            QVERIFY(::symlink(QFile::encodeName(own).constData(), link.constData()) == 0);
            QVERIFY(::lchown(link.constData(), kAnotherUser, gid_t(-1)) == 0);
        };
        // Once the new folder is made in the holding folder, the rename that gives it its name:
        // the first, or the one after the rename a network share refuses.
        Attack attack{Step::FolderMade, 2, [&] {
                          test::beforeEachRename = [&, renames = 0]() mutable {
                              if (++renames == (renamesWithoutReplacing ? 1 : 2)) {
                                  plantLink();
                              }
                          };
                      }};
        armed = &attack;
        messages().clear();
        QCOMPARE(BackUpDatabase(state(), folder), BackupOutcome::Finished);
        armed = nullptr;
        QVERIFY(QFileInfo(folder).isSymLink());
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Incomplete"));
        QVERIFY2(messages().last().text.endsWith(
                     QStringLiteral("The folder is a link that user %1 made; the program follows "
                                    "no link another user made in a folder that is not theirs, "
                                    "and nothing was written.\n\n%2/")
                         .arg(userNameOf(kAnotherUser), folder)),
                 qPrintable(messages().last().text));
        QCOMPARE(QDir(own).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(test::workingEntriesIn(shared), QStringList());
    }

private:
    void setCompanyName(const QString& name) {
        state().company().exec(QStringLiteral("UPDATE Company SET CompanyName = ?"), {name});
    }
};

OVRA_TEST(RedirectedWorkTest)
#include "RedirectedWorkTest.moc"
