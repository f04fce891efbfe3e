#include "DataFolderFixture.h"
#include "FileHash.h"
#include "TestRegistry.h"
#include "WorkingFileNames.h"
#include "core/DataFileNames.h"
#include "orders/CardVault.h"
#include "platform/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovra;

namespace {

// Two users of one computer and the group they share a folder in. The other user is `daemon`,
// whose name the messages must show; this user is `nobody`, whose own group is not the folder's.
// Neither needs a home or a shell: the program runs as them in a child process.
constexpr uid_t kOtherUser = 1;
constexpr uid_t kThisUser = 65534;
constexpr gid_t kThisUsersGroup = 65534;
constexpr gid_t kSharedGroup = 100;

const QString kNow = QStringLiteral("2024-03-14 09.05.00");

struct Message {
    QString title;
    QString text;
};

struct Run {
    bool ran = false;
    QString errors;
    std::vector<Message> messages;
    QStringList said; // the tool's own lines, "<what> <values>"

    QStringList titles() const {
        QStringList shown;
        for (const Message& message : messages) {
            shown << message.title;
        }
        return shown;
    }
    // The values of the tool's line that starts with `what`.
    QStringList valuesOf(const QString& what) const {
        for (const QString& line : said) {
            if (line.startsWith(what + QLatin1Char(' '))) {
                return line.mid(what.size() + 1).split(QLatin1Char(','));
            }
        }
        return {};
    }
};

// Someone the program runs as, with a home of their own under the test's folder.
struct User {
    uid_t uid;
    gid_t group;
    QString home; // relative to the test's folder
    // The session's other groups: the shared folder's, unless said otherwise.
    std::vector<gid_t> groups = {kSharedGroup};
};
const User kThisUserAccount{kThisUser, kThisUsersGroup, QStringLiteral("home")};
// The README's two users of the shared folder: both in its group, neither owning it.
const User kAlice{kThisUser, kThisUsersGroup, QStringLiteral("alice")};
const User kBob{kOtherUser, kOtherUser, QStringLiteral("bob")};

// The README's recipe's commands, each run by the two users in the shared folder.
// What keeps the data folder from this user.
enum class Kept { Folder, FolderNotEntered, FolderAbove, GroupNotJoined, Company };

enum class RecipeCommand {
    FirstStartAndChange,
    Order,
    EmailList,
    Picture,
    BackUpRestore,
    Compaction
};

mode_t modeOf(const struct stat& info) {
    return info.st_mode & 07777;
}

bool statOf(const QString& path, struct stat& info) {
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool giveTo(const QString& path, uid_t owner, gid_t group, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    return ::chown(name.constData(), owner, group) == 0 && ::chmod(name.constData(), mode) == 0;
}

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Why another user cannot reach `folder` (a folder above it that others may not search); empty
// when they can. The folders of this test run are opened to them, and to search only.
QString openToOtherUsers(const QString& folder) {
    const QString run = QDir::cleanPath(QString::fromLocal8Bit(qgetenv("TMPDIR")));
    for (QString path = QDir::cleanPath(folder); !path.isEmpty() && path != QLatin1String("/");
         path = QFileInfo(path).path()) {
        struct stat info {};
        if (!statOf(path, info)) {
            return path;
        }
        const bool isRuns = path == run || path.startsWith(run + QLatin1Char('/'));
        if (isRuns) {
            ::chmod(QFile::encodeName(path).constData(), modeOf(info) | S_IXOTH);
        } else if (!(info.st_mode & S_IXOTH)) {
            return path;
        }
    }
    return {};
}

// Every entry under the folder, the folder itself first.
QStringList everythingUnder(const QString& folder) {
    QStringList entries{QDir::cleanPath(folder)};
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries << it.next();
    }
    return entries;
}

QString userName(uid_t user) {
    const passwd* entry = ::getpwuid(user);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(user);
}

} // namespace

Q_DECLARE_METATYPE(RecipeCommand)
Q_DECLARE_METATYPE(Kept)

// Two users share a data folder and a back-up folder: group folders with the setgid bit, with and
// without the sticky bit, where the other user's file is already in place. This user's command
// works as for one user, or, where the sticky bit keeps the other user's file from this one, says
// so once, naming the file and its owner, and loses nothing. What it makes is the group's to read
// and write (the card key only to read), nobody else's; and the next start says nothing.
class SharedFolderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DataFolderFixture> fixture_;

    QString path(const QString& relative) const { return fixture_->root() + relative; }

    // Runs the program's command as the user, in the folder's group but not of it. A command that
    // pauses (backup-paused) goes on once `atPause` has run.
    Run runAs(const User& user, const QStringList& arguments,
              const std::function<void()>& atPause = {}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(user.home + "/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(user.home + "/share"));
        environment.insert(QStringLiteral("TMPDIR"), path(user.home));
        // Under the sanitizers the child is no process to look for leaks in: the suppressions
        // file of the run may be out of this user's reach, and the same work is checked in this
        // process by the other tests.
        environment.remove(QStringLiteral("LSAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        child.setProcessEnvironment(environment);
        child.setChildProcessModifier([user] {
            if (::setgroups(user.groups.size(), user.groups.data()) != 0 ||
                ::setgid(user.group) != 0 || ::setuid(user.uid) != 0) {
                ::_exit(126);
            }
        });
        child.start(QStringLiteral(OVRA_BINARY_DIR "/ovra-test-folder-user"), arguments);
        QByteArray output;
        if (atPause) {
            while (!output.contains("paused\n") && child.waitForReadyRead(120000)) {
                output += child.readAllStandardOutput();
            }
            atPause();
            child.write("\n");
            child.closeWriteChannel();
        }
        Run run;
        run.ran = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit &&
                  child.exitCode() == 0;
        run.errors = QString::fromLocal8Bit(child.readAllStandardError());
        output += child.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n')) {
            const QJsonObject message = QJsonDocument::fromJson(line).object();
            if (!message.isEmpty()) {
                run.messages.push_back({message.value(QStringLiteral("title")).toString(),
                                        message.value(QStringLiteral("text")).toString()});
            } else if (!line.isEmpty()) {
                run.said << QString::fromLocal8Bit(line);
            }
        }
        return run;
    }
    Run runAsThisUser(const QStringList& arguments, const std::function<void()>& atPause = {}) {
        return runAs(kThisUserAccount, arguments, atPause);
    }

    // Whether the command ran and showed messages of these titles, in this order; says why not.
    static bool ranAsExpected(const Run& run, const QStringList& titles) {
        if (run.ran && run.titles() == titles) {
            return true;
        }
        qWarning("ran: %d, errors: %s, titles: %s, last text: %s", int(run.ran),
                 qPrintable(run.errors), qPrintable(run.titles().join(QLatin1Char('|'))),
                 qPrintable(run.messages.empty() ? QString() : run.messages.back().text));
        return false;
    }

    // Why this run cannot act as the two users; empty when it can.
    QString whyTwoUsersCannotShare() const {
        if (::geteuid() != 0) {
            return QStringLiteral(
                "Only the superuser can act as two other users: run the suite as root.");
        }
        for (const QString& folder : {fixture_->root(), QStringLiteral(OVRA_BINARY_DIR)}) {
            if (const QString closed = openToOtherUsers(folder); !closed.isEmpty()) {
                return closed + QStringLiteral(" cannot be searched by other users.");
            }
        }
        return {};
    }

    // The user's home, where their program keeps the settings record and the default data folder.
    bool makeHome(const User& user) const {
        for (const QString& home : {user.home, user.home + "/config", user.home + "/share"}) {
            if (!QDir().mkpath(path(home)) || !giveTo(path(home), user.uid, user.group, 0700)) {
                return false;
            }
        }
        return true;
    }
    bool makeThisUsersHome() const { return makeHome(kThisUserAccount); }

private slots:
    void init() { fixture_ = std::make_unique<test::DataFolderFixture>(); }
    void cleanup() { fixture_.reset(); }

    void eachCommandWorksOrSaysOnceWhoseFileIsInItsWay_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<bool>("sticky");
        // The other user's file, and this user's own, already in the folders.
        QTest::addColumn<QString>("othersFile");
        QTest::addColumn<QString>("ownFile");
        // Whether a message names the other user's file and its owner; that file is then as it
        // was.
        QTest::addColumn<bool>("told");
        QTest::addColumn<QStringList>("titles");
        // A file this user's command made.
        QTest::addColumn<QString>("made");
        const QString data = QStringLiteral("Data");
        const QString shared = QStringLiteral("Shared");
        const QStringList start{QStringLiteral("start"), data};
        const QStringList backUp{QStringLiteral("backup"), data, shared};
        const QStringList restore{QStringLiteral("restore"), data, QStringLiteral("Backups")};
        const QStringList exportTo{QStringLiteral("export"), data,
                                   QStringLiteral("Shared/customers.mdb")};
        const QString compact = QStringLiteral("Compact Database");
        const QStringList restored{QStringLiteral("Replace Database?"),
                                   QStringLiteral("Restore Complete")};
        const QString exported = QStringLiteral("Export Customers");
        for (const bool sticky : {false, true}) {
            const auto row = [sticky](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", name, sticky ? "sticky" : "not sticky");
            };
            row("a new company from the template")
                << start << sticky << QStringLiteral("Data/Ovra60db.shell") << QString() << false
                << QStringList() << QStringLiteral("Data/Ovra.mdb");
            row("compaction, the other user's Ovra.bak2")
                << start << sticky << QStringLiteral("Data/Ovra.bak2")
                << QStringLiteral("Data/Ovra.bak") << sticky
                << (sticky ? QStringList{compact} : QStringList())
                << QStringLiteral("Data/Ovra.bak");
            row("compaction, the other user's Ovra.bak")
                << start << sticky << QStringLiteral("Data/Ovra.bak") << QString() << sticky
                << (sticky ? QStringList{compact} : QStringList())
                << (sticky ? QString() : QStringLiteral("Data/Ovra.bak"));
            row("a start beside the other user's upgrade copy")
                << start << sticky << QStringLiteral("Data/Ovra.pre-upgrade") << QString() << false
                << QStringList() << QString();
            row("restore") << restore << sticky << QStringLiteral("Data/Ovra.before-restore")
                           << QString() << sticky << restored
                           << (sticky ? QStringLiteral("Data/Ovra.before-restore.") + kNow
                                      : QStringLiteral("Data/Ovra.before-restore"));
            row("back up into a shared folder")
                << backUp << sticky << QStringLiteral("Shared/Ovra.mdb") << QString() << sticky
                << (sticky ? QStringList{QStringLiteral("Back Up Incomplete")}
                           : QStringList{QStringLiteral("Back Up Database?"),
                                         QStringLiteral("Back Up Complete")})
                << (sticky ? QString() : QStringLiteral("Shared/Ovra.cardkey"));
            row("export into a shared folder")
                << exportTo << sticky << QStringLiteral("Shared/customers.mdb") << QString()
                << sticky << QStringList{exported}
                << (sticky ? QString() : QStringLiteral("Shared/customers.mdb"));
        }
    }
    void eachCommandWorksOrSaysOnceWhoseFileIsInItsWay() {
        QFETCH(QStringList, command);
        QFETCH(bool, sticky);
        QFETCH(QString, othersFile);
        QFETCH(QString, ownFile);
        QFETCH(bool, told);
        QFETCH(QStringList, titles);
        QFETCH(QString, made);
        if (const QString why = whyTwoUsersCannotShare(); !why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        QVERIFY(makeThisUsersHome());
        const QString data = fixture_->dataPath();
        const QString shared = path(QStringLiteral("Shared/"));
        for (const QString& folder : {QStringLiteral("Shared"), QStringLiteral("Backups")}) {
            QVERIFY(QDir().mkpath(path(folder)));
        }
        // The company as the other user made it: the zip codes, the company or its template, and
        // its card key; the count of starts about to compact it.
        fixture_->installZipCodes();
        const bool newCompany = othersFile.endsWith(kTemplateDatabaseFile);
        const bool compacts = othersFile.contains(kBackupFile);
        if (newCompany) {
            fixture_->installTemplate();
        } else {
            fixture_->installCompanyDatabase();
            test::copyFileOrThrow(data + kCompanyDatabaseFile,
                                  path(QStringLiteral("Backups/")) + kCompanyDatabaseFile);
        }
        if (compacts) {
            fixture_->openCompany()->exec(
                QStringLiteral("UPDATE CompactCount SET CompactCounter = 8"));
        }
        CardVault::forDataFolder(data).replaceKey();
        if (!QFile::exists(path(othersFile))) {
            writeText(path(othersFile), "the other user's file");
        }
        if (!ownFile.isEmpty()) {
            writeText(path(ownFile), "this user's earlier copy");
        }
        const mode_t folderMode = sticky ? 03775 : 02775;
        for (const QString& folder : {data, shared}) {
            for (const QString& name : QDir(folder).entryList(QDir::Files)) {
                const bool isOwn = folder + name == path(ownFile);
                QVERIFY(giveTo(folder + name, isOwn ? kThisUser : kOtherUser, kSharedGroup,
                               name == kCardKeyFile ? 0640 : 0660));
            }
            QVERIFY(giveTo(folder, 0, kSharedGroup, folderMode));
        }
        QVERIFY(newCompany ||
                giveTo(path(QStringLiteral("Backups/")) + kCompanyDatabaseFile, 0, 0, 0644));
        const QByteArray othersContent = test::fileHash(path(othersFile));
        QStringList arguments{command.front()};
        for (const QString& relative : command.mid(1)) {
            arguments << path(relative);
        }

        const Run run = runAsThisUser(arguments);
        QVERIFY2(run.ran, qPrintable(run.errors));
        QStringList shownTitles;
        const QString othersText =
            QStringLiteral("%1 in %2 was made by user %3; this program may not replace it.")
                .arg(QFileInfo(path(othersFile)).fileName(),
                     QFileInfo(path(othersFile)).path() + QLatin1Char('/'), userName(kOtherUser));
        bool namesTheOwner = false;
        for (const Message& message : run.messages) {
            shownTitles << message.title;
            namesTheOwner = namesTheOwner || message.text.contains(othersText);
            QVERIFY2(!message.text.contains(QLatin1String("/proc/")), qPrintable(message.text));
            QVERIFY2(!message.text.contains(QLatin1String("write-protected")),
                     qPrintable(message.text));
        }
        QVERIFY2(shownTitles == titles,
                 qPrintable(run.messages.empty() ? QString() : run.messages.back().text));
        QCOMPARE(namesTheOwner, told);
        if (told) {
            QCOMPARE(test::fileHash(path(othersFile)), othersContent);
        }
        // Whatever this user made is the group's, and nobody else's; no working folder is left.
        struct stat info {};
        for (const QString& folder : {data, shared}) {
            QCOMPARE(test::workingEntriesIn(folder), QStringList());
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
                QVERIFY(statOf(folder + name, info));
                if (info.st_uid == kThisUser) {
                    QCOMPARE(info.st_gid, kSharedGroup);
                    QCOMPARE(modeOf(info), mode_t(name == kCardKeyFile ? 0640 : 0660));
                }
            }
        }
        if (!made.isEmpty()) {
            QVERIFY2(statOf(path(made), info), qPrintable(made));
            QCOMPARE(info.st_uid, kThisUser);
        }
        if (compacts) {
            // Done or not, the compaction restarted the count: the next start does not compact.
            QCOMPARE(fixture_->openCompany()
                         ->scalar(QStringLiteral("SELECT CompactCounter FROM CompactCount"))
                         .toInt(),
                     1);
        }

        const Run next = runAsThisUser({QStringLiteral("start"), data});
        QVERIFY2(next.ran, qPrintable(next.errors));
        QCOMPARE(next.messages.size(), std::size_t(0));
    }

    // The other user puts a link at the back-up's name in a sticky group folder while the copy is
    // made: the copy cannot take the link's place, and the user is told so in the words said when
    // the link is there before OK, naming it and its owner. The link stays, and nothing else is
    // left in the folder.
    void aLinkPutAtTheBackUpsNameDuringTheCopyIsNamed() {
        if (const QString why = whyTwoUsersCannotShare(); !why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        QVERIFY(makeThisUsersHome());
        const QString data = fixture_->dataPath();
        const QString shared = path(QStringLiteral("Shared/"));
        QVERIFY(QDir().mkpath(shared));
        fixture_->installZipCodes();
        fixture_->installCompanyDatabase();
        for (const QString& name : QDir(data).entryList(QDir::Files)) {
            QVERIFY(giveTo(data + name, kThisUser, kSharedGroup, 0660));
        }
        QVERIFY(giveTo(data, 0, kSharedGroup, 02775));
        QVERIFY(giveTo(shared, 0, kSharedGroup, 03775));
        const QString target = shared + kCompanyDatabaseFile;
        const QByteArray link = QFile::encodeName(target);

        const Run run = runAsThisUser({QStringLiteral("backup-paused"), data, shared}, [&] {
            QVERIFY(::symlink("elsewhere", link.constData()) == 0);
            QVERIFY(::lchown(link.constData(), kOtherUser, kSharedGroup) == 0);
        });
        QVERIFY2(ranAsExpected(run, {QStringLiteral("Back Up Incomplete")}),
                 qPrintable(run.errors));
        QCOMPARE(run.messages.back().text,
                 QStringLiteral("Database unsuccessfully backed up.\n\n%1 in %2 was made by user "
                                "%3; this program may not replace it.")
                     .arg(kCompanyDatabaseFile, shared, userName(kOtherUser)));
        struct stat info {};
        QVERIFY(statOf(target, info));
        QVERIFY(S_ISLNK(info.st_mode));
        QCOMPARE(info.st_uid, kOtherUser);
        QCOMPARE(test::workingEntriesIn(shared), QStringList());
    }

    // The other user's program was killed while it wrote the company: the journal it left is
    // hot. This user's start rolls it back and opens the company as it was, though the sticky bit
    // keeps that journal from this user; so does the start after it.
    void aJournalTheOtherUsersKilledProgramLeftIsRolledBack_data() {
        QTest::addColumn<bool>("sticky");
        QTest::newRow("sticky") << true;
        QTest::newRow("not sticky") << false;
    }
    void aJournalTheOtherUsersKilledProgramLeftIsRolledBack() {
        QFETCH(bool, sticky);
        if (const QString why = whyTwoUsersCannotShare(); !why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        QVERIFY(makeThisUsersHome());
        const QString data = fixture_->dataPath();
        QVERIFY(QDir().mkpath(path(QStringLiteral("Killed"))));
        fixture_->installZipCodes();
        fixture_->installCompanyDatabase();
        CardVault::forDataFolder(data).replaceKey();
        const qint64 customers = fixture_->openCompany()
                                     ->scalar(QStringLiteral("SELECT count(*) FROM Customer"))
                                     .toLongLong();
        // The company and its journal as a killed writer leaves them: pages of the unfinished
        // write already in the file, the journal holding them as they were.
        const QString killed = path(QStringLiteral("Killed/")) + kCompanyDatabaseFile;
        test::copyFileOrThrow(data + kCompanyDatabaseFile, killed);
        sqlite3* writer = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(killed).constData(), &writer), SQLITE_OK);
        QCOMPARE(sqlite3_exec(writer,
                              "PRAGMA cache_size = 2; BEGIN; DELETE FROM Customer;"
                              " CREATE TABLE Unfinished(x);"
                              " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                              " WHERE i < 200) INSERT INTO Unfinished SELECT randomblob(4000)"
                              " FROM n;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QFile::remove(data + kCompanyDatabaseFile);
        test::copyFileOrThrow(killed, data + kCompanyDatabaseFile);
        test::copyFileOrThrow(killed + QStringLiteral("-journal"),
                              data + kCompanyDatabaseFile + QStringLiteral("-journal"));
        sqlite3_close(writer);
        for (const QString& name : QDir(data).entryList(QDir::Files)) {
            QVERIFY(
                giveTo(data + name, kOtherUser, kSharedGroup, name == kCardKeyFile ? 0640 : 0660));
        }
        QVERIFY(giveTo(data, 0, kSharedGroup, sticky ? 03775 : 02775));

        for (int start = 0; start < 2; ++start) {
            const Run run = runAsThisUser({QStringLiteral("start"), data});
            QVERIFY2(run.ran, qPrintable(run.errors));
            QVERIFY2(run.messages.empty(),
                     qPrintable(run.messages.empty() ? QString() : run.messages.front().text));
        }
        const auto company = fixture_->openCompany();
        QCOMPARE(company->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toLongLong(),
                 customers);
        QCOMPARE(company
                     ->scalar(QStringLiteral(
                         "SELECT count(*) FROM sqlite_master WHERE name = 'Unfinished'"))
                     .toInt(),
                 0);
        // Where the system lets this user remove it, the journal is gone; elsewhere it is empty.
        const QFileInfo journal(data + kCompanyDatabaseFile + QStringLiteral("-journal"));
        QVERIFY(!journal.exists() || (sticky && journal.size() == 0));
    }

    // A data folder this user may not search or read, or may reach only through a folder they may
    // not search, or whose company they may not read, is named as such at the start (the why of
    // its question to start anyway) and in Change Data Drive, never as missing with advice to copy
    // files into it: by what the user lacks, reading (listing) a folder or, where they may list it,
    // entering it. Where the folder's group is one the system gives the user but this session
    // lacks (the user was added to it after logging in), the message says to log in again.
    void aDataFolderKeptFromThisUserIsNamedAsSuch_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<Kept>("kept");
        for (const bool change : {false, true}) {
            const auto row = [change](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", change ? "Change Data Drive" : "the start", name);
            };
            row("a folder outside the user's groups") << change << Kept::Folder;
            row("a folder the user's group may list but not enter")
                << change << Kept::FolderNotEntered;
            row("a folder above it closed") << change << Kept::FolderAbove;
            row("a group not yet joined") << change << Kept::GroupNotJoined;
            row("its company closed") << change << Kept::Company;
        }
    }
    void aDataFolderKeptFromThisUserIsNamedAsSuch() {
        QFETCH(bool, change);
        QFETCH(Kept, kept);
        if (const QString why = whyTwoUsersCannotShare(); !why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        // The user's own group is the folder's, but this session runs without it.
        constexpr gid_t kUsersGroup = 100;
        const User user = kept == Kept::GroupNotJoined
                              ? User{kThisUser, kUsersGroup, QStringLiteral("home"), {}}
                              : kThisUserAccount;
        QVERIFY(makeHome(user));
        const QString above = path(QStringLiteral("Kept/"));
        const QString data = above + QStringLiteral("Data/");
        QVERIFY(QDir().mkpath(data));
        fixture_->installZipCodes();
        fixture_->installCompanyDatabase();
        for (const QString& name : {kCompanyDatabaseFile, kZipCodeDatabaseFile}) {
            test::copyFileOrThrow(fixture_->dataPath() + name, data + name);
            QVERIFY(giveTo(data + name, 0, 0, kept == Kept::Company ? 0600 : 0666));
        }
        QVERIFY(giveTo(above, 0, 0, kept == Kept::FolderAbove ? 0700 : 0755));
        const gid_t dataGroup = kept == Kept::GroupNotJoined     ? kThisUsersGroup
                                : kept == Kept::FolderNotEntered ? kSharedGroup
                                                                 : 0;
        const mode_t dataMode = kept == Kept::Company || kept == Kept::FolderAbove ? 0755
                                : kept == Kept::FolderNotEntered                   ? 02760
                                                                                   : 0770;
        QVERIFY(giveTo(data, 0, dataGroup, dataMode));
        QString reason;
        switch (kept) {
        case Kept::Folder:
            reason = QStringLiteral("No permission to read the folder.\n\n") + data;
            break;
        case Kept::FolderNotEntered:
            reason = QStringLiteral("No permission to enter the folder.\n\n") + data;
            break;
        case Kept::FolderAbove:
            reason = QStringLiteral("No permission to enter the folder.\n\n") + above;
            break;
        case Kept::GroupNotJoined: {
            const group* own = ::getgrgid(kThisUsersGroup);
            QVERIFY(own);
            reason = QStringLiteral("No permission to read the folder.\n\n%1\n\nYour user was "
                                    "added to the group %2 after this session began: log out "
                                    "and log in again to join it.")
                         .arg(data, QString::fromLocal8Bit(own->gr_name));
            break;
        }
        case Kept::Company:
            reason = QStringLiteral("The file cannot be read: permission denied.\n\n") + data +
                     kCompanyDatabaseFile;
            break;
        }

        const Run run = change ? runAs(user, {QStringLiteral("change"), data})
                               : runAs(user, {QStringLiteral("start"), data});
        QVERIFY2(!run.messages.empty(), qPrintable(run.errors));
        const Message& told = run.messages.front();
        QCOMPARE(told.title, change ? QStringLiteral("Cannot Change Data Drive")
                                    : QStringLiteral("Cannot Connect to Database"));
        QCOMPARE(told.text,
                 change ? reason
                        : reason + QStringLiteral("\n\nStart Ovra anyway and change Data Drive?"));
        QCOMPARE(run.messages.size(), std::size_t(1));
    }

    // The README's recipe for a folder several users share, followed as written by two ordinary
    // users from the build's own installation files: root makes /srv/ovra/Data, EmailLists,
    // Graphics and a back-up folder the group's (setgid, with or without the sticky bit) and
    // copies the template and the zip codes into Data; each user starts the program once on their
    // own data folder, then chooses the shared one in Change Data Drive. Each command then works
    // for both, each sees what the other made, and nothing of either is open to a user outside
    // the group. Where root leaves a folder out (the recipe of earlier builds), the command says
    // so, naming the folder and the reason.
    void theReadmesSharedFolderWorksForEveryCommand_data() {
        QTest::addColumn<RecipeCommand>("command");
        QTest::addColumn<bool>("sticky");
        // Whether root made the folder the command writes in, as the recipe says.
        QTest::addColumn<bool>("made");
        for (const bool sticky : {false, true}) {
            const auto row = [sticky](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", name, sticky ? "sticky" : "not sticky");
            };
            row("first start and Change Data Drive")
                << RecipeCommand::FirstStartAndChange << sticky << true;
            row("an order each") << RecipeCommand::Order << sticky << true;
            row("an e-mail list each") << RecipeCommand::EmailList << sticky << true;
            row("a receipt picture each") << RecipeCommand::Picture << sticky << true;
            row("back up into the shared back-up folder, then restore")
                << RecipeCommand::BackUpRestore << sticky << true;
            row("the compacting start") << RecipeCommand::Compaction << sticky << true;
            row("an e-mail list, no lists' folder made")
                << RecipeCommand::EmailList << sticky << false;
            row("a receipt picture, no pictures' folder made")
                << RecipeCommand::Picture << sticky << false;
            row("back up into a folder the group may not write")
                << RecipeCommand::BackUpRestore << sticky << false;
        }
    }
    void theReadmesSharedFolderWorksForEveryCommand() {
        QFETCH(RecipeCommand, command);
        QFETCH(bool, sticky);
        QFETCH(bool, made);
        const QString build = QStringLiteral(OVRA_BINARY_DIR "/");
        if (::geteuid() != 0) {
            QSKIP("Only the superuser can act as two other users: run the suite as root.");
        }
        if (const QString closed = openToOtherUsers(build); !closed.isEmpty()) {
            // A clone under a home of mode 0700 (/root): other users cannot reach the build, so
            // only what the build gives them is checked.
            for (const QString& name : {kTemplateDatabaseFile, kZipCodeDatabaseFile}) {
                struct stat info {};
                QVERIFY(statOf(build + name, info));
                QCOMPARE(modeOf(info) & 0444, mode_t(0444));
            }
            QSKIP(qPrintable(closed + QStringLiteral(" cannot be searched by other users: only "
                                                     "the modes of the installation's files "
                                                     "were checked.")));
        }
        if (const QString why = whyTwoUsersCannotShare(); !why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        // As root, the recipe: /srv/ovra stays root's 0755.
        const QString srv = path(QStringLiteral("srv/ovra/"));
        const QString data = srv + QStringLiteral("Data/");
        const QString lists = srv + QStringLiteral("EmailLists/");
        const QString graphics = srv + QStringLiteral("Graphics/");
        const QString backups = srv + QStringLiteral("Backup/");
        QVERIFY(QDir().mkpath(data) && giveTo(path(QStringLiteral("srv")), 0, 0, 0755) &&
                giveTo(srv, 0, 0, 0755));
        const mode_t folderMode = sticky ? 03770 : 02770;
        QStringList groupFolders{data, lists, graphics, backups};
        if (!made) {
            groupFolders.removeOne(command == RecipeCommand::EmailList ? lists
                                   : command == RecipeCommand::Picture ? graphics
                                                                       : backups);
        }
        for (const QString& folder : groupFolders) {
            QVERIFY(QDir().mkpath(folder) && giveTo(folder, 0, kSharedGroup, folderMode));
        }
        if (!made && command == RecipeCommand::BackUpRestore) {
            QVERIFY(QDir().mkpath(backups) && giveTo(backups, 0, 0, 0755));
        }
        for (const QString& name : {kTemplateDatabaseFile, kZipCodeDatabaseFile}) {
            test::copyFileOrThrow(build + name, data + name);
            QVERIFY(giveTo(data + name, 0, kSharedGroup, 0660));
        }
        // The pictures each user chooses from, theirs to read.
        const QString pictures = path(QStringLiteral("pictures/"));
        QVERIFY(QDir().mkpath(pictures) && giveTo(pictures, 0, 0, 0755));
        for (const QString& name : {QStringLiteral("alice.png"), QStringLiteral("bob.png")}) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            QVERIFY(picture.save(pictures + name) && giveTo(pictures + name, 0, 0, 0644));
        }

        // Each user's first start, on their own data folder, then the shared one.
        for (const User& user : {kAlice, kBob}) {
            QVERIFY(makeHome(user));
            QVERIFY(ranAsExpected(runAs(user, {QStringLiteral("first")}), {}));
            QVERIFY(QFile::exists(path(user.home + "/share/Ovra Small Business/Data/") +
                                  kCompanyDatabaseFile));
            QVERIFY(ranAsExpected(runAs(user, {QStringLiteral("change"), data}), {}));
        }
        QVERIFY(QFile::exists(data + kCompanyDatabaseFile));

        const auto names = [](const QString& first, const QString& second) {
            QStringList both{first, second};
            both.sort();
            return both;
        };
        switch (command) {
        case RecipeCommand::FirstStartAndChange:
            break;
        case RecipeCommand::Order: {
            const Run alices = runAs(kAlice, {QStringLiteral("order")});
            QVERIFY(ranAsExpected(alices, {}));
            const Run bobs = runAs(kBob, {QStringLiteral("order")});
            QVERIFY(ranAsExpected(bobs, {}));
            const Run alicesNext = runAs(kAlice, {QStringLiteral("order")});
            QVERIFY(ranAsExpected(alicesNext, {}));
            const QStringList alicesOrder = alices.valuesOf(QStringLiteral("order"));
            const QStringList bobsOrder = bobs.valuesOf(QStringLiteral("order"));
            QCOMPARE(alicesOrder.size(), 1);
            QCOMPARE(bobsOrder.size(), 1);
            QVERIFY(alicesOrder != bobsOrder);
            QVERIFY(bobs.valuesOf(QStringLiteral("orders")).contains(alicesOrder.front()));
            QVERIFY(alicesNext.valuesOf(QStringLiteral("orders")).contains(bobsOrder.front()));
            break;
        }
        case RecipeCommand::EmailList: {
            if (!made) {
                const Run refused =
                    runAs(kAlice, {QStringLiteral("emaillist"), QStringLiteral("Customers")});
                QVERIFY(ranAsExpected(refused, {QStringLiteral("Invalid Path or File Name")}));
                QCOMPARE(refused.messages.front().text,
                         QStringLiteral("No permission to make the folder.\n\n") + lists);
                break;
            }
            QVERIFY(ranAsExpected(
                runAs(kAlice, {QStringLiteral("emaillist"), QStringLiteral("Alice's")}), {}));
            const Run bobs = runAs(kBob, {QStringLiteral("emaillist"), QStringLiteral("Bob's")});
            QVERIFY(ranAsExpected(bobs, {}));
            QCOMPARE(bobs.valuesOf(QStringLiteral("lists")),
                     names(QStringLiteral("Alice's"), QStringLiteral("Bob's")));
            break;
        }
        case RecipeCommand::Picture: {
            if (!made) {
                const Run refused = runAs(
                    kAlice, {QStringLiteral("picture"), pictures, QStringLiteral("alice.png")});
                QVERIFY(ranAsExpected(refused, {QStringLiteral("Disk Error")}));
                QCOMPARE(refused.messages.front().text,
                         QStringLiteral("No permission to make the folder.\n\n") + graphics);
                break;
            }
            QVERIFY(ranAsExpected(
                runAs(kAlice, {QStringLiteral("picture"), pictures, QStringLiteral("alice.png")}),
                {}));
            const Run bobs =
                runAs(kBob, {QStringLiteral("picture"), pictures, QStringLiteral("bob.png")});
            QVERIFY(ranAsExpected(bobs, {}));
            QCOMPARE(bobs.valuesOf(QStringLiteral("pictures")),
                     names(QStringLiteral("alice.png"), QStringLiteral("bob.png")));
            break;
        }
        case RecipeCommand::BackUpRestore: {
            if (!made) {
                const Run refused = runAs(kAlice, {QStringLiteral("backup"), data, backups});
                QVERIFY(ranAsExpected(refused, {QStringLiteral("Back Up Incomplete")}));
                QVERIFY2(refused.messages.front().text.endsWith(
                             QStringLiteral("No permission to write in the folder.\n\n") + backups),
                         qPrintable(refused.messages.front().text));
                break;
            }
            QVERIFY(ranAsExpected(runAs(kAlice, {QStringLiteral("backup"), data, backups}),
                                  {QStringLiteral("Back Up Complete")}));
            QVERIFY(ranAsExpected(
                runAs(kBob, {QStringLiteral("restore"), data, backups}),
                {QStringLiteral("Replace Database?"), QStringLiteral("Restore Complete")}));
            break;
        }
        case RecipeCommand::Compaction: {
            Database::open(data + kCompanyDatabaseFile)
                ->exec(QStringLiteral("UPDATE CompactCount SET CompactCounter = 8"));
            QVERIFY(ranAsExpected(runAs(kAlice, {QStringLiteral("first")}), {}));
            struct stat compacted {};
            QVERIFY(statOf(data + kBackupFile, compacted));
            QCOMPARE(compacted.st_uid, kAlice.uid);
            QVERIFY(ranAsExpected(runAs(kBob, {QStringLiteral("first")}), {}));
            break;
        }
        }

        // What either user made is theirs and the group's, nobody else's; their own data folders
        // are theirs alone; no working folder is left.
        for (const QString& entry : everythingUnder(srv)) {
            struct stat info {};
            QVERIFY(statOf(entry, info));
            QVERIFY2((info.st_mode & S_IRWXO) == 0 || info.st_uid == 0, qPrintable(entry));
            if (info.st_uid == kAlice.uid || info.st_uid == kBob.uid) {
                QCOMPARE(info.st_gid, kSharedGroup);
                const mode_t expected = S_ISDIR(info.st_mode)                             ? 02770
                                        : entry.endsWith(QLatin1Char('/') + kCardKeyFile) ? 0640
                                                                                          : 0660;
                QVERIFY2(modeOf(info) == expected, qPrintable(entry));
            }
        }
        for (const QString& folder : groupFolders) {
            QCOMPARE(test::workingEntriesIn(folder), QStringList());
        }
        for (const User& user : {kAlice, kBob}) {
            for (const QString& entry : everythingUnder(path(user.home))) {
                struct stat info {};
                QVERIFY(statOf(entry, info));
                QVERIFY2((info.st_mode & (S_IRWXG | S_IRWXO)) == 0 || S_ISLNK(info.st_mode),
                         qPrintable(entry));
            }
        }
    }
};

OVRA_TEST(SharedFolderTest)
#include "SharedFolderTest.moc"
