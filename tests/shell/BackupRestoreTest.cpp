#include "shell/BackupRestore.h"

#include "HostileDatabases.h"
#include "KeptFileTargets.h"
#include "ShellProgram.h"
#include "TestRegistry.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/Paths.h"
#include "shell/CompanyFiles.h"
#include "shell/UserAdministration.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ShellProgram;

namespace {

QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QString companyName(AppState& state) {
    return state.company()
        .scalar(QStringLiteral("SELECT CompanyName FROM Company ORDER BY CompanyNumber LIMIT 1"))
        .toString();
}

void setCompanyName(AppState& state, const QString& name) {
    state.company().exec(QStringLiteral("UPDATE Company SET CompanyName = ?"), {name});
}

// The permission bits of owner, group and others (QFileInfo adds the user's own as well).
const QFileDevice::Permissions kEveryonesBits = {
    QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
    QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
    QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther};

} // namespace

class BackupRestoreTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        test::installCompany(*fixture_);
        QVERIFY(QDir().mkpath(backupFolder()));
        program_ = std::make_unique<ShellProgram>();
        QVERIFY(program_->startAs(fixture_->dataPath(), QStringLiteral("Administrator"), {}));
    }
    void cleanup() {
        program_.reset();
        fixture_.reset();
    }

    void backUpGivesACheckedCopy() {
        setCompanyName(state(), QStringLiteral("Backed Up Ltd"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
        QCOMPARE(messages().last().text, QStringLiteral("Database successfully backed up."));
        const QString copy = backupFolder() + kCompanyDatabaseFile;
        QCOMPARE(problemsWithDatabaseFile(copy), QString());
        QCOMPARE(Database::open(copy)->scalar(QStringLiteral("SELECT CompanyName FROM Company")),
                 QVariant(QStringLiteral("Backed Up Ltd")));
        QVERIFY(!QFile::exists(copy + QStringLiteral(".partial")));
        QVERIFY(state().companyDatabase);
        QCOMPARE(companyName(state()), QStringLiteral("Backed Up Ltd"));
    }

    // The folder offered first is made by the first back-up, open to its owner alone under any
    // umask, and so is the copy in it.
    void theFirstBackUpMakesTheOfferedFolder() {
        QVERIFY(QDir(backupFolder()).removeRecursively());
        const mode_t saved = ::umask(0);
        const BackupOutcome outcome = BackUpDatabase(state(), backupFolder());
        ::umask(saved);
        QCOMPARE(outcome, BackupOutcome::Finished);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
        const QString copy = backupFolder() + kCompanyDatabaseFile;
        QCOMPARE(problemsWithDatabaseFile(copy), QString());
        QCOMPARE(QFileInfo(backupFolder()).permissions() & kEveryonesBits,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(QFileInfo(copy).permissions() & kEveryonesBits,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void backUpToAFolderThatCannotBeWrittenLeavesTheLiveDatabase_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("folder under a plain file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void backUpToAFolderThatCannotBeWrittenLeavesTheLiveDatabase() {
        QFETCH(bool, readOnlyFolder);
        QString folder;
        if (readOnlyFolder) {
            if (::geteuid() == 0) {
                QSKIP("Permission bits do not stop the superuser from writing.");
            }
            folder = fixture_->root() + QStringLiteral("locked/");
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else {
            writeText(fixture_->root() + QStringLiteral("plain"), "not a folder");
            folder = fixture_->root() + QStringLiteral("plain/backup/");
        }
        const QString live = fixture_->dataPath() + kCompanyDatabaseFile;
        state().companyDatabase.reset();
        const QByteArray before = fileHash(live);
        OpenCompanyDatabase(state());

        QCOMPARE(BackUpDatabase(state(), folder), BackupOutcome::Finished);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Incomplete"));
        QVERIFY(messages().last().text.startsWith(
            QStringLiteral("Database unsuccessfully backed up.\n\n")));
        QVERIFY(messages().last().text.size() > 40);
        QVERIFY(state().companyDatabase);
        state().companyDatabase.reset();
        QCOMPARE(fileHash(live), before);
    }

    void theDataFolderIsNeverABackUpTarget_data() {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("as written") << QString();
        QTest::newRow("through a subfolder and back") << QStringLiteral("backup/..");
        QTest::newRow("doubled separators") << QStringLiteral("/./");
    }
    void theDataFolderIsNeverABackUpTarget() {
        QFETCH(QString, spelling);
        const QString folder = fixture_->dataPath() + spelling;
        QCOMPARE(BackUpDatabase(state(), folder), BackupOutcome::StayOpen);
        QCOMPARE(messages().last().title, QStringLiteral("Invalid Directory"));
        QCOMPARE(messages().last().text, QStringLiteral("Cannot back up to data directory."));
        QCOMPARE(RestoreDatabase(state(), folder), BackupOutcome::StayOpen);
        QCOMPARE(messages().last().text, QStringLiteral("Cannot restore from data directory."));
    }

    void aLinkToTheDataFolderIsTheDataFolder() {
        const QString link = fixture_->root() + QStringLiteral("link");
        QVERIFY(QFile::link(QDir::cleanPath(fixture_->dataPath()), link));
        QVERIFY(paths::isSameFolder(link, fixture_->dataPath()));
        QVERIFY(
            !paths::isSameFolder(fixture_->root() + QStringLiteral("data/"), fixture_->dataPath()));
    }

    // A back-up folder whose files lead to the program's own: the back-up would write through.
    void aBackUpNeverWritesThroughALinkToTheProgramsFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("database") << kCompanyDatabaseFile;
        QTest::newRow("card key") << kCardKeyFile;
    }
    void aBackUpNeverWritesThroughALinkToTheProgramsFiles() {
        QFETCH(QString, name);
        if (!QFile::exists(fixture_->dataPath() + name)) {
            writeText(fixture_->dataPath() + name, QByteArray(32, 'k'));
        }
        QVERIFY(QFile::link(fixture_->dataPath() + name, backupFolder() + name));
        const auto before = test::keptFilesNow(*fixture_);
        messages().clear();
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::StayOpen);
        QCOMPARE(messages().shown().size(), 1);
        QVERIFY(messages().last().text.endsWith(test::kKeptFileRefusalEnd));
        QCOMPARE(test::keptFilesNow(*fixture_), before);
        QVERIFY(QFileInfo(backupFolder() + name).isSymLink());
    }

    void anExistingBackUpIsReplacedOnlyWhenTheUserSaysYes() {
        const QString copy = backupFolder() + kCompanyDatabaseFile;
        writeText(copy, "an older back-up");
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::StayOpen);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Database?"));
        QCOMPARE(messages().last().text,
                 copy + QStringLiteral("\nThis file already exists.\n\nReplace existing file?"));
        QCOMPARE(fileHash(copy),
                 QCryptographicHash::hash("an older back-up", QCryptographicHash::Sha256));
        program_->messages.answer(true);
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(problemsWithDatabaseFile(copy), QString());
    }

    // A file is checked as the start-up would run on it, before anything is closed or replaced:
    // the user stays signed in to the database as it was, and nothing is written to the data
    // folder. A file made elsewhere is judged by its catalogue, naming what is foreign.
    void anUnusableFileIsNeverRestored_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("hostile"); // index into hostileDatabases(), or -1
        QTest::addColumn<QString>("reason");
        QTest::newRow("text file") << "" << -1 << "The file cannot be used as a database: ";
        QTest::newRow("no Security table")
            << "DROP TABLE Security" << -1
            << "The database lacks what the program reads: table Security.";
        QTest::newRow("no Payee table at version 6")
            << "DROP TABLE Payee" << -1
            << "The database lacks what the program reads: table Payee.";
        QTest::newRow("version nan") << "UPDATE ProgramVersion SET ProgramVersion = 'nan'" << -1
                                     << "The database holds no layout version.";
        for (int i = 0; i < int(test::hostileDatabases().size()); ++i) {
            const test::HostileDatabase& fixture = test::hostileDatabases()[i];
            QTest::newRow(qPrintable(fixture.name)) << "" << i << fixture.named;
        }
    }
    void anUnusableFileIsNeverRestored() {
        QFETCH(QString, damage);
        QFETCH(int, hostile);
        QFETCH(QString, reason);
        const QString file = backupFolder() + kCompanyDatabaseFile;
        if (hostile >= 0) {
            test::makeHostileDatabase(test::hostileDatabases()[hostile], file);
        } else if (damage.isEmpty()) {
            writeText(file, "this is only text\n");
        } else {
            QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
            Database::open(file)->exec(damage);
        }
        state().companyDatabase.reset();
        const QByteArray before = test::folderHash(fixture_->dataPath());
        OpenCompanyDatabase(state());

        program_->messages.answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Incomplete"));
        const QString told = messages().last().text;
        QVERIFY2(
            hostile >= 0
                ? told.contains(QStringLiteral(": ") + reason)
                : told.startsWith(QStringLiteral("Database unsuccessfully restored.\n\n") + reason),
            qPrintable(told));
        QCOMPARE(state().user.securityId, 1);
        state().companyDatabase.reset();
        QCOMPARE(test::folderHash(fixture_->dataPath()), before);
    }

    // The program's own files are restored, whatever the program left in them.
    void theProgramsOwnFilesAreRestored_data() {
        QTest::addColumn<test::OwnDatabase>("kind");
        for (const test::OwnDatabase kind : test::kOwnDatabases) {
            QTest::newRow(qPrintable(test::ownDatabaseName(kind))) << kind;
        }
    }
    void theProgramsOwnFilesAreRestored() {
        QFETCH(test::OwnDatabase, kind);
        test::makeOwnDatabase(kind, backupFolder() + kCompanyDatabaseFile);
        program_->messages.answer(true);
        if (kind == test::OwnDatabase::KilledUpgrade) {
            // Its claim names no PID namespace, so the user is asked whether it still runs.
            program_->messages.answer(true);
        }
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().last().text, QStringLiteral("Database successfully restored."));
        QVERIFY(state()
                    .company()
                    .columnNames(QStringLiteral("RecordLockHolder"))
                    .contains(QStringLiteral("PidNamespace")));
    }

    void aGoodRestoreReplacesTheDatabaseAndKeepsTheOldOne() {
        setCompanyName(state(), QStringLiteral("As Backed Up"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        setCompanyName(state(), QStringLiteral("Changed Since"));

        program_->messages.answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Complete"));
        QCOMPARE(messages().last().text, QStringLiteral("Database successfully restored."));
        QCOMPARE(companyName(state()), QStringLiteral("As Backed Up"));
        QCOMPARE(Database::open(fixture_->dataPath() + kBeforeRestoreFile)
                     ->scalar(QStringLiteral("SELECT CompanyName FROM Company")),
                 QVariant(QStringLiteral("Changed Since")));
        QCOMPARE(verifySignIn(state().company(), QStringLiteral("Administrator"), {},
                              program_->clock.nowToSecond(), state().user),
                 SignInCheck::SignedIn);
    }

    // The same user in a second copy of the program: the restore writes into the live file, so
    // the second program reads the restored rows and its next write lands in the database.
    void anotherOpenProgramWorksOnTheRestoredDatabase() {
        setCompanyName(state(), QStringLiteral("As Backed Up"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        ShellProgram second;
        QVERIFY(second.startAs(fixture_->dataPath(), QStringLiteral("Administrator"), {}));
        setCompanyName(second.state, QStringLiteral("Changed Since"));

        program_->messages.answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Complete"));
        QCOMPARE(companyName(second.state), QStringLiteral("As Backed Up"));
        setCompanyName(second.state, QStringLiteral("Written After"));
        QCOMPARE(companyName(state()), QStringLiteral("Written After"));
    }

    // Another program writing holds the lock: the restore waits, then says the database is busy,
    // and the database is as it was.
    void aRestoreWhileAnotherProgramWritesChangesNothing() {
        setCompanyName(state(), QStringLiteral("As Backed Up"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        setCompanyName(state(), QStringLiteral("Current"));
        auto writer = Database::open(fixture_->dataPath() + kCompanyDatabaseFile);
        std::optional<Transaction> writing(std::in_place, *writer, Transaction::Kind::Immediate);
        state().company().exec(QStringLiteral("PRAGMA busy_timeout = 0"));

        program_->messages.answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Incomplete"));
        QCOMPARE(messages().last().text,
                 QStringLiteral("Database unsuccessfully restored.\n\n") + kDatabaseBusyText);
        writing.reset();
        QCOMPARE(companyName(state()), QStringLiteral("Current"));
    }

    void restoreAsksFirstAndNeedsTheFile() {
        const QString empty = fixture_->root() + QStringLiteral("empty/");
        QVERIFY(QDir().mkpath(empty));
        QCOMPARE(RestoreDatabase(state(), empty), BackupOutcome::StayOpen);
        QCOMPARE(messages().last().title, QStringLiteral("Database Not Found"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::StayOpen);
        QCOMPARE(messages().last().title, QStringLiteral("Replace Database?"));
        QCOMPARE(messages().last().text,
                 QStringLiteral("Are you sure you want to replace your Database?"));
    }

    void backUpAndRestoreWaitForTheOtherUsers() {
        saveUser(state().company(), 2,
                 {QStringLiteral("Bob"), QStringLiteral("bob"), QStringLiteral("Secret1")}, true);
        ShellProgram second;
        QVERIFY(
            second.startAs(fixture_->dataPath(), QStringLiteral("BOB"), QStringLiteral("Secret1")));
        QCOMPARE(second.state.user.securityId, 2);

        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::StayOpen);
        QCOMPARE(messages().last().title, QStringLiteral("Other Users Running Ovra"));
        QVERIFY(!QFile::exists(backupFolder() + kCompanyDatabaseFile));
        writeText(backupFolder() + kCompanyDatabaseFile, "anything");
        program_->messages.answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::StayOpen);
        QCOMPARE(messages().last().title, QStringLiteral("Other Users Running Ovra"));

        stampSignOut(second.state.company(), 2, second.clock.nowToSecond());
        QFile::remove(backupFolder() + kCompanyDatabaseFile);
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
    }

private:
    AppState& state() { return program_->state; }
    test::ScriptedMessages& messages() { return program_->messages; }
    QString backupFolder() const { return defaultBackupFolder(fixture_->dataPath()); }

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellProgram> program_;
};

OVRA_TEST(BackupRestoreTest)
#include "BackupRestoreTest.moc"
