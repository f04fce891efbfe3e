#include "shell/BackupRestore.h"

#include "FileHash.h"
#include "FolderReadings.h"
#include "HeldStatement.h"
#include "HostileDatabases.h"
#include "KeptFileTargets.h"
#include "RenameCalls.h"
#include "ShellProgram.h"
#include "TestRegistry.h"
#include "ThisComputer.h"
#include "UserSpaceFileSystem.h"
#include "WorkingFileNames.h"
#include "core/RecordLocks.h"
#include "customers/CustomerSave.h"
#include "orders/CardVault.h"
#include "orders/OrderStore.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/HoldingFolders.h"
#include "platform/Paths.h"
#include "platform/WorkingFiles.h"
#include "shell/CompanyFiles.h"
#include "shell/UserAdministration.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::fileHash;
using ovra::test::ShellProgram;

namespace {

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

// What a program killed at this moment leaves in the data folder, copied as it is to `copy`, where
// its working folder is named for a program that has ended.
void copyAsLeftByAKill(const QString& data, const QString& copy) {
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QDir::cleanPath(data),
                                                      QDir::cleanPath(copy)}),
             0);
    const auto workingFolderOf = [&](const ProgramIdentity& writer) {
        return QFileInfo(workingFileNameOf(copy + kCompanyDatabaseFile, writer, kRestoringSuffix))
            .path();
    };
    QVERIFY(QDir().rename(workingFolderOf(thisProgram()), workingFolderOf(test::endedProgram())));
}

// The result of a restore that kept the company as it was under the data folder's way back.
QString restoredText(const QString& dataPath) {
    return QStringLiteral("Database successfully restored.\n\nThe database as it was before the "
                          "restore is kept as %1.")
        .arg(QDir::toNativeSeparators(dataPath + kBeforeRestoreFile));
}

} // namespace

class BackupRestoreTest : public test::SignedInProgramTest {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(startSignedIn());
        QVERIFY(QDir().mkpath(backupFolder()));
    }
    void cleanup() { stopProgram(); }

    void backUpGivesACheckedCopy() {
        setCompanyName(state(), QStringLiteral("Backed Up Ltd"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
        QCOMPARE(messages().last().text, QStringLiteral("Database successfully backed up."));
        const QString copy = backupFolder() + kCompanyDatabaseFile;
        QCOMPARE(problemsWithDatabaseFile(copy), QString());
        QCOMPARE(Database::open(copy)->scalar(QStringLiteral("SELECT CompanyName FROM Company")),
                 QVariant(QStringLiteral("Backed Up Ltd")));
        QCOMPARE(test::workingEntriesIn(backupFolder()), QStringList());
        QVERIFY(state().companyDatabase);
        QCOMPARE(companyName(state()), QStringLiteral("Backed Up Ltd"));
    }

    // On a computer whose name is as long as the system allows, Back Up, Restore and compaction
    // name their working files within a file name's 255 bytes all the same, and leave none.
    void theLongestHostNameBacksUpRestoresAndCompacts() {
        const test::ThisComputerAs computer(
            {QString(64, QLatin1Char('h')), thisProgram().machineId, thisProgram().bootId});
        setCompanyName(state(), QStringLiteral("Backed Up Ltd"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
        setCompanyName(state(), QStringLiteral("Changed Since"));
        messages().answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Complete"));
        QCOMPARE(companyName(state()), QStringLiteral("Backed Up Ltd"));
        QCOMPARE(CompactCompanyDatabase(state()), CompactionOutcome::Compacted);
        QCOMPARE(problemsWithDatabaseFile(fixture_->dataPath() + kBackupFile), QString());
        QCOMPARE(test::workingEntriesIn(fixture_->dataPath()), QStringList());
        QCOMPARE(test::workingEntriesIn(backupFolder()), QStringList());
    }

    // The back-up's check before a restore reads the whole file: it runs beside the window, which
    // runs its timers under the busy pointer meanwhile, and the restore then goes on as before.
    void theBackUpIsCheckedBesideTheWindowBeforeARestore() {
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        messages().answer(true);
        const test::HeldCheckSeen check = test::runWithCheckHeld(
            "PRAGMA integrity_check", [this] { return state().isBusy(); },
            [&] {
                QCOMPARE(RestoreDatabase(state(), backupFolder()),
                         BackupOutcome::FinishedSignInAgain);
            });
        QVERIFY(check.isSeen);
        QVERIFY2(check.isOffWindowThread, "the back-up was checked on the window thread");
        QVERIFY(check.wasReleased);
        QVERIFY(check.wasBusy);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Complete"));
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
        QCOMPARE(messages().last().text, restoredText(fixture_->dataPath()));
        QVERIFY(state()
                    .company()
                    .columnNames(QStringLiteral("RecordLockHolder"))
                    .contains(QStringLiteral("PidNamespace")));
    }

    // The company as it was is kept as the way back, in place of an earlier one; where a folder
    // holds that name, or the file system cannot swap the earlier one with it, under a dated name
    // beside it, which the message names, and the earlier one stays whole. A back-up that another
    // tool left with a write-ahead log is restored in the company's own rollback journal, and
    // nothing of the log is left in the data folder.
    void aGoodRestoreReplacesTheDatabaseAndKeepsTheOldOne_data() {
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<bool>("namesSwap");
        QTest::addColumn<QString>("keptAs");
        QTest::addColumn<bool>("writeAheadLog");
        const QString dated = kBeforeRestoreFile + QStringLiteral(".2024-03-14 09.05.00");
        QTest::newRow("nothing in place") << QString() << true << kBeforeRestoreFile << false;
        QTest::newRow("an earlier way back")
            << QStringLiteral("file") << true << kBeforeRestoreFile << false;
        QTest::newRow("an earlier way back, names not swapped")
            << QStringLiteral("file") << false << dated << false;
        QTest::newRow("nothing in place, names not swapped")
            << QString() << false << kBeforeRestoreFile << false;
        QTest::newRow("a folder") << QStringLiteral("folder") << true << dated << false;
        QTest::newRow("a back-up left with a write-ahead log")
            << QString() << true << kBeforeRestoreFile << true;
    }
    void aGoodRestoreReplacesTheDatabaseAndKeepsTheOldOne() {
        QFETCH(QString, inPlace);
        QFETCH(bool, namesSwap);
        QFETCH(QString, keptAs);
        QFETCH(bool, writeAheadLog);
        const QString data = fixture_->dataPath();
        const QByteArray earlierWayBack = "the way back from an earlier restore";
        if (inPlace == QLatin1String("file")) {
            writeText(data + kBeforeRestoreFile, earlierWayBack);
        } else if (inPlace == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(data + kBeforeRestoreFile + QStringLiteral("/inside")));
        }
        std::optional<test::NoNameSwapping> noSwapping;
        if (!namesSwap) {
            noSwapping.emplace();
        }
        setCompanyName(state(), QStringLiteral("As Backed Up"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        if (writeAheadLog) {
            test::runSqlScript(backupFolder() + kCompanyDatabaseFile,
                               QStringLiteral("PRAGMA journal_mode = WAL"));
        }
        setCompanyName(state(), QStringLiteral("Changed Since"));

        program_->messages.answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Complete"));
        if (keptAs == kBeforeRestoreFile) {
            QCOMPARE(messages().last().text, restoredText(data));
        } else {
            QVERIFY(messages().last().text.endsWith(
                QStringLiteral("The database as it was before the restore is kept as %1.")
                    .arg(QDir::toNativeSeparators(data + keptAs))));
        }
        if (inPlace == QLatin1String("folder")) {
            QVERIFY(QFileInfo(data + kBeforeRestoreFile + QStringLiteral("/inside")).isDir());
        } else if (keptAs != kBeforeRestoreFile) {
            QVERIFY2(messages().last().text.contains(
                         QDir::toNativeSeparators(data + kBeforeRestoreFile) +
                         QStringLiteral(", the database as it was before an earlier restore, was "
                                        "left as it was")),
                     qPrintable(messages().last().text));
            QCOMPARE(fileHash(data + kBeforeRestoreFile),
                     QCryptographicHash::hash(earlierWayBack, QCryptographicHash::Sha256));
        }
        QCOMPARE(companyName(state()), QStringLiteral("As Backed Up"));
        QCOMPARE(Database::open(data + keptAs)
                     ->scalar(QStringLiteral("SELECT CompanyName FROM Company")),
                 QVariant(QStringLiteral("Changed Since")));
        QCOMPARE(test::workingEntriesIn(data), QStringList());
        QCOMPARE(verifySignIn(state().company(), QStringLiteral("Administrator"), {},
                              program_->clock.nowToSecond(), state().user),
                 SignInCheck::SignedIn);
        QCOMPARE(QDir(data).entryList({QStringLiteral("*-wal"), QStringLiteral("*-shm")},
                                      QDir::AllEntries | QDir::Hidden),
                 QStringList());
        for (const QString& file : {kCompanyDatabaseFile, keptAs}) {
            QCOMPARE(test::journalMarkOf(data + file), QByteArray("\x01\x01"));
        }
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

    // Another program holds the company past the wait: writing, it refuses the restore before
    // the way back is placed; reading, it refuses the restore's write of the company after the
    // way back is placed, whether the file system swaps the way back with the earlier one or it
    // is put beside it. The restore says the database is busy, once; the database and the way
    // back from an earlier restore are as they were, no new way back is left, and the user stays
    // signed in.
    void aRestoreRefusedAsBusyChangesNothing_data() {
        QTest::addColumn<bool>("reading");
        QTest::addColumn<bool>("namesSwap");
        QTest::newRow("another program writing") << false << true;
        QTest::newRow("another program reading, after the way back is placed") << true << true;
        QTest::newRow("the same where names cannot be swapped") << true << false;
    }
    void aRestoreRefusedAsBusyChangesNothing() {
        QFETCH(bool, reading);
        QFETCH(bool, namesSwap);
        const QString data = fixture_->dataPath();
        setCompanyName(state(), QStringLiteral("As Backed Up"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        setCompanyName(state(), QStringLiteral("Current"));
        writeText(data + kBeforeRestoreFile, "the earlier way back");
        const QByteArray wayBack = fileHash(data + kBeforeRestoreFile);
        const QByteArray company = fileHash(data + kCompanyDatabaseFile);
        auto other = Database::open(data + kCompanyDatabaseFile);
        std::optional<Transaction> holding(std::in_place, *other,
                                           reading ? Transaction::Kind::Deferred
                                                   : Transaction::Kind::Immediate);
        if (reading) {
            other->scalar(QStringLiteral("SELECT count(*) FROM Company"));
        }
        state().company().exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        std::optional<test::NoNameSwapping> noSwapping;
        if (!namesSwap) {
            noSwapping.emplace();
        }
        // Seen at a rename: the company as it was stands as a way back, swapped in or beside.
        bool placed = false;
        test::beforeEachRename = [&] {
            placed = placed || fileHash(data + kBeforeRestoreFile) != wayBack ||
                     !QDir(data).entryList({kBeforeRestoreFile + QStringLiteral(".2*")}).isEmpty();
        };

        program_->messages.clear();
        program_->messages.answer(true);
        const BackupOutcome outcome = RestoreDatabase(state(), backupFolder());
        test::beforeEachRename = nullptr;
        QCOMPARE(outcome, BackupOutcome::Finished);
        QCOMPARE(placed, reading);
        QCOMPARE(messages().titles(), QStringList({QStringLiteral("Replace Database?"),
                                                   QStringLiteral("Restore Incomplete")}));
        QCOMPARE(messages().last().text,
                 QStringLiteral("Database unsuccessfully restored.\n\n") + kDatabaseBusyText);
        holding.reset();
        QCOMPARE(fileHash(data + kCompanyDatabaseFile), company);
        QCOMPARE(companyName(state()), QStringLiteral("Current"));
        QCOMPARE(fileHash(data + kBeforeRestoreFile), wayBack);
        QCOMPARE(QDir(data).entryList({kBeforeRestoreFile + QStringLiteral("*")}),
                 QStringList{kBeforeRestoreFile});
        QCOMPARE(test::workingEntriesIn(data), QStringList());
        QCOMPARE(state().user.securityId, 1);
    }

    // A back-up made while records were being changed and added: its locks were taken on the
    // back-up's database, so none is anyone's once it is restored. They go, each with the row it
    // was adding (a placeholder, a header without lines), and the changed customer stays.
    void aRestoredBackUpHoldsNoLocks() {
        Database& db = state().company();
        const QDateTime now = program_->clock.nowToSecond();
        const qint64 placeholder = addCustomerPlaceholder(db, 1, now).placeholder.customerNumber;
        CardVault vault = CardVault::forDataFolder(fixture_->dataPath());
        NewOrderDefaults defaults;
        defaults.orderDate = now.date();
        const qint64 order = OrderStore(db, vault).openNewOrder(0, 1, defaults, 1, now).orderNumber;
        QVERIFY(insertRecordLock(db, 1, now, LockedRecord::Customer, 1));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        program_->messages.answer(true);
        ClearRecordLocks(state().company(), program_->messages);

        program_->messages.answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Complete"));
        Database& restored = state().company();
        const auto count = [&](const QString& sql, const QVariantList& values = {}) {
            return restored.scalar(sql, values).toInt();
        };
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RecordLock")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RecordLockHolder")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Customer WHERE CustomerNumber = ?"),
                       {placeholder}),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE OrderNumber = ?"),
                       {order}),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Customer WHERE CustomerNumber = 1")),
                 1);
        QVERIFY(takeRecordLock(state(), LockedRecord::Customer, 1));
    }

    // An Add Customer open while its lock is cleared and a back-up restored whose customer of the
    // same key is a real one: the save tests the typed number against every customer, asks for
    // another where it is taken, and takes a key of its own, leaving the restored customer as it
    // was.
    void aLostAddCustomerSavesNoTakenNumber_data() {
        QTest::addColumn<bool>("numberMayMove");
        QTest::newRow("number typed") << false;
        QTest::newRow("number proposed") << true;
    }
    void aLostAddCustomerSavesNoTakenNumber() {
        QFETCH(bool, numberMayMove);
        Database& db = state().company();
        const QDateTime now = program_->clock.nowToSecond();
        // The back-up holds a real customer under the key and number the add is given later.
        CustomerRecord real;
        real.firstName = QStringLiteral("Real");
        real.lastName = QStringLiteral("Customer");
        real.displayCustomerNumber = 7777;
        QCOMPARE(saveCustomer(db, CustomerEditMode::Copy, real, false, nullptr, now.date()),
                 CustomerSaveOutcome::Saved);
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        state().company().exec(QStringLiteral("DELETE FROM Customer WHERE CustomerNumber = ?"),
                               {real.customerNumber});

        Database& adding = state().company();
        const CustomerPlaceholder placeholder = addCustomerPlaceholder(adding, 1, now).placeholder;
        QCOMPARE(placeholder.customerNumber, real.customerNumber);
        program_->messages.answer(true);
        ClearRecordLocks(adding, program_->messages);
        program_->messages.answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Complete"));

        Database& restored = state().company();
        QCOMPARE(
            customerKeepingItsNumber(restored, CustomerEditMode::Add, placeholder.customerNumber),
            0);
        CustomerRecord added;
        added.customerNumber = placeholder.customerNumber;
        added.firstName = QStringLiteral("Added");
        added.lastName = QStringLiteral("Later");
        added.displayCustomerNumber = 7777;
        const CustomerSaveOutcome outcome = saveCustomer(restored, CustomerEditMode::Add, added,
                                                         numberMayMove, &placeholder, now.date());
        QCOMPARE(outcome,
                 numberMayMove ? CustomerSaveOutcome::Saved : CustomerSaveOutcome::NumberTaken);
        QCOMPARE(restored
                     .scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE "
                                            "DisplayCustomerNumber = 7777"))
                     .toInt(),
                 1);
        QCOMPARE(restored
                     .scalar(QStringLiteral("SELECT FirstName FROM Customer WHERE "
                                            "CustomerNumber = ?"),
                             {real.customerNumber})
                     .toString(),
                 QStringLiteral("Real"));
        if (numberMayMove) {
            QVERIFY(added.customerNumber != real.customerNumber);
            QVERIFY(added.displayCustomerNumber != 7777);
        }
    }

    // What killed programs leave while they restore or compact: the way back a restore was
    // writing (perhaps the only copy of the company as it was), the working copies inside working
    // files, and their journals, in their working folders or under the names earlier builds gave
    // them. The next start, or a restore, keeps the way back under a plain name and says so once;
    // every working file of a program that has ended goes, and a link under a way back's working
    // name goes as a link; one of a program that may still run stays.
    void whatKilledWritersLeftIsSweptAndTheWayBackKept_data() {
        QTest::addColumn<bool>("byRestore");
        QTest::addColumn<bool>("earlierBuild");
        QTest::newRow("the next start") << false << false;
        QTest::newRow("a restore") << true << false;
        QTest::newRow("the next start, earlier build's names") << false << true;
        QTest::newRow("a restore, earlier build's names") << true << true;
    }
    void whatKilledWritersLeftIsSweptAndTheWayBackKept() {
        QFETCH(bool, byRestore);
        QFETCH(bool, earlierBuild);
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        const QString data = fixture_->dataPath();
        const auto working = [&](const ProgramIdentity& writer, const QString& target,
                                 const char* suffix) {
            const QString name =
                earlierBuild ? test::earlierBuildsWorkingName(target, writer, QLatin1String(suffix))
                             : workingFileNameOf(target, writer, QLatin1String(suffix));
            test::makeFolderOf(name);
            return name;
        };
        const ProgramIdentity ended =
            earlierBuild ? test::endedProgramOfShortNames() : test::endedProgram();
        const QString wayBack = working(ended, data + kBeforeRestoreFile, ".restoring");
        QVERIFY(QFile::copy(data + kCompanyDatabaseFile, wayBack));
        const QByteArray wayBackContent = fileHash(wayBack);
        const QStringList nested = {
            working(ended, wayBack, ".partial"),
            working(ended, working(ended, data + kCompanyDatabaseFile, ".restoring"), ".partial"),
            working(ended, working(ended, data + kBackupFile, ".compacting"), ".partial")};
        for (const QString& file : nested) {
            writeText(file, "half a copy");
            for (const QString& engineFile : kEngineFileSuffixes) {
                writeText(file + engineFile, "the engine's file of it");
            }
        }
        const QString outside = fixture_->root() + QStringLiteral("outside.mdb");
        QVERIFY(QFile::copy(data + kCompanyDatabaseFile, outside));
        const QByteArray outsideContent = fileHash(outside);
        QVERIFY(QFile::link(
            outside, working(test::endedProgram(), data + kBeforeRestoreFile, ".restoring")));
        const QString running = working(test::programOnAnotherComputer(QStringLiteral("office-2")),
                                        data + kCompanyDatabaseFile, ".restoring");
        writeText(running, "another computer's restore");

        ShellProgram next;
        if (byRestore) {
            messages().clear();
            messages().answer(true);
            QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
            QCOMPARE(messages().last().title, QStringLiteral("Restore Complete"));
        } else {
            next.startOn(data);
        }
        test::ScriptedMessages& told = byRestore ? messages() : next.messages;
        QCOMPARE(told.titles().count(QStringLiteral("Restore Cut Short")), 1);
        const QStringList kept =
            QDir(data).entryList({kBeforeRestoreFile + QStringLiteral(".2*")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QVERIFY(!QFileInfo(data + kept.front()).isSymLink());
        QCOMPARE(fileHash(data + kept.front()), wayBackContent);
        QCOMPARE(fileHash(outside), outsideContent);
        for (const test::ScriptedMessages::Shown& shown : told.shown()) {
            if (shown.title == QLatin1String("Restore Cut Short")) {
                QVERIFY2(shown.text.contains(kept.front()), qPrintable(shown.text));
            }
        }
        const QString runningEntry = earlierBuild ? QFileInfo(running).fileName()
                                                  : QFileInfo(QFileInfo(running).path()).fileName();
        QCOMPARE(test::workingEntriesIn(data), QStringList{runningEntry});

        // Named once: the start after it finds nothing more to keep or tell.
        ShellProgram later;
        later.startOn(data);
        QVERIFY(!later.messages.showed(QStringLiteral("Restore Cut Short")));
        QVERIFY(QFile::exists(data + kept.front()));
    }

    // A folder under the working-folder name of a program that has ended, which the program did
    // not leave so (another user's, or this user's under another mode or with a file the program
    // never writes, such as the user's own files renamed there), is left whole by the next start:
    // nothing of it is removed or kept as a way back. This user's is named in one message. The
    // same in the folder Back Up offers in the data folder, which the start sweeps too.
    void aFolderNotAsTheProgramLeftItIsLeftWhole_data() {
        QTest::addColumn<bool>("offeredFolder");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("othersFolder");
        QTest::addColumn<bool>("named");
        const QStringList keptNames = {"Ovra.before-restore.restoring", "Ovra.mdb.partial"};
        const QStringList backUpsNames = {"Ovra.mdb.partial", "Ovra.mdb.partial-journal",
                                          "Ovra.cardkey.copying"};
        QTest::newRow("another user's, of kept names")
            << false << 0700 << keptNames << true << false;
        QTest::newRow("this user's, mode 0755") << false << 0755 << keptNames << false << true;
        QTest::newRow("this user's, with a file the program never writes")
            << false << 0700 << QStringList{"Ovra.before-restore.restoring", "Ovra.mdb.old"}
            << false << true;
        QTest::newRow("the user's own files renamed there")
            << false << 0775
            << QStringList{"Ovra.mdb.old", "Ovra.bak.june", "Ovra.mdb.notes",
                           "Ovra.before-restore.restoring"}
            << false << true;
        QTest::newRow("another user's killed back-up in the folder Back Up offers")
            << true << 0700 << backUpsNames << true << false;
        QTest::newRow("this user's, mode 0755, in the folder Back Up offers")
            << true << 0755 << backUpsNames << false << true;
        QTest::newRow("this user's, with a file the program never writes, in the folder Back Up "
                      "offers")
            << true << 0700 << QStringList{"Ovra.mdb.partial", "Ovra.mdb.old"} << false << true;
    }
    void aFolderNotAsTheProgramLeftItIsLeftWhole() {
        QFETCH(bool, offeredFolder);
        QFETCH(int, mode);
        QFETCH(QStringList, files);
        QFETCH(bool, othersFolder);
        QFETCH(bool, named);
        if (othersFolder && ::geteuid() != 0) {
            QSKIP("Only the superuser can give a folder to another user.");
        }
        const QString data = fixture_->dataPath();
        const QString folder =
            QFileInfo(
                workingFileNameOf((offeredFolder ? backupFolder() : data) + kCompanyDatabaseFile,
                                  test::endedProgram(), kPartialCopySuffix))
                .path();
        QVERIFY(QDir().mkpath(folder));
        for (const QString& file : files) {
            QVERIFY(QFile::copy(data + kCompanyDatabaseFile, folder + QLatin1Char('/') + file));
        }
        const QByteArray name = QFile::encodeName(folder);
        QVERIFY(::chmod(name.constData(), mode_t(mode)) == 0);
        if (othersFolder) {
            QVERIFY(::chown(name.constData(), 12345, gid_t(-1)) == 0);
        }
        const QByteArray before = test::folderHash(folder);

        ShellProgram next;
        next.startOn(data);
        QCOMPARE(next.messages.titles().count(QStringLiteral("Folders Not Made by Ovra")),
                 named ? 1 : 0);
        for (const test::ScriptedMessages::Shown& shown : next.messages.shown()) {
            if (shown.title == QLatin1String("Folders Not Made by Ovra")) {
                QVERIFY2(shown.text.contains(QDir::toNativeSeparators(folder)),
                         qPrintable(shown.text));
            }
        }
        QVERIFY(!next.messages.showed(QStringLiteral("Restore Cut Short")));
        QCOMPARE(test::folderHash(folder), before);
        struct stat info {};
        QVERIFY(::stat(name.constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(QDir(data).entryList({kBeforeRestoreFile + QStringLiteral("*")}), QStringList());
    }

    // A back-up killed during its copy leaves its working folder in the folder it was writing to,
    // holding a copy as large as the company and the card key's copy. In the folder Back Up offers
    // in the data folder it goes at the next start, or at the start a back-up into another folder
    // ends with, as the data folder's own working files go: once the program that wrote it has
    // ended. A program's that may still run (this one, or one on another computer) stays as it is.
    // Any other folder is left to the next back-up there, which sweeps it before it writes.
    void aKilledBackUpsCopyGoesAtTheNextStart_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("earlierBuild");
        QTest::addColumn<bool>("byBackUpElsewhere");
        QTest::addColumn<bool>("removed");
        QTest::newRow("its program ended, the next start") << "ended" << false << false << true;
        QTest::newRow("its program ended, a back-up into another folder")
            << "ended" << false << true << true;
        QTest::newRow("its program ended, an earlier build's names")
            << "ended" << true << false << true;
        QTest::newRow("this program, still running") << "this" << false << false << false;
        QTest::newRow("this program, a back-up into another folder")
            << "this" << false << true << false;
        QTest::newRow("a program on another computer")
            << "another computer" << false << false << false;
    }
    void aKilledBackUpsCopyGoesAtTheNextStart() {
        QFETCH(QString, writer);
        QFETCH(bool, earlierBuild);
        QFETCH(bool, byBackUpElsewhere);
        QFETCH(bool, removed);
        const ProgramIdentity identity =
            writer == QLatin1String("this") ? thisProgram()
            : writer == QLatin1String("ended")
                ? (earlierBuild ? test::endedProgramOfShortNames() : test::endedProgram())
                : test::programOnAnotherComputer(QStringLiteral("office-2"));
        const QString data = fixture_->dataPath();
        const QString stick = fixture_->root() + QStringLiteral("stick/");
        const auto leaveKilledBackUp = [&](const QString& folder) {
            const auto working = [&](const QString& target, const QString& suffix) {
                const QString name =
                    earlierBuild ? test::earlierBuildsWorkingName(folder + target, identity, suffix)
                                 : workingFileNameOf(folder + target, identity, suffix);
                test::makeFolderOf(name);
                return name;
            };
            const QString copy = working(kCompanyDatabaseFile, kPartialCopySuffix);
            QVERIFY(QFile::copy(data + kCompanyDatabaseFile, copy));
            writeText(copy + QStringLiteral("-journal"), "the engine's journal of the copy");
            writeText(working(kCardKeyFile, kCopyingSuffix), "half a key");
        };
        leaveKilledBackUp(backupFolder());
        leaveKilledBackUp(stick);
        const QStringList leftInOffered = test::workingEntriesIn(backupFolder());
        QCOMPARE(leftInOffered.size(), earlierBuild ? 3 : 1);
        const QByteArray offeredBefore = test::folderHash(backupFolder());
        const QStringList leftOnStick = test::workingEntriesIn(stick);

        ShellProgram next;
        if (byBackUpElsewhere) {
            messages().clear();
            QCOMPARE(BackUpDatabase(state(), stick), BackupOutcome::Finished);
            QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
            QCOMPARE(test::workingEntriesIn(stick), removed ? QStringList() : leftOnStick);
        } else {
            next.startOn(data);
            QCOMPARE(test::workingEntriesIn(stick), leftOnStick);
        }
        test::ScriptedMessages& told = byBackUpElsewhere ? messages() : next.messages;
        QVERIFY(!told.showed(QStringLiteral("Folders Not Made by Ovra")));
        if (removed) {
            QCOMPARE(test::workingEntriesIn(backupFolder()), QStringList());
        } else {
            QCOMPARE(test::workingEntriesIn(backupFolder()), leftInOffered);
            QCOMPARE(test::folderHash(backupFolder()), offeredBefore);
        }
        QVERIFY(!QFileInfo::exists(backupFolder() + kCompanyDatabaseFile));
    }

    // A link in place of the folder Back Up offers in the data folder (in a folder several users
    // share, another member may make one, leading to a folder of this user's elsewhere) is followed
    // by no sweep of the start: what a killed back-up left in the folder it leads to stays whole,
    // and a folder there that the program did not leave so is not named, also at the start a
    // back-up into that folder ends with (whose own sweep is of the folder the user chose). The
    // data folder is reached as the user placed it, through a link as well, and the folder itself
    // in it is swept.
    void theStartSweepsTheOfferedFolderNeverALinkInItsPlace_data() {
        QTest::addColumn<bool>("offeredIsALink");
        QTest::addColumn<bool>("dataThroughALink");
        QTest::addColumn<bool>("byBackUpThere"); // into the folder the link leads to
        QTest::addColumn<bool>("copyRemoved");
        QTest::addColumn<bool>("named");
        QTest::newRow("a link in its place, the next start")
            << true << false << false << false << false;
        QTest::newRow("a link in its place, the start a back-up where it leads ends with")
            << true << false << true << true << false;
        QTest::newRow("the folder itself, the data folder reached through a link")
            << false << true << false << true << true;
    }
    void theStartSweepsTheOfferedFolderNeverALinkInItsPlace() {
        QFETCH(bool, offeredIsALink);
        QFETCH(bool, dataThroughALink);
        QFETCH(bool, byBackUpThere);
        QFETCH(bool, copyRemoved);
        QFETCH(bool, named);
        const QString data = fixture_->dataPath();
        const QString offered = QDir::cleanPath(backupFolder());
        const QString elsewhere = fixture_->root() + QStringLiteral("elsewhere/");
        if (offeredIsALink) {
            QVERIFY(QDir().mkpath(elsewhere));
            QVERIFY(QDir().rmdir(offered));
            QVERIFY(QFile::link(QDir::cleanPath(elsewhere), offered));
        }
        const QString swept = offeredIsALink ? elsewhere : backupFolder();
        // A back-up killed during its copy, and a folder under another ended program's working
        // folder name that is not as the program leaves it.
        const QString copy = workingFileNameOf(swept + kCompanyDatabaseFile, test::endedProgram(),
                                               kPartialCopySuffix);
        QVERIFY(test::makeFolderOf(copy));
        QVERIFY(QFile::copy(data + kCompanyDatabaseFile, copy));
        const QString notAsLeft =
            QFileInfo(workingFileNameOf(swept + kCompanyDatabaseFile,
                                        test::endedProgramOfShortNames(), kPartialCopySuffix))
                .path();
        QVERIFY(QDir().mkpath(notAsLeft));
        QVERIFY(
            QFile::copy(data + kCompanyDatabaseFile,
                        notAsLeft + QLatin1Char('/') + kCompanyDatabaseFile + kPartialCopySuffix));
        QVERIFY(::chmod(QFile::encodeName(notAsLeft).constData(), 0755) == 0);
        const QByteArray notAsLeftBefore = test::folderHash(notAsLeft);
        QString startedOn = data;
        if (dataThroughALink) {
            startedOn = fixture_->root() + QStringLiteral("data-link/");
            QVERIFY(QFile::link(QDir::cleanPath(data), QDir::cleanPath(startedOn)));
        }

        ShellProgram next;
        if (byBackUpThere) {
            messages().clear();
            QCOMPARE(BackUpDatabase(state(), elsewhere), BackupOutcome::Finished);
            QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
        } else {
            next.startOn(startedOn);
        }
        QCOMPARE(QFileInfo::exists(copy), !copyRemoved);
        QCOMPARE(QFileInfo::exists(QFileInfo(copy).path()), !copyRemoved);
        test::ScriptedMessages& told = byBackUpThere ? messages() : next.messages;
        QCOMPARE(told.titles().count(QStringLiteral("Folders Not Made by Ovra")), named ? 1 : 0);
        for (const test::ScriptedMessages::Shown& shown : told.shown()) {
            if (shown.title == QLatin1String("Folders Not Made by Ovra")) {
                QVERIFY2(shown.text.contains(QFileInfo(notAsLeft).fileName()),
                         qPrintable(shown.text));
            }
        }
        QCOMPARE(test::folderHash(notAsLeft), notAsLeftBefore);
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(notAsLeft).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), 0755);
        QCOMPARE(QFileInfo(offered).isSymLink(), offeredIsALink);
    }

    // Back Up into the folder it offers reads that folder once, for what ended programs left: the
    // start it ends with takes what that reading found, as it does the data folder's.
    void aBackUpReadsTheOfferedFolderOnce() {
        const test::FolderReadings readings(backupFolder());
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
        QCOMPARE(readings.count(), 1);
    }

    // A program killed while it made a folder in a folder others may write in (here a shared data
    // folder, or a shared back-up folder) leaves its holding folder there, empty or holding the new
    // folder as far as it was made: the next start sweeps it from the data folder, and a back-up
    // from the folder it writes in, the new folder with it, without a word.
    void aKilledMakersHoldingFolderGoesAtTheNextSweep_data() {
        QTest::addColumn<QString>("killedAt"); // the step of ovra-test-folder-maker
        QTest::addColumn<bool>("byBackUp");
        for (const char* step : {"holding", "made", "renaming"}) {
            QTest::addRow("killed at %s, the next start", step)
                << QString::fromLatin1(step) << false;
            QTest::addRow("killed at %s, a back-up there", step)
                << QString::fromLatin1(step) << true;
        }
    }
    void aKilledMakersHoldingFolderGoesAtTheNextSweep() {
        QFETCH(QString, killedAt);
        QFETCH(bool, byBackUp);
        const QString data = fixture_->dataPath();
        const QString shared = byBackUp ? backupFolder() : data;
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 02770) == 0);
        QProcess maker;
        maker.start(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/ovra-test-folder-maker"),
                    {shared + QStringLiteral("new"), killedAt});
        QVERIFY(maker.waitForStarted());
        const qint64 makerProcess = maker.processId();
        QVERIFY(maker.waitForFinished());
        QVERIFY2(maker.exitStatus() == QProcess::CrashExit, maker.readAllStandardError());
        const QStringList left =
            QDir(shared).entryList({kHoldingFolderPrefix + QLatin1Char('*')},
                                   QDir::AllEntries | QDir::Hidden | QDir::System);
        QCOMPARE(left.size(), 1);
        const std::optional<ProgramIdentity> named =
            makerOfHoldingFolder(QFile::encodeName(left.front()));
        QVERIFY(named && named->processId == makerProcess);
        QCOMPARE(QDir(shared + left.front())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 killedAt == QLatin1String("holding") ? QStringList()
                                                      : QStringList{QStringLiteral("new")});

        if (byBackUp) {
            messages().clear();
            QCOMPARE(BackUpDatabase(state(), shared), BackupOutcome::Finished);
            QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
        } else {
            ShellProgram next;
            next.startOn(data);
            QVERIFY(!next.messages.showed(QStringLiteral("Folders Not Made by Ovra")));
        }
        QCOMPARE(test::workingEntriesIn(shared), QStringList());
        QVERIFY(!QFileInfo::exists(shared + QStringLiteral("new")));
    }

    // A restore killed after the company was written, until it has told where it put the way
    // back, leaves the next start to say where, once: also where it put the way back under a dated
    // name of its own (the file system cannot swap the earlier way back with it, or a folder holds
    // the plain name), and on a file system in user space that keeps no modes, whose working
    // folders show a mode other than the one the program gives them.
    void aRestoreCutShortIsNamedOnceOnAnyFileSystem_data() {
        QTest::addColumn<bool>("namesSwap");
        QTest::addColumn<bool>("folderInPlace");
        QTest::addColumn<bool>("userSpaceWithoutModes");
        QTest::newRow("names not swapped") << false << false << false;
        QTest::newRow("a folder under the way back's name") << true << true << false;
        QTest::newRow("exFAT through FUSE: no modes, names not swapped") << false << false << true;
    }
    void aRestoreCutShortIsNamedOnceOnAnyFileSystem() {
        QFETCH(bool, namesSwap);
        QFETCH(bool, folderInPlace);
        QFETCH(bool, userSpaceWithoutModes);
        const QString data = fixture_->dataPath();
        if (folderInPlace) {
            QVERIFY(QDir().mkpath(data + kBeforeRestoreFile + QStringLiteral("/inside")));
        } else {
            writeText(data + kBeforeRestoreFile, "the way back from an earlier restore");
        }
        std::optional<test::UserSpaceFileSystem> userSpace;
        if (userSpaceWithoutModes) {
            userSpace.emplace(fixture_->root(), false);
        }
        std::optional<test::NoNameSwapping> noSwapping;
        if (!namesSwap) {
            noSwapping.emplace();
        }
        setCompanyName(state(), QStringLiteral("As Backed Up"));
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        setCompanyName(state(), QStringLiteral("Changed Since"));

        const QString killed = fixture_->root() + QStringLiteral("killed/");
        messages().whenShown = [&](const test::ScriptedMessages::Shown& shown) {
            if (shown.title == QLatin1String("Restore Complete")) {
                copyAsLeftByAKill(data, killed);
            }
        };
        messages().answer(true);
        const BackupOutcome outcome = RestoreDatabase(state(), backupFolder());
        messages().whenShown = nullptr;
        QCOMPARE(outcome, BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().last().title, QStringLiteral("Restore Complete"));

        ShellProgram next;
        next.startOn(killed);
        QVERIFY(!next.messages.showed(QStringLiteral("Folders Not Made by Ovra")));
        QCOMPARE(next.messages.titles().count(QStringLiteral("Restore Cut Short")), 1);
        const QString dated = killed + kBeforeRestoreFile + QStringLiteral(".2024-03-14 09.05.00");
        for (const test::ScriptedMessages::Shown& shown : next.messages.shown()) {
            if (shown.title == QLatin1String("Restore Cut Short")) {
                QVERIFY2(shown.text.contains(QDir::toNativeSeparators(dated)),
                         qPrintable(shown.text));
            }
        }
        QCOMPARE(Database::open(dated)->scalar(QStringLiteral("SELECT CompanyName FROM Company")),
                 QVariant(QStringLiteral("Changed Since")));
        QCOMPARE(test::workingEntriesIn(killed), QStringList());

        ShellProgram later;
        later.startOn(killed);
        QVERIFY(!later.messages.showed(QStringLiteral("Restore Cut Short")));
        QVERIFY(QFile::exists(dated));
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
    QString backupFolder() const { return defaultBackupFolder(fixture_->dataPath()); }
};

OVRA_TEST(BackupRestoreTest)
#include "BackupRestoreTest.moc"
