/*
 * Runs the program's start-up end to end on throwaway data folders. Each test fills a
 * DataFolderFixture with a template, a company database or a deliberately altered file, starts a
 * ShellTestProgram on it with scripted answers to its messages, and then checks what the user was
 * told, what state the start left and what bytes the folder holds. Many tests hash the file or the
 * whole folder before the start and compare after the program is gone, so a refused start must
 * leave every byte as it was. Tests that start twice close the first program's scope first, so the
 * second start sees what the first wrote as it ended.
 */
#include "shell/StartUp.h"

#include "DataFolderFixture.h"
#include "FailingDataWrites.h"
#include "FileHash.h"
#include "HelperProcesses.h"
#include "HostileDatabases.h"
#include "OldDatabaseFixtures.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "WorkingFileNames.h"
#include "WriteOutWatch.h"
#include "core/RecordLocks.h"
#include "core/SettingsRecord.h"
#include "core/SignIn.h"
#include "customers/CustomerNumbering.h"
#include "orders/CardVault.h"
#include "orders/OrderStore.h"
#include "platform/DatabaseCopy.h"
#include "platform/Paths.h"
#include "platform/StoredValues.h"
#include "platform/WallClock.h"
#include "schema/DataModel.h"
#include "schema/SchemaCheck.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

using namespace ovra;
using namespace ovra::test;

namespace {

// The query is expected to select one stored date; it goes through the same stored-value
// conversion the program uses, so comparisons see the program's own reading of the cell.
QDateTime storedAt(Database& db, const QString& sql) {
    return dateTimeFromStored(db.scalar(sql));
}

// Overwrites the cell pointers of an index's page (the customers by last name): the table still
// reads, the index is damaged.
void damageAnIndex(const QString& path) {
    // Both numbers come from the file itself, so the byte offset follows whatever page size and
    // layout the installed database has.
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        // The handle lives only in this block, so it is closed before the file is opened raw and
        // overwritten.
        auto db = Database::open(path);
        // rootpage is the index's first page, counted from 1, which is why the seeks subtract one:
        // page 5 with 4096-byte pages starts at byte 16384.
        page = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Customer_LastName'")
                   .toLongLong();
        pageSize = db->scalar("PRAGMA page_size").toLongLong();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The check of the page's first byte comes before any write, so a layout the test does not
    // expect stops it without changing the file.
    QVERIFY(file.seek((page - 1) * pageSize));
    QCOMPARE(file.read(1), QByteArray::fromHex("0a")); // a leaf page of an index
    // Eight bytes pass the leaf page's header, so the write lands on the cell pointer array that
    // follows it.
    QVERIFY(file.seek((page - 1) * pageSize + 8));
    // The write is not checked; the file is closed when it goes out of scope at the end of the
    // function.
    file.write(QByteArray::fromHex("0ff00ff00ff00ff0"));
}

// The first order by number is read before and after a start, to see whether the start moved the
// order dates.
const QString kFirstOrderDate =
    QStringLiteral("SELECT OrderDate FROM OrderHeader ORDER BY OrderNumber LIMIT 1");

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    // A folder with only the template and the zip codes: the first start makes the company
    // database, moves the sample orders so the first falls in July 2024, stamps the sign-in and
    // shows the company selector. Exiting stamps the sign-out, and a second start must not move
    // the dates again.
    void firstStartMakesTheDatabaseAndShowsTheHomeScreen() {
        DataFolderFixture fixture;
        fixture.installTemplate();
        fixture.installZipCodes();
        {
            // The program lives only in this block, so its exit finishes before the test opens the
            // file itself.
            ShellTestProgram program(fixture);
            QVERIFY(program.start());
            QVERIFY(QFile::exists(fixture.dataPath() + "Ovra.mdb"));
            const QDate moved = storedAt(program.company(), kFirstOrderDate).date();
            QCOMPARE(moved.month(), 7);
            QCOMPARE(moved.year(), 2024);
            // The administrator's LogIn holds a real date rather than the no-date marker, so the
            // start recorded the sign-in.
            QVERIFY(!isNoDateMarker(storedAt(
                program.company(), "SELECT LogIn FROM Security WHERE SecurityIDNumber = 1")));
            QVERIFY(program.window->findChild<QWidget*>("frmSelectCompany"));
            QVERIFY(program.state.windows.openWindowFlags[11]);
            QCOMPARE(program.window->findChild<QComboBox*>("cmbFontSize")->count(), 10);
            // The dates are set back before the exit, so the second start shows whether it moves
            // them again; it must leave 2020-01-09 as written.
            program.company().exec("UPDATE OrderHeader SET OrderDate = '2020-01-09 00:00:00'");
            program.window->runCommand("mnuExitProgram");
        }
        // LogOut is read after the program is gone: the exit command wrote it.
        auto db = fixture.openCompany();
        QVERIFY(!isNoDateMarker(
            storedAt(*db, "SELECT LogOut FROM Security WHERE SecurityIDNumber = 1")));
        // The test's own handle is released before the second program opens the same file.
        db.reset();
        // A later clock date: if this start shifted the sample dates again, the first order would
        // no longer read 2020-01-09.
        ShellTestProgram second(fixture, QDateTime(QDate(2024, 9, 20), QTime(9, 0)));
        QVERIFY(second.start());
        QCOMPARE(storedAt(second.company(), kFirstOrderDate).date(), QDate(2020, 1, 9));
    }

    // An empty folder: with Yes to starting anyway, the start returns true, but only the listed
    // commands stay usable.
    void noDatabaseLeavesOnlyTheDataFolderHelpAndExit() {
        DataFolderFixture fixture;
        ShellTestProgram program(fixture);
        // The Yes answer is what turns the connection failure into a start that goes on.
        program.messages.answer(true);
        QVERIFY(program.start());
        QCOMPARE(program.messages.last().title, QStringLiteral("Cannot Connect to Database"));
        QVERIFY(program.state.startUp.isDataDriveMissing);
        const QStringList usable{"mnuChangeDataDrive",
                                 "mnuExitProgram",
                                 "mnuHelpTopics",
                                 "mnuHelpOverview",
                                 "mnuHelpGettingStarted",
                                 "mnuLinesStylesItems",
                                 "mnuHelpFAQ",
                                 "mnuEmailQuorvelSoftware",
                                 "mnuQuorvelSoftwareWebsite",
                                 "Help"};
        // Each menu action (its name starts with mnu) and each named toolbar action must be
        // enabled exactly when it is in the usable list; unnamed toolbar actions and other actions
        // are not checked. QVERIFY2 names the action that breaks the rule.
        for (QAction* action : program.window->findChildren<QAction*>()) {
            const QString name = action->objectName();
            const bool onToolbar = action->parent()->objectName() == QLatin1String("OvraToolbar");
            if (name.startsWith("mnu") || (onToolbar && !name.isEmpty())) {
                QVERIFY2(action->isEnabled() == usable.contains(action->objectName()),
                         qPrintable(action->objectName()));
            }
        }
        // Without a company the font list is disabled and the company selector is never made.
        QVERIFY(!program.window->findChild<QComboBox*>("cmbFonts")->isEnabled());
        QVERIFY(!program.window->findChild<QWidget*>("frmSelectCompany"));
    }

    // Under a umask that would open every new file to everyone, the first start's folders and
    // settings record are still the user's alone.
    void aFirstStartKeepsItsFoldersAndRecordPrivate() {
        DataFolderFixture fixture;
        ShellTestProgram program(fixture);
        // Removing the settings record and the configuration folder makes this a first start that
        // has to make both.
        QVERIFY(QFile::remove(paths::settingsFile()));
        QVERIFY(QDir(paths::configFolder()).removeRecursively());
        program.messages.answer(true);
        // With a umask of 0 nothing is masked off, so the modes checked below are only the ones
        // the program itself asks for.
        const mode_t saved = ::umask(0);
        // The result is kept rather than verified at once, so the umask is restored before a
        // failing check could return from the test.
        const bool started = program.start();
        ::umask(saved);
        QVERIFY(started);
        QCOMPARE(program.state.paths.dataPath, paths::defaultDataFolder());
        // Only the permission bits are compared; the result of stat is not checked, and info
        // starts zeroed, so a missing path reads as mode 0 and fails the comparison.
        const auto modeOf = [](const QString& path) {
            struct stat info {};
            ::stat(QFile::encodeName(path).constData(), &info);
            return info.st_mode & 0777;
        };
        QCOMPARE(modeOf(paths::settingsFile()), mode_t(0600));
        QCOMPARE(modeOf(paths::configFolder()), mode_t(0700));
        QCOMPARE(modeOf(paths::defaultDataFolder()), mode_t(0700));
        // The folder above the default data folder, made by the same first start, is kept private
        // too.
        QCOMPARE(modeOf(paths::defaultDataFolder() + "/.."), mode_t(0700));
    }

    // A settings record that names no usable folder, or a home so deep that the default folder
    // does not fit the record, starts on the default folder; a path is never cut.
    void aRecordWithoutAFolderStartsOnTheDefaultOne_data() {
        // A null record means the settings file is deleted; an empty but non-null record writes a
        // file of zero bytes. These are different cases.
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("deepHome");
        QTest::newRow("empty record") << QByteArray("") << false;
        // A blank record shorter than the 200-byte rows below.
        QTest::newRow("truncated record") << QByteArray(60, ' ') << false;
        QTest::newRow("all NUL bytes") << QByteArray(200, '\0') << false;
        QTest::newRow("bytes that are not UTF-8") << QByteArray(200, '\xfe') << false;
        // The folder in this record holds the byte 0x01; the start must treat the folder as
        // unusable rather than use it or cut it.
        QTest::newRow("a control character in the folder")
            << (QByteArray(34, ' ') + "/srv/bo\x01oks/").leftJustified(200, ' ') << false;
        // A null record deletes the settings file, and the deep home makes the default folder too
        // long to be remembered.
        QTest::newRow("home too deep to remember") << QByteArray() << true;
    }
    void aRecordWithoutAFolderStartsOnTheDefaultOne() {
        QFETCH(QByteArray, record);
        QFETCH(bool, deepHome);
        DataFolderFixture fixture;
        if (deepHome) {
            QString home = fixture.root() + "share";
            // Each step adds 26 bytes until the home is longer than 166 bytes: a root that gives
            // 150 bytes gets one step, to 176.
            while (home.toUtf8().size() <= 166) {
                home += "/a-rather-long-folder-name";
            }
            // Set before the program is made, so its paths see the deep home.
            qputenv("XDG_DATA_HOME", QFile::encodeName(home));
        }
        ShellTestProgram program(fixture);
        QFile settings(paths::settingsFile());
        if (record.isNull()) {
            QVERIFY(settings.remove());
        } else {
            QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
            settings.write(record);
            settings.close();
        }
        // The company is installed in the fixture's folder and copied into the default one, so the
        // start can only find a company by falling back to the default folder.
        const QString folder = paths::defaultDataFolder();
        QVERIFY(QDir().mkpath(folder));
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        for (const QString name : {"Ovra.mdb", "ZipCodes.mdb"}) {
            QVERIFY(QFile::copy(fixture.dataPath() + name, folder + name));
        }
        QVERIFY(program.start());
        QCOMPARE(program.state.paths.dataPath, folder);
        QVERIFY(program.state.companyDatabase);
        // For the deep home the record keeps no folder at all rather than a cut path.
        if (deepHome) {
            QCOMPARE(readSettingsRecord(paths::settingsFile())->settingsDataPath, QString());
        }
    }

    // Several programs making the database from the template at the same moment: each start
    // ends on the one database, with no disk error and no copy left behind.
    void overlappingFirstStartsGiveNoSpuriousError() {
        DataFolderFixture fixture;
        fixture.installTemplate();
        fixture.installZipCodes();
        // Each helper process reads this record, so all four aim at the same folder and template.
        QVERIFY(writeSettingsRecord(paths::settingsFile(),
                                    SettingsRecord::withDefaults(fixture.dataPath())));
        // The gate path is given to every starter and then to openGateWhenReady with the
        // processes, so the starts are released together rather than one after another.
        const QString gate = fixture.root() + "go";
        std::vector<std::unique_ptr<QProcess>> starts;
        // Four processes, launched before the gate is opened.
        for (int i = 0; i < 4; ++i) {
            auto start = std::make_unique<QProcess>();
            start->start(QCoreApplication::applicationDirPath() + "/ovra-test-starter", {gate});
            starts.push_back(std::move(start));
        }
        // Well inside the test run's limit, even on a loaded machine.
        const std::chrono::seconds bound(240);
        // A non-empty result names what was not ready within the bound, and the test fails with
        // that text.
        const QString notReady = test::openGateWhenReady(starts, gate, bound);
        QVERIFY2(notReady.isEmpty(), qPrintable(notReady));
        const QString problems = test::finishAll(starts, bound);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        // The standard error of each process is searched for the program's disk error words.
        for (auto& start : starts) {
            const QByteArray said = start->readAllStandardError();
            QVERIFY2(!said.contains("Disk Error"), said.constData());
        }
        // The one database passes the file check, and no working copy remains anywhere in the
        // folder.
        QCOMPARE(databaseFileProblem(fixture.dataPath() + "Ovra.mdb"), QString());
        QCOMPARE(test::workingEntriesIn(fixture.dataPath()), QStringList());
    }

    // With No to the question about the missing database, start returns false.
    void noDatabaseAnsweredNoEndsTheProgram() {
        DataFolderFixture fixture;
        ShellTestProgram program(fixture);
        QVERIFY(!program.start());
    }

    // One version below the supported range and one above it; firstLine is the first line of what
    // the user is told.
    void versionsOutsideTheRangeEndTheProgram_data() {
        QTest::addColumn<double>("version");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("2.5") << 2.5 << "Database is Version 2.5.";
        QTest::newRow("7") << 7.0 << "Program is v6.0 but Database is from version 7.";
    }
    void versionsOutsideTheRangeEndTheProgram() {
        QFETCH(double, version);
        QFETCH(QString, firstLine);
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        // The version is bound as a double, so the row holds the number itself.
        fixture.openCompany()->exec("UPDATE ProgramVersion SET ProgramVersion = ?", {version});
        // The hash taken before the start is compared once the program is gone: a version that is
        // refused writes nothing.
        const QByteArray before = fileHash(fixture.dataPath() + "Ovra.mdb");
        {
            ShellTestProgram program(fixture);
            QVERIFY(!program.start());
            QCOMPARE(program.messages.last().title, QStringLiteral("Database Version Error"));
            // section('\n', 0, 0) keeps the text up to the first line break.
            QCOMPARE(program.messages.last().text.section('\n', 0, 0), firstLine);
        }
        QCOMPARE(fileHash(fixture.dataPath() + "Ovra.mdb"), before);
    }

    // A database of the 5.1 layout is upgraded to 6.0 as the program starts, before the options
    // are read from it.
    void aVersion51DatabaseIsUpgradedBeforeTheOptionsLoad() {
        DataFolderFixture fixture;
        fixture.installZipCodes();
        createOldCompanyDatabase(fixture.dataPath() + "Ovra.mdb", schema::Layout::V51);
        ShellTestProgram program(fixture);
        QVERIFY(program.start());
        // After the start the version row reads 6.0.
        QCOMPARE(program.company().scalar("SELECT ProgramVersion FROM ProgramVersion").toDouble(),
                 6.0);
        // The copy the upgrade made first held the old file's clear secrets: it went with the
        // upgrade's success.
        QVERIFY(!QFile::exists(fixture.dataPath() + "Ovra.pre-upgrade"));
        // The old database holds a reminder long due: the reminders window greets the user.
        QVERIFY(program.window->findChild<QWidget*>("frmReminder"));
        // Options that only step 6.0 adds hold their new rows' values, not the program's zeros.
        QCOMPARE(program.state.options.windowBackColor, ColourNumber(12615680));
        QCOMPARE(program.state.options.pageTopIndex, 10);
        QVERIFY(program.state.options.isShowMapButton);
    }

    // The start that hashes the old file's passwords leaves no copy of them unsaid: one it cannot
    // delete is named, and so is the copy kept from before the last restore, which stays.
    void copiesWithClearSecretsThatStayAreNamed() {
        DataFolderFixture fixture;
        fixture.installZipCodes();
        createOldCompanyDatabase(fixture.dataPath() + "Ovra.mdb", schema::Layout::V51);
        // The copy from before the last restore holds the same clear passwords as the old file; it
        // is meant to stay and be named in the message.
        test::copyFileOrThrow(fixture.dataPath() + "Ovra.mdb",
                              fixture.dataPath() + "Ovra.before-restore");
        // A copy that cannot be deleted: a folder in its place.
        QVERIFY(QDir().mkpath(fixture.dataPath() + "Ovra.bak/kept"));
        ShellTestProgram program(fixture);
        QVERIFY(program.start());
        // All shown messages are searched, not only the last, because the message about the copies
        // need not be the last one shown.
        const auto named =
            std::find_if(program.messages.shown().begin(), program.messages.shown().end(),
                         [](const auto& shown) {
                             return shown.title == QStringLiteral("Copies With Clear Secrets");
                         });
        QVERIFY(named != program.messages.shown().end());
        // The message gives the .bak path with native separators, followed by the words saying it
        // could not be deleted.
        QVERIFY2(named->text.contains(QDir::toNativeSeparators(fixture.dataPath() + "Ovra.bak") +
                                      QStringLiteral(" could not be deleted")),
                 qPrintable(named->text));
        QVERIFY(named->text.contains(
            QDir::toNativeSeparators(fixture.dataPath() + "Ovra.before-restore")));
        // The before-restore copy stays in place, while the upgrade's own copy is gone.
        QVERIFY(QFile::exists(fixture.dataPath() + "Ovra.before-restore"));
        QVERIFY(!QFile::exists(fixture.dataPath() + "Ovra.pre-upgrade"));
    }

    // Clear-text passwords of older versions (and of version 6 files written before hashing) are
    // hashed as the database opens: everyone signs in with the password they always had, and the
    // file keeps none of them readable.
    void legacyPasswordsStillSignIn_data() {
        // true builds a 5.1 file; false installs a current database and adds a clerk whose
        // password is stored in clear text.
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("upgraded from 5.1") << true;
        QTest::newRow("version 6 with clear-text passwords") << false;
    }
    void legacyPasswordsStillSignIn() {
        QFETCH(bool, upgraded);
        DataFolderFixture fixture;
        fixture.installZipCodes();
        const QString live = fixture.dataPath() + "Ovra.mdb";
        if (upgraded) {
            createOldCompanyDatabase(live, schema::Layout::V51);
        } else {
            fixture.installCompanyDatabase();
            // The clerk row has a 100-character security string of N and stamps from 2005; its
            // password Secret1 is stored as written.
            fixture.openCompany()->exec(
                "INSERT INTO Security (SecurityIDNumber, User, UserID, Password, LogIn, LogOut, "
                "SecurityString) VALUES (2, 'Counter Clerk', 'clerk', 'Secret1', "
                "'2005-03-01 09:00:00', '2005-03-01 17:30:00', ?)",
                {QString(100, QLatin1Char('N'))});
        }
        // In both cases the administrator's password is set in clear text, so both files need
        // hashing at the start.
        fixture.openCompany()->exec(
            "UPDATE Security SET Password = 'AdminPw' WHERE SecurityIDNumber = 1");
        {
            ShellTestProgram program(fixture);
            // runDialog stands in for showing the sign-in dialog: it types the administrator's
            // password, presses OK and returns the dialog's result.
            program.state.runDialog = [](QDialog& dialog) {
                QTest::keyClicks(dialog.findChild<QLineEdit*>("txtPassword"), "AdminPw");
                dialog.findChild<QPushButton*>("cmdOK")->click();
                return dialog.result();
            };
            QVERIFY(program.start());
            QCOMPARE(program.state.user.securityId, 1);
            CurrentUser clerk;
            // The user id typed in capitals still signs in, but the password in other case is
            // refused: ids here match whatever their case, passwords only as they were.
            QCOMPARE(verifySignIn(program.company(), "CLERK", "Secret1",
                                  program.clock.nowToSecond(), clerk),
                     SignInCheck::SignedIn);
            QCOMPARE(verifySignIn(program.company(), "clerk", "secret1",
                                  program.clock.nowToSecond(), clerk),
                     SignInCheck::Refused);
        }
        // Read after the program has closed the file: the raw bytes hold neither password.
        QFile file(live);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.contains("AdminPw"));
        QVERIFY(!bytes.contains("Secret1"));
    }

    // After the start that upgrades a version-5.1 company, sealing its card values and hashing
    // its passwords, no file of the data folder holds one of them in clear: not the database,
    // not the upgrade's copy, not a compaction copy an older version left.
    void noClearSecretOutlivesTheUpgrade() {
        DataFolderFixture fixture;
        fixture.installZipCodes();
        const QString live = fixture.dataPath() + "Ovra.mdb";
        createOldCompanyDatabase(live, schema::Layout::V51);
        // Two card numbers with their codes, and two passwords; each is searched for as raw bytes
        // in every file afterwards.
        const QList<QByteArray> secrets{"4916338506082832", "7319",   "5425233430109903", "8462",
                                        "Secret1",          "AdminPw"};
        {
            auto old = fixture.openCompany();
            // Card values go into orders 6 and 7 of the old file, as a 5.1 program would have kept
            // them, in clear text.
            old->exec("UPDATE OrderHeader SET CCNumber = ?, CCVCode = ? WHERE OrderNumber = 6",
                      {QString(secrets[0]), QString(secrets[1])});
            old->exec("UPDATE OrderHeader SET CCNumber = ?, CCVCode = ? WHERE OrderNumber = 7",
                      {QString(secrets[2]), QString(secrets[3])});
            old->exec("UPDATE Security SET Password = 'AdminPw' WHERE SecurityIDNumber = 1");
        }
        // A .bak copy made before the start holds the same clear values and stands for a
        // compaction copy an older version left.
        copyFileOrThrow(live, fixture.dataPath() + "Ovra.bak");
        {
            ShellTestProgram program(fixture);
            program.state.runDialog = [](QDialog& dialog) {
                QTest::keyClicks(dialog.findChild<QLineEdit*>("txtPassword"), "AdminPw");
                dialog.findChild<QPushButton*>("cmdOK")->click();
                return dialog.result();
            };
            QVERIFY(program.start());
            // The start sealed both orders' card values: two rows in OrderCard.
            QCOMPARE(program.company().scalar("SELECT count(*) FROM OrderCard").toInt(), 2);
        }
        // Hidden files and subfolders are included, so journals and copies anywhere under the data
        // folder are read.
        QDirIterator files(fixture.dataPath(), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            for (const QByteArray& secret : secrets) {
                QVERIFY2(!bytes.contains(secret), qPrintable(file.fileName() + ": " + secret));
            }
        }
    }

    void anUnusableDatabaseOffersTheDataFolderChange_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("reason");
        // An empty version means the file is not a database at all: 4096 bytes of x.
        QTest::newRow("not a database") << ""
                                        << "file is not a database";
        // The text "nan" is stored in place of a layout version.
        QTest::newRow("version nan") << "nan"
                                     << "It holds no layout version.";
    }
    void anUnusableDatabaseOffersTheDataFolderChange() {
        QFETCH(QString, version);
        QFETCH(QString, reason);
        DataFolderFixture fixture;
        fixture.installZipCodes();
        if (version.isEmpty()) {
            QFile broken(fixture.dataPath() + "Ovra.mdb");
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write(QByteArray(4096, 'x'));
        } else {
            fixture.installCompanyDatabase();
            fixture.openCompany()->exec("UPDATE ProgramVersion SET ProgramVersion = ?", {version});
        }
        ShellTestProgram program(fixture);
        program.messages.answer(true);
        // Yes to starting anyway: the start returns true, but without a company database.
        QVERIFY(program.start());
        QCOMPARE(program.messages.last().title, QStringLiteral("Cannot Open Database"));
        QVERIFY2(program.messages.last().text.contains(reason),
                 qPrintable(program.messages.last().text));
        QVERIFY(program.state.startUp.isDataDriveMissing);
        QVERIFY(!program.state.companyDatabase);
    }

    // A company database from elsewhere is judged by its structure before anything else runs on
    // it: what is foreign is named, and No to every question ends the program with nothing
    // written. What holds no rows is offered to be mended first; the rest is refused with the
    // way back.
    void aForeignDatabaseIsRefusedBeforeAnythingRuns_data() {
        // One row for each hostile database, passed by its index in the list.
        QTest::addColumn<int>("hostile");
        for (int i = 0; i < int(hostileDatabases().size()); ++i) {
            QTest::newRow(qPrintable(hostileDatabases()[i].name)) << i;
        }
    }
    void aForeignDatabaseIsRefusedBeforeAnythingRuns() {
        QFETCH(int, hostile);
        const HostileDatabase& hostileFixture = hostileDatabases()[hostile];
        DataFolderFixture fixture;
        fixture.installZipCodes();
        makeHostileDatabase(hostileFixture, fixture.dataPath() + "Ovra.mdb");
        // The hash covers every file of the folder, so a refusal must leave no file changed.
        const QByteArray before = folderHash(fixture.dataPath());
        {
            ShellTestProgram program(fixture);
            QVERIFY(!program.start());
            const QString told = program.messages.shown().front().text;
            QVERIFY2(told.contains(": " + hostileFixture.named), qPrintable(told));
            // Mendable files get the offer to mend, under their own title; only the others are
            // told that nothing was written.
            QCOMPARE(program.messages.shown().front().title,
                     hostileFixture.mendable ? QStringLiteral("Objects Not Made by Ovra")
                                             : QStringLiteral("Cannot Open Database"));
            QCOMPARE(told.contains("Nothing was written to it."), !hostileFixture.mendable);
            // With No to every question, the last message is the offer to start anyway, and No to
            // it makes start return false.
            QCOMPARE(program.messages.last().title, QStringLiteral("Cannot Open Database"));
            QVERIFY(
                program.messages.last().text.endsWith("Start Ovra anyway and change Data Drive?"));
        }
        QCOMPARE(folderHash(fixture.dataPath()), before);
    }

    // Yes to the offer mends what holds no rows, and the start goes on with a file that then
    // passes the check of the current layout (an old one upgraded to it). What another program
    // adds while the question is open is found by the check after the mend: the start refuses
    // the file, naming it, and says that the mend was written.
    void whatHoldsNoRowsIsMendedWhenTheUserSaysYes_data() {
        // Only the mendable databases get a row.
        QTest::addColumn<int>("hostile");
        for (int i = 0; i < int(hostileDatabases().size()); ++i) {
            if (hostileDatabases()[i].mendable) {
                QTest::newRow(qPrintable(hostileDatabases()[i].name)) << i;
            }
        }
    }
    void whatHoldsNoRowsIsMendedWhenTheUserSaysYes() {
        QFETCH(int, hostile);
        const HostileDatabase& hostileFixture = hostileDatabases()[hostile];
        DataFolderFixture fixture;
        fixture.installZipCodes();
        const QString database = fixture.dataPath() + "Ovra.mdb";
        makeHostileDatabase(hostileFixture, database);
        ShellTestProgram program(fixture);
        // The callback runs while the question is open; when the fixture has whileAsked, its
        // script changes the file the way another program might.
        program.messages.answer(true, [&] {
            if (!hostileFixture.whileAsked.isEmpty()) {
                runSqlScript(database, hostileFixture.whileAsked);
            }
        });
        // The start goes on only when nothing was added while the question was open.
        QCOMPARE(program.start(), hostileFixture.whileAsked.isEmpty());
        QCOMPARE(program.messages.shown().front().title,
                 QStringLiteral("Objects Not Made by Ovra"));
        if (!hostileFixture.whileAsked.isEmpty()) {
            // The second message refuses the file, names what was left after the mend rather than
            // what was first found, and does not claim that nothing was written.
            const QString told = program.messages.shown()[1].text;
            QCOMPARE(program.messages.shown()[1].title, QStringLiteral("Cannot Open Database"));
            QVERIFY2(told.contains(": " + hostileFixture.leftAfterMend + "."), qPrintable(told));
            QVERIFY2(!told.contains(hostileFixture.named), qPrintable(told));
            QVERIFY2(!told.contains("Nothing was written to it."), qPrintable(told));
            return;
        }
        QVERIFY(!program.state.startUp.isDataDriveMissing);
        // Otherwise the started file must show no findings against the 6.0 layout.
        const schema::SchemaFindings findings =
            schema::companySchemaFindings(program.company(), schema::Layout::V60);
        QVERIFY2(findings.isEmpty(), qPrintable(schema::schemaFindingsText(findings, "It")));
    }

    // A file kept with a write-ahead log is switched to the rollback journal as it is opened:
    // the refusal says that this was written, and nothing else.
    void aRefusalSaysWhatOpeningWrote() {
        DataFolderFixture fixture;
        fixture.installZipCodes();
        fixture.installCompanyDatabase();
        // The file is switched to a write-ahead log and gets a table the program does not make, so
        // it is both refused and switched back as it opens.
        runSqlScript(fixture.dataPath() + "Ovra.mdb",
                     "PRAGMA journal_mode = WAL; CREATE TABLE Extra (Note TEXT)");
        ShellTestProgram program(fixture);
        QVERIFY(!program.start());
        const QString told = program.messages.shown().front().text;
        QVERIFY2(told.contains(": table Extra."), qPrintable(told));
        QVERIFY2(told.contains("Nothing was written to it but the switch from its write-ahead log "
                               "to the rollback journal the program uses."),
                 qPrintable(told));
    }

    // A model index that cannot be made again (rows that break its uniqueness) keeps nothing of
    // the mending: the file is refused as it was, with the way back.
    void aMendingThatFailsKeepsNothing() {
        DataFolderFixture fixture;
        fixture.installZipCodes();
        fixture.installCompanyDatabase();
        // A trigger that can be dropped, plus a dropped index and rows that all share one
        // DisplayItemNumber, so making that index again breaks its uniqueness.
        runSqlScript(fixture.dataPath() + "Ovra.mdb",
                     "CREATE TRIGGER OrderAdded AFTER INSERT ON OrderHeader BEGIN DELETE FROM "
                     "Customer; END; DROP INDEX Item_Temp; UPDATE Item SET DisplayItemNumber = "
                     "'same'");
        // A back-up copy, made before the hash, lets the message name the last back-up.
        QDir().mkpath(fixture.dataPath() + "backup");
        QFile::copy(fixture.dataPath() + "Ovra.mdb", fixture.dataPath() + "backup/Ovra.mdb");
        const QByteArray before = folderHash(fixture.dataPath());
        {
            ShellTestProgram program(fixture);
            // Yes to the mend; the mend fails, and start returns false.
            program.messages.answer(true);
            QVERIFY(!program.start());
            QCOMPARE(program.messages.shown().front().title,
                     QStringLiteral("Objects Not Made by Ovra"));
            const QString told = program.messages.last().text;
            QVERIFY2(told.startsWith("The company database could not be mended:"),
                     qPrintable(told));
            QVERIFY2(told.contains("UNIQUE constraint failed"), qPrintable(told));
            QVERIFY2(told.contains("Nothing of it was kept"), qPrintable(told));
            QVERIFY2(told.contains(QDir::toNativeSeparators(fixture.dataPath() +
                                                            "backup/Ovra.mdb, the last back-up")),
                     qPrintable(told));
        }
        // The failed mend kept nothing: the whole folder is unchanged.
        QCOMPARE(folderHash(fixture.dataPath()), before);
    }

    // Yes to the offer drops the triggers and views of the live company, and the start goes on
    // with the table the start-up adds in place of the view.
    void theLiveCompanysTriggersAndViewsAreDroppedWhenTheUserSaysYes() {
        DataFolderFixture fixture;
        fixture.installZipCodes();
        fixture.installCompanyDatabase();
        // A trigger, and a view put in place of the CardKeyCheck table.
        runSqlScript(
            fixture.dataPath() + "Ovra.mdb",
            "CREATE TRIGGER OrderAdded AFTER INSERT ON OrderHeader BEGIN DELETE FROM Customer; "
            "END; DROP TABLE CardKeyCheck; CREATE VIEW CardKeyCheck AS SELECT '' AS KeyCheck");
        ShellTestProgram program(fixture);
        program.messages.answer(true);
        QVERIFY(program.start());
        QCOMPARE(program.messages.shown().front().title,
                 QStringLiteral("Objects Not Made by Ovra"));
        // The exact message: each object with its kind, the file path as stored and the question.
        QCOMPARE(program.messages.shown().front().text,
                 "The company database holds objects the program does not make: trigger "
                 "OrderAdded on OrderHeader, view CardKeyCheck.\n\n" +
                     fixture.dataPath() +
                     "Ovra.mdb\n\nThey hold no rows of the company. Drop "
                     "them and go on?");
        QVERIFY(!program.state.startUp.isDataDriveMissing);
        // Once the user says Yes, neither triggers nor views remain, and CardKeyCheck is a table
        // again.
        QCOMPARE(program.company()
                     .scalar("SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')")
                     .toInt(),
                 0);
        QVERIFY(program.company().tableExists("CardKeyCheck"));
    }

    // The program's own files start, whatever the program left in them; the holder tables come
    // to their present shape.
    void theProgramsOwnFilesStart_data() {
        // One row for each kind of database the program itself may have left.
        QTest::addColumn<OwnDatabase>("kind");
        for (const OwnDatabase kind : kOwnDatabases) {
            QTest::newRow(qPrintable(ownDatabaseName(kind))) << kind;
        }
    }
    void theProgramsOwnFilesStart() {
        QFETCH(OwnDatabase, kind);
        DataFolderFixture fixture;
        fixture.installZipCodes();
        makeOwnDatabase(kind, fixture.dataPath() + "Ovra.mdb");
        ShellTestProgram program(fixture);
        // Without this Yes the start would end on the question.
        if (kind == OwnDatabase::KilledUpgrade) {
            // Its claim names no PID namespace, so the user is asked whether it still runs.
            program.messages.answer(true);
        }
        QVERIFY(program.start());
        QVERIFY(!program.state.startUp.isDataDriveMissing);
        QCOMPARE(program.company().scalar("SELECT ProgramVersion FROM ProgramVersion").toFloat(),
                 6.0f);
        // The lock holder table gains its PidNamespace column.
        QVERIFY(program.company().columnNames("RecordLockHolder").contains("PidNamespace"));
        // Both holder tables are checked, so neither is left in an earlier shape.
        for (const schema::TableDefinition& holders :
             {schema::companyTable("RecordLockHolder"), schema::upgradeClaimTable()}) {
            QVERIFY(!schema::isHolderTableOfEarlierShape(program.company(), holders));
        }
        // The earlier holder table kept its one holder row through the change of shape.
        if (kind == OwnDatabase::EarlierHolderTables) {
            QCOMPARE(program.company().scalar("SELECT count(*) FROM RecordLockHolder").toInt(), 1);
        }
    }

    // A zip-code database with a view in place of its table is said once a run and never read:
    // the customer dialog's look-up would never end.
    void aForeignZipCodeFileIsSaidOnceAndNotUsed() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        // The view counts up with no end, so reading it would never finish; the start must judge
        // the file by its structure and not select from it.
        runSqlScript(fixture.dataPath() + "ZipCodes.mdb",
                     "DROP TABLE ZipCodes; CREATE VIEW ZipCodes AS WITH RECURSIVE n(x) AS "
                     "(SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS Zip, '' AS city, "
                     "'' AS State FROM n");
        ShellTestProgram program(fixture);
        QVERIFY(program.start());
        // The company opens while the zip-code database is left unopened.
        QVERIFY(!program.state.zipCodeDatabase);
        QCOMPARE(program.messages.titles(), QStringList{"Zip Code Database"});
        QVERIFY2(program.messages.last().text.startsWith(
                     "The zip-code database holds objects the program does not make: view "
                     "ZipCodes. The zip-code database lacks what the program reads: table "
                     "ZipCodes."),
                 qPrintable(program.messages.last().text));
        // Program initialization runs a second time in the same state, as a started program: the
        // zip-code file is still not used, and no second message is shown.
        program.state.startUp.startUpFlag = StartUpStage::Started;
        InitializeProgram(program.state);
        QVERIFY(program.state.companyDatabase);
        QVERIFY(!program.state.zipCodeDatabase);
        QCOMPARE(program.messages.shown().size(), 1);
    }

    // A program killed on this computer while it added a customer and an order leaves nothing
    // for the next start: its locks go, with the placeholder and the header without lines. The
    // lock of a program on another computer stays.
    void aKilledProgramsUnfinishedAddsGoAtStart() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        qint64 placeholder = 0;
        qint64 order = 0;
        {
            auto killed = fixture.openCompany();
            placeholder =
                addCustomerPlaceholder(*killed, 1, QDateTime(QDate(2024, 7, 17), QTime(9, 0)))
                    .placeholder.customerNumber;
            CardVault vault = CardVault::forDataFolder(fixture.dataPath());
            NewOrderDefaults defaults;
            defaults.orderDate = QDate(2024, 7, 17);
            // An order header with no lines, opened as a new order is.
            order = OrderStore(*killed, vault)
                        .openNewOrder(0, 1, defaults, 1, QDateTime(defaults.orderDate, QTime()))
                        .orderNumber;
            // Every holder's process start is moved by one second, so no holder matches a running
            // process any more; this stands for a killed program.
            killed->exec("UPDATE RecordLockHolder SET ProcessStart = ProcessStart + 1");
            // A further lock on customer 1, whose holder is changed just below.
            QVERIFY(insertRecordLock(*killed, 2, QDateTime(defaults.orderDate, QTime()),
                                     LockedRecord::Customer, 1));
            // The newest lock's holder is moved to another machine and boot, which cannot be
            // judged from here, so that lock must stay.
            killed->exec(
                "UPDATE RecordLockHolder SET MachineId = 'another', BootId = 'another boot' "
                "WHERE LockNumber = "
                "(SELECT max(LockNumber) FROM RecordLock)");
        }
        ShellTestProgram program(fixture);
        QVERIFY(program.start());
        Database& db = program.company();
        QCOMPARE(db.scalar("SELECT count(*) FROM Customer WHERE CustomerNumber = ?", {placeholder})
                     .toInt(),
                 0);
        QCOMPARE(
            db.scalar("SELECT count(*) FROM OrderHeader WHERE OrderNumber = ?", {order}).toInt(),
            0);
        // Only the lock on customer 1 remains.
        QCOMPARE(db.scalar("SELECT RecordKey FROM RecordLock").toLongLong(), 1);
        QCOMPARE(db.scalar("SELECT count(*) FROM RecordLock").toInt(), 1);
    }

    // The start reads the company database for damage before it writes anything: a damaged file
    // is refused with what to do, and stays as it was.
    void aDamagedDatabaseIsRefusedBeforeAnythingIsWritten() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        const QString live = fixture.dataPath() + "Ovra.mdb";
        // The index is damaged while the table still reads, so only a check of the whole file
        // finds it.
        damageAnIndex(live);
        const QByteArray before = fileHash(live);
        {
            ShellTestProgram program(fixture);
            program.messages.answer(true);
            QVERIFY(program.start());
            // Exactly one message, the refusal with its way back; nothing else runs on the file.
            QCOMPARE(program.messages.shown().size(), 1);
            QCOMPARE(program.messages.last().title, QStringLiteral("Cannot Open Database"));
            const QString told = program.messages.last().text;
            QVERIFY2(told.startsWith("The database file is damaged.\n\n" + live + "\n\n"),
                     qPrintable(told));
            QVERIFY(told.contains("Restore the company from a back-up"));
            QVERIFY(told.endsWith("Start Ovra anyway and change Data Drive?"));
            QVERIFY(program.state.startUp.isDataDriveMissing);
        }
        QCOMPARE(fileHash(live), before);
    }

    // A journal the engine cannot open is named in what the user is told, with what to do.
    void aJournalThatCannotBeOpenedIsNamed_data() {
        // The kind of entry put at the journal's path, and the words that must name it.
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("told");
        QTest::newRow("a link leading nowhere") << "dangling link"
                                                << "is a link to another file";
        QTest::newRow("a link to a file") << "link"
                                          << "is a link to another file";
        QTest::newRow("a folder") << "folder"
                                  << "is not a file";
    }
    void aJournalThatCannotBeOpenedIsNamed() {
        QFETCH(QString, journal);
        QFETCH(QString, told);
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        // The path the engine uses for the rollback journal beside the company database.
        const QString path = fixture.dataPath() + "Ovra.mdb-journal";
        if (journal == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else {
            // For the dangling link this target is never made.
            const QString target = fixture.root() + "elsewhere";
            if (journal == QLatin1String("link")) {
                QFile file(target);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
            QVERIFY(QFile::link(target, path));
        }
        ShellTestProgram program(fixture);
        // The result is not checked; only the first message matters here.
        program.start();
        const QString named = QStringLiteral("The database's journal %1 %2")
                                  .arg(QDir::toNativeSeparators(path), told);
        QVERIFY(!program.messages.shown().isEmpty());
        const QString first = program.messages.shown().first().text;
        QVERIFY2(first.contains(named), qPrintable(first));
    }

    // A company database gone from the folder the program has used is reported, never replaced
    // by a new sample company.
    void aLostDatabaseIsReportedNotReplaced_data() {
        // The answer to the question whether to start anyway and change the data folder.
        QTest::addColumn<bool>("goOn");
        QTest::newRow("start and change Data Drive") << true;
        QTest::newRow("end") << false;
    }
    void aLostDatabaseIsReportedNotReplaced() {
        QFETCH(bool, goOn);
        DataFolderFixture fixture;
        fixture.installTemplate();
        fixture.installZipCodes();
        const QString live = fixture.dataPath() + "Ovra.mdb";
        {
            // A first start makes the database from the template and remembers the folder, so the
            // next start knows this folder had a company.
            ShellTestProgram first(fixture);
            QVERIFY(first.start());
        }
        // Only the database goes; the template stays, and the next start must not make a new
        // company from it.
        QVERIFY(QFile::remove(live));
        ShellTestProgram program(fixture);
        program.messages.answer(goOn);
        QCOMPARE(program.start(), goOn);
        QCOMPARE(program.messages.shown().size(), 1);
        QCOMPARE(program.messages.last().title, QStringLiteral("Cannot Connect to Database"));
        const QString told = program.messages.last().text;
        QVERIFY2(told.startsWith("The company database is missing from its data folder:\n\n" +
                                 live + "\n\n"),
                 qPrintable(told));
        QVERIFY(told.endsWith("Start Ovra anyway and change Data Drive?"));
        // No new file was made in place of the lost one.
        QVERIFY(!QFile::exists(live));
        QVERIFY(!program.state.companyDatabase);
    }

    // A company the user has just copied into the data folder is written out to its disk off the
    // window thread, before the window thread's first write there (the start's count), whether
    // the start checks the company or compacts it. A disk that fails to take it ends the start in
    // the program's disk words, nothing written; a file system that promises no such writing out
    // is passed over.
    void aCompanyCopiedInIsWrittenOutBeforeTheFirstWrite_data() {
        // A count of 8 makes the start compact the company; a count of 1 only checks it.
        QTest::addColumn<int>("counted");
        QTest::addColumn<int>("diskError"); // 0: the disk takes it
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a start that checks the company") << 1 << 0 << QString();
        QTest::newRow("a start that compacts") << 8 << 0 << QString();
        // EIO and ENOSPC end the start with these words; EINVAL stands for a file system that
        // cannot write a file out, and the start passes over it.
        QTest::newRow("a disk that fails") << 1 << EIO << "Internal disk error.";
        QTest::newRow("a full disk, compacting") << 8 << ENOSPC << "Disk is Full.";
        QTest::newRow("a file system without it") << 1 << EINVAL << QString();
    }
    void aCompanyCopiedInIsWrittenOutBeforeTheFirstWrite() {
        QFETCH(int, counted);
        QFETCH(int, diskError);
        QFETCH(QString, refusal);
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        const QString company = fixture.dataPath() + "Ovra.mdb";
        // The count is set before the hash, so a refused start must leave this exact file.
        fixture.openCompany()->exec("UPDATE CompactCount SET CompactCounter = ?", {counted});
        const QByteArray before = fileHash(company);
        ShellTestProgram program(fixture);
        // Made before the start, so the watch sees the write-out and the first write in the order
        // they happen.
        const WriteOutWatch watch(program.state, company);
        // Failing writes are set up only when a row gives an error number.
        std::optional<FailingDataWrites> disk;
        if (diskError != 0) {
            disk.emplace(company, diskError);
        }
        const bool started = program.start();
        // The failing writes end right after the start, so later reads and hashes see the file
        // itself.
        disk.reset();
        if (!refusal.isEmpty()) {
            QVERIFY(!started);
            QCOMPARE(program.messages.titles(),
                     QStringList{QStringLiteral("Cannot Open Database")});
            // The refusal's words, a blank line, then the company path with native separators.
            QVERIFY2(program.messages.last().text.contains(refusal + "\n\n" +
                                                           QDir::toNativeSeparators(company)),
                     qPrintable(program.messages.last().text));
            QCOMPARE(fileHash(company), before);
            return;
        }
        QVERIFY(started);
        // An empty text means the write-out came first; otherwise the text says what went wrong.
        QVERIFY2(watch.writtenOutBeforeTheFirstWrite().isEmpty(),
                 qPrintable(watch.writtenOutBeforeTheFirstWrite()));
    }

    // A count of 8 makes this start compact: the count restarts at 1 and a .bak copy is left.
    void theEighthStartCompacts() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        fixture.openCompany()->exec("UPDATE CompactCount SET CompactCounter = 8");
        ShellTestProgram program(fixture);
        QVERIFY(program.start());
        QCOMPARE(program.company().scalar("SELECT CompactCounter FROM CompactCount").toInt(), 1);
        QVERIFY(QFile::exists(fixture.dataPath() + "Ovra.bak"));
    }

    // A compaction that fails is told once and tried again eight starts later: the count was
    // restarted before it.
    void aFailedCompactionIsToldOnceAndTriedEightStartsLater() {
        // A count of 8, with folders in the places of the back-ups, so the compaction fails at its
        // last step.
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        fixture.openCompany()->exec("UPDATE CompactCount SET CompactCounter = 8");
        // Folders in the place of both back-ups stop the compaction at its last step.
        QVERIFY(QDir(fixture.dataPath()).mkpath("Ovra.bak/blocked"));
        QVERIFY(QDir(fixture.dataPath()).mkpath("Ovra.bak2/blocked"));
        {
            ShellTestProgram program(fixture);
            QVERIFY(program.start());
            // The count restarted before the compaction failed, so it reads 1.
            QCOMPARE(program.company().scalar("SELECT CompactCounter FROM CompactCount").toInt(),
                     1);
            QCOMPARE(program.messages.titles(), QStringList{QStringLiteral("Compact Database")});
            // The folder that blocked the compaction is still there, and the start went on to the
            // company selector.
            QVERIFY(QFileInfo(fixture.dataPath() + "Ovra.bak").isDir());
            QVERIFY(program.window->findChild<QWidget*>("frmSelectCompany"));
        }
        // The next start counts 1 to 2 and says nothing, since a new compaction is still seven
        // starts away.
        ShellTestProgram next(fixture);
        QVERIFY(next.start());
        QCOMPARE(next.company().scalar("SELECT CompactCounter FROM CompactCount").toInt(), 2);
        QCOMPARE(next.messages.titles(), QStringList());
    }

    // A count of 7 only rises to 8, and no compaction copy is made.
    void aCountedStartOnlyCounts() {
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        fixture.openCompany()->exec("UPDATE CompactCount SET CompactCounter = 7");
        ShellTestProgram program(fixture);
        QVERIFY(program.start());
        QCOMPARE(program.company().scalar("SELECT CompactCounter FROM CompactCount").toInt(), 8);
        QVERIFY(!QFile::exists(fixture.dataPath() + "Ovra.bak"));
    }

    void theBackupReminderShowsOnceWhenDue_data() {
        // Days between the last warning and now; the row's expected outcomes are whether the
        // reminder shows and whether the stamp is set to now.
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("reminded");
        QTest::addColumn<bool>("restamped");
        // A warning 1001 days old is stamped again but not shown.
        QTest::newRow("1001 days") << 1001 << false << true;
        // Exactly 30 days shows the reminder and stamps it again.
        QTest::newRow("exactly due") << 30 << true << true;
        QTest::newRow("not yet") << 29 << false << false;
        // A warning dated in the future is neither shown nor stamped.
        QTest::newRow("future") << -3 << false << false;
    }
    void theBackupReminderShowsOnceWhenDue() {
        QFETCH(int, daysAgo);
        QFETCH(bool, reminded);
        QFETCH(bool, restamped);
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        fixture.installZipCodes();
        // The program's clock is set to this moment, so the new stamp can be compared with it.
        const QDateTime now(QDate(2024, 7, 17), QTime(10, 0));
        {
            auto db = fixture.openCompany();
            db->exec("UPDATE LastBackupWarning SET LastBackupWarning = ?",
                     {storedDateTime(now.addDays(-daysAgo))});
            db->exec("UPDATE NumberOptions SET Option = 30 WHERE OptionNumber = 12");
        }
        ShellTestProgram program(fixture, now);
        QVERIFY(program.start());
        QCOMPARE(program.messages.showed("Database Backup Reminder"), reminded);
        // The stamp is compared with now as the wall-clock conversion gives it, to test whether
        // the start wrote it again.
        QCOMPARE(storedAt(program.company(), "SELECT LastBackupWarning FROM LastBackupWarning") ==
                     wallClockTime(now),
                 restamped);
        // Unloading the windows and showing the home screen again must not bring the reminder back
        // within the same run.
        program.messages.clear();
        program.window->unloadOpenForms();
        QVERIFY(!program.state.windows.openWindowFlags[11]);
        program.window->showHomeScreen();
        QVERIFY(!program.messages.showed("Database Backup Reminder"));
    }
};

// Registers the class so the test runner finds and runs it.
OVRA_TEST(StartUpTest)
#include "StartUpTest.moc"
