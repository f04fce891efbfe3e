/*
 * Tests the company-file operations: compacting the company database with its two backup
 * generations, copying data files, the wording of disk errors, clearing report tables per
 * connection, and retrying put-off work. Each test builds a Setup that installs the company and
 * zip-code databases in a fixture data folder and points an AppState at it, with scripted messages
 * and a fixed clock. It then runs one operation and checks the files on disk and the messages
 * shown. Helpers in the anonymous namespace read counts and file contents, fill work tables, and
 * lower the file-size limit to act as a nearly full disk.
 */
#include "shell/CompanyFiles.h"

#include "ActingAs.h"
#include "DataFolderFixture.h"
#include "FolderReadings.h"
#include "ScriptedMessages.h"
#include "TestRegistry.h"
#include "WorkingFileNames.h"
#include "core/DiskErrors.h"
#include "platform/CommandSweeps.h"
#include "schema/DataModel.h"
#include "shell/EndedProgramsFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ovra;

namespace {

// Opens a new connection on each call, so the count reflects what is in the file at that moment,
// whichever file `path` names.
int customerCount(const QString& path) {
    return Database::open(path)->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt();
}

// Reads the whole file so tests can compare it byte for byte before and after an operation.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A work-table row with key 1 (and line 1) and the empty text in every other field.
void insertBlankRow(Database& db, const QString& table) {
    FieldValues fields;
    // The field list comes from the schema, so the row fits whatever columns the table has.
    for (const auto& field : schema::companyTable(table).fields) {
        const bool isText =
            field.type == schema::FieldType::Text || field.type == schema::FieldType::Memo;
        fields.emplace_back(field.name, isText ? QVariant(QStringLiteral("")) : QVariant(1));
    }
    db.insert(table, fields);
}

// Lets the process write files of at most `bytes` bytes, like a disk that is about to be full.
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the saved hard limit lets the destructor put it back.
    // SIGXFSZ is ignored first, because a write past the limit would otherwise kill the process;
    // ignored, the write fails with EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit before the signal handler, so no write past the old limit can raise an
    // unignored SIGXFSZ.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // The limits in force before construction, restored on destruction.
    rlimit saved_{};
    // The handler that std::signal returned, put back on destruction.
    void (*previousHandler_)(int) = nullptr;
};

} // namespace

class CompanyFilesTest : public QObject {
    Q_OBJECT

    struct Setup {
        test::DataFolderFixture folder;
        test::ScriptedMessages messages;
        // A fixed time, so anything the code stamps with the clock is the same on every run.
        FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
        // Declared after messages and clock because it is built from them, and members initialise
        // in declaration order.
        AppState state{messages, clock};
        Setup() {
            folder.installCompanyDatabase();
            folder.installZipCodes();
            // Set after the installs, so the state points at a folder that already holds both
            // databases.
            state.paths.dataPath = folder.dataPath();
        }
        // Plain concatenation, relying on dataPath() ending with a separator.
        QString file(const QString& name) const { return folder.dataPath() + name; }
    };

private slots:
    // Without an "Ovra.bak" to move on, an "Ovra.bak2" stays as it is.
    void compactionRotatesTwoGenerations() {
        Setup setup;
        const int customers = customerCount(setup.file(kCompanyDatabaseFile));
        // A marker older backup. If the first compaction rotated it away, its content would
        // change.
        QFile older(setup.file(kOlderBackupFile));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("a copy from before");
        older.close();
        QCOMPARE(CompactCompanyDatabase(setup.state), CompactionOutcome::Compacted);
        QVERIFY(QFile::exists(setup.file(kBackupFile)));
        QCOMPARE(contentOf(setup.file(kOlderBackupFile)), QByteArray("a copy from before"));
        // The backup holds the database as it was before this compaction, so its customer count
        // equals the one read before.
        QCOMPARE(customerCount(setup.file(kBackupFile)), customers);

        Database::open(setup.file(kCompanyDatabaseFile))
            ->exec(QStringLiteral("DELETE FROM Customer WHERE CustomerNumber = "
                                  "(SELECT max(CustomerNumber) FROM Customer)"));
        // Ovra.bak now exists, so it moves on to Ovra.bak2 and replaces the marker. With N
        // customers at first: bak2 holds N, bak holds N-1, and the live file holds N-1.
        QCOMPARE(CompactCompanyDatabase(setup.state), CompactionOutcome::Compacted);
        QCOMPARE(customerCount(setup.file(kOlderBackupFile)), customers);
        QCOMPARE(customerCount(setup.file(kBackupFile)), customers - 1);
        QCOMPARE(customerCount(setup.file(kCompanyDatabaseFile)), customers - 1);
        // Successful compactions show no message.
        QVERIFY(setup.messages.shown().isEmpty());
    }

    // Within a command that has swept the data folder (the start), a compaction reads the folder
    // no more, though it runs on a thread of its own: a folder several users share may hold many
    // names. Outside one, each working file reads it for what ended programs left.
    void aCompactionReadsNoFolderItsCommandSwept_data() {
        QTest::addColumn<bool>("swept");
        QTest::addColumn<int>("readings");
        // With the folder swept, the compaction reads it zero times. Without a sweep, it reads it
        // twice, once per working file.
        QTest::newRow("swept by the command") << true << 0;
        QTest::newRow("swept by no command") << false << 2;
    }
    void aCompactionReadsNoFolderItsCommandSwept() {
        QFETCH(bool, swept);
        Setup setup;
        // Optional so the command exists only in the swept row. Its lifetime covers the compaction
        // below.
        std::optional<CommandSweeps> command;
        if (swept) {
            command.emplace();
            command->sweep({{setup.folder.dataPath(), dataFolderWrittenFiles()}});
        }
        // Built after the sweep, so only the compaction's reads of the folder are counted.
        const test::FolderReadings readings(setup.folder.dataPath());
        QCOMPARE(CompactCompanyDatabase(setup.state), CompactionOutcome::Compacted);
        QTEST(readings.count(), "readings");
    }

    void failedCompactionChangesNothing() {
        Setup setup;
        QCOMPARE(CompactCompanyDatabase(setup.state), CompactionOutcome::Compacted);
        const QByteArray live = contentOf(setup.file(kCompanyDatabaseFile));
        const QByteArray backup = contentOf(setup.file(kBackupFile));
        {
            // Scoped so the limit is lifted before the files are read back. The compaction must
            // write more than 4096 bytes, so it fails partway.
            FileSizeLimit nearlyFull(4096);
            QCOMPARE(CompactCompanyDatabase(setup.state), CompactionOutcome::Failed);
        }
        QCOMPARE(contentOf(setup.file(kCompanyDatabaseFile)), live);
        QCOMPARE(contentOf(setup.file(kBackupFile)), backup);
        QVERIFY(!QFile::exists(setup.file(kOlderBackupFile)));
        // Exactly one message, and it says the database is unchanged.
        QCOMPARE(setup.messages.shown().size(), 1);
        QVERIFY(setup.messages.shown()[0].text.contains(QLatin1String("unchanged")));
    }

    // A data folder this user may not write in refuses the working folder of the compacted copy:
    // the reason is worded as the older copy's would be, naming the file, not in the system's
    // bare words.
    void aRefusedWorkingFolderIsNamedWithTheFile() {
        Setup setup;
        const QByteArray data = QFile::encodeName(setup.folder.dataPath());
        // Removes write permission on the data folder for everyone, so the compaction cannot
        // create its working file there.
        QVERIFY(::chmod(data.constData(), 0555) == 0);
        std::optional<test::ActingAs> ordinaryUser;
        // Mode bits do not stop the superuser, so a root run opens the path for search and acts as
        // an ordinary user during the compaction.
        if (::geteuid() == 0) {
            QVERIFY(test::openToOtherUsersSearch(setup.folder.dataPath()));
            ordinaryUser.emplace();
            QVERIFY(ordinaryUser->isActing());
        }
        const CompactionOutcome outcome = CompactCompanyDatabase(setup.state);
        // Drops the ordinary user before restoring the mode, so the chmod runs under the test's
        // own identity.
        ordinaryUser.reset();
        QVERIFY(::chmod(data.constData(), 0755) == 0);
        // Checked only after the folder is writable again, because a failing QCOMPARE returns at
        // once and would leave it read-only.
        QCOMPARE(outcome, CompactionOutcome::Failed);
        QCOMPARE(setup.messages.titles(), QStringList{QStringLiteral("Compact Database")});
        // The text names the backup path in native separators after the reason.
        QCOMPARE(setup.messages.last().text,
                 QStringLiteral("The database could not be compacted; it is unchanged.\n\nNo "
                                "permission to write the file.\n\n") +
                     QDir::toNativeSeparators(setup.file(kBackupFile)));
    }

    void aRotationThatCannotHappenLeavesTheDatabaseUncompacted_data() {
        QTest::addColumn<QString>("folderInTheWay");
        // A directory stands at one of the two rotation names, so moving a file onto that name
        // cannot succeed.
        QTest::newRow("Ovra.bak") << kBackupFile;
        QTest::newRow("Ovra.bak2") << kOlderBackupFile;
    }
    void aRotationThatCannotHappenLeavesTheDatabaseUncompacted() {
        QFETCH(QString, folderInTheWay);
        Setup setup;
        // Makes sure Ovra.bak exists, so both rows reach a rotation.
        QCOMPARE(CompactCompanyDatabase(setup.state), CompactionOutcome::Compacted);
        // Free pages that a compaction would give back.
        Database::open(setup.file(kCompanyDatabaseFile))
            ->exec(QStringLiteral("DELETE FROM OrderDetail"));
        // The file is removed first so that mkpath can create a directory under the same name.
        QFile::remove(setup.file(folderInTheWay));
        QVERIFY(QDir().mkpath(setup.file(folderInTheWay)));
        const QByteArray live = contentOf(setup.file(kCompanyDatabaseFile));
        // The listing before the attempt shows that no working file is left behind afterwards.
        const QStringList before = QDir(setup.folder.dataPath()).entryList(QDir::AllEntries);

        QCOMPARE(CompactCompanyDatabase(setup.state), CompactionOutcome::Failed);
        QCOMPARE(contentOf(setup.file(kCompanyDatabaseFile)), live);
        QCOMPARE(QDir(setup.folder.dataPath()).entryList(QDir::AllEntries), before);
        QCOMPARE(setup.messages.shown().size(), 1);
        QVERIFY(setup.messages.last().text.startsWith(
            QLatin1String("The database could not be compacted; it is unchanged.")));
        // The message names the blocking path followed by " is not a file".
        QVERIFY(setup.messages.last().text.contains(setup.file(folderInTheWay) +
                                                    QLatin1String(" is not a file")));
    }

    void copyDataFileReportsDiskErrors() {
        Setup setup;
        const QString source = setup.file(kZipCodeDatabaseFile);
        // The target's folder "missing/" does not exist. That is ENOENT on the target side, worded
        // as "Path doesn't exist." followed by the target path as given.
        QVERIFY(!CopyDataFile(setup.messages, source,
                              setup.folder.root() + QStringLiteral("missing/ZipCodes.mdb")));
        QCOMPARE(setup.messages.shown().size(), 1);
        QCOMPARE(setup.messages.shown()[0].title, kDiskErrorTitle);
        QCOMPARE(setup.messages.shown()[0].text, QStringLiteral("Path doesn't exist.\n\n") +
                                                     setup.folder.root() +
                                                     QStringLiteral("missing/ZipCodes.mdb"));

        const QString target = setup.folder.root() + QStringLiteral("copy.mdb");
        // A copy into an existing folder succeeds with identical bytes, and the copy is not
        // readable by other users.
        QVERIFY(CopyDataFile(setup.messages, source, target));
        QCOMPARE(contentOf(target), contentOf(source));
        QVERIFY(!(QFile::permissions(target) & QFileDevice::ReadOther));
    }

    // Two starts at the same moment both copy the template: the first copy stands, the second is
    // dropped without a message, and neither replaces a database the other may have opened.
    void aCopyNeverReplacesATargetThatAppeared() {
        Setup setup;
        const QString target = setup.folder.root() + QStringLiteral("made-first.mdb");
        QFile first(target);
        QVERIFY(first.open(QIODevice::WriteOnly));
        first.write("made by the other program");
        first.close();
        // The target already exists, so the copy returns false, shows no message, and leaves the
        // existing file's bytes untouched.
        QVERIFY(!CopyDataFile(setup.messages, setup.file(kZipCodeDatabaseFile), target));
        QVERIFY(setup.messages.shown().isEmpty());
        QCOMPARE(contentOf(target), QByteArray("made by the other program"));
        // No working file of the abandoned copy stays in the folder.
        QCOMPARE(test::workingEntriesIn(setup.folder.root()), QStringList());
    }

    void diskErrorTexts_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("onSource");
        QTest::addColumn<QString>("text");
        // Only ENOENT and EACCES are worded differently for the source side. The other errors are
        // checked on the target side only.
        QTest::newRow("path") << ENOENT << false << "Path doesn't exist.";
        QTest::newRow("source missing") << ENOENT << true << "Unrecoverable Error - File not found";
        QTest::newRow("full") << ENOSPC << false << "Disk is Full.";
        QTest::newRow("no permission") << EACCES << false << "No permission to write the file.";
        QTest::newRow("unreadable")
            << EACCES << true << "The file cannot be read: permission denied.";
        QTest::newRow("read-only fs") << EROFS << false << "Disk write-protected.";
        QTest::newRow("io") << EIO << false << "Internal disk error.";
        QTest::newRow("name") << ENAMETOOLONG << false << "Filename is illegal.";
        QTest::newRow("device") << ENXIO << false << "Device appears unavailable.";
        QTest::newRow("busy") << EBUSY << false << "File already open.";
    }
    void diskErrorTexts() {
        QFETCH(int, error);
        QFETCH(bool, onSource);
        QFETCH(QString, text);
        QCOMPARE(diskErrorMessage(error, onSource ? CopySide::Source : CopySide::Target), text);
    }

    void reportTablesAreClearedPerConnection() {
        Setup setup;
        OpenCompanyDatabase(setup.state);
        Database& mine = setup.state.company();
        // A second connection to the same company file. Its work tables belong to it alone, so it
        // creates its own.
        auto other = setup.folder.openCompany();
        schema::createConnectionWorkTables(*other);
        // Puts one row in each of the three report tables on both connections.
        for (Database* db : {&mine, other.get()}) {
            insertBlankRow(*db, QStringLiteral("CRSales"));
            insertBlankRow(*db, QStringLiteral("CRSalesDetail"));
            insertBlankRow(*db, QStringLiteral("CRAccountTran"));
        }
        // The clear empties CRSalesDetail on this connection only. CRAccountTran on this
        // connection keeps its row, and so does the other connection's CRSalesDetail.
        ClearReportTables(mine);
        QCOMPARE(mine.scalar(QStringLiteral("SELECT count(*) FROM CRSalesDetail")).toInt(), 0);
        QCOMPARE(mine.scalar(QStringLiteral("SELECT count(*) FROM CRAccountTran")).toInt(), 1);
        QCOMPARE(other->scalar(QStringLiteral("SELECT count(*) FROM CRSalesDetail")).toInt(), 1);
    }

    // What the company's connection keeps put off is tried again only while that connection is
    // open: every way it closes ends the tries, and the connection a Back Up or a Restore opens
    // next on the file takes the work and the tries on.
    void putOffWorkIsTriedOnlyWhileTheCompanyIsOpen_data() {
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("the program's end") << "end";
        QTest::newRow("a close with no closing writes (compaction, Change Data Drive)")
            << "dropped";
        QTest::newRow("a Back Up") << "back up";
    }
    void putOffWorkIsTriedOnlyWhileTheCompanyIsOpen() {
        QFETCH(QString, closedBy);
        Setup setup;
        OpenCompanyDatabase(setup.state);
        // A reference into the state, so the same retry object can be watched across every close
        // and reopen.
        const PutOffWorkRetry& retry = setup.state.companyWorkRetry;
        QVERIFY(!retry.isRunning());
        auto other = setup.folder.openCompany();
        // The other connection takes the write lock. The delete below therefore cannot run, is put
        // off, and starts the retry.
        other->exec(QStringLiteral("BEGIN IMMEDIATE"));
        setup.state.company().runOrDeferWhenBusy(
            [](Database& db) { db.exec(QStringLiteral("DELETE FROM RecordLock")); });
        QVERIFY(retry.isRunning());

        if (closedBy == QLatin1String("end")) {
            // Releases the lock before the program's end, so the closing writes can go ahead.
            other->exec(QStringLiteral("ROLLBACK"));
            CloseCompany(setup.state);
        } else if (closedBy == QLatin1String("dropped")) {
            setup.state.closeCompanyDatabase();
        } else {
            // Closing to reopen stops the retries. Reopening takes the put-off work on and starts
            // them again, and the second close stops them for good.
            CloseCompanyToReopen(setup.state);
            QVERIFY(!retry.isRunning());
            OpenCompanyDatabase(setup.state);
            QVERIFY(setup.state.company().keepsDeferredWork());
            QVERIFY(retry.isRunning());
            CloseCompanyToReopen(setup.state);
        }
        // Whichever way it closed, the company is gone and no retry runs.
        QVERIFY(!setup.state.companyDatabase);
        QVERIFY(!retry.isRunning());
    }
};

OVRA_TEST(CompanyFilesTest)
#include "CompanyFilesTest.moc"
