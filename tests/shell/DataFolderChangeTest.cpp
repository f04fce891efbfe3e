/*
 * Tests Change Data Drive on a running, signed-in program through ChangeDataFolder, which takes a
 * target folder and a sign-in callback and returns StayOpen, Changed or Unchanged. init starts a
 * signed-in program, makes an empty Other/Data/ folder under the fixture root, and sets the backup
 * mode to ChangeDataDrive. Each test fills that folder as it needs, then checks the outcome, the
 * message shown, the folder remembered in the settings file, and whether the company stays open.
 * The sign-in callback doubles as a probe: rows that must not reach sign-in fail inside it, and
 * others record that it ran or change files while it runs.
 */
#include "shell/DataFolderChange.h"

#include "HeldStatement.h"
#include "HostileDatabases.h"
#include "ShellProgram.h"
#include "TestRegistry.h"
#include "platform/ProgramEnded.h"
#include "shell/BackupRestore.h"
#include "shell/CompanyFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <atomic>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ShellProgram;

namespace {

// Reads the data path stored in the settings file, trimmed of surrounding whitespace so it
// compares with the paths the tests hold.
QString rememberedDataFolder() {
    return readSettingsRecord(paths::settingsFile())->settingsDataPath.trimmed();
}

} // namespace

class DataFolderChangeTest : public test::SignedInProgramTest {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(startSignedIn());
        // Ends in a separator, so file names can be appended directly.
        other_ = fixture_->root() + QStringLiteral("Other/Data/");
        QVERIFY(QDir().mkpath(other_));
        // Put in place before each test so every row runs as a Change Data Drive command.
        program_->state.startUp.backupMode = BackupMode::ChangeDataDrive;
    }
    void cleanup() { stopProgram(); }

    void aFolderWithoutADatabaseIsRefusedAndNothingIsWritten() {
        // The folder holds no Ovra.mdb and no template, so the change is refused before any
        // sign-in.
        QCOMPARE(ChangeDataFolder(state(), other_, [] { QFAIL("no sign-in expected"); }),
                 DataFolderOutcome::StayOpen);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Cannot Change Data Drive"));
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("The directory doesn't exist or the database is missing:\n\n") +
                     other_ + kCompanyDatabaseFile +
                     QStringLiteral("\n\nCopy Ovra60db.shell and ZipCodes.mdb from your data "
                                    "folder into it first (a new company starts from the sample), "
                                    "or copy a company's Ovra.mdb with its Ovra.cardkey."));
        // Nothing was remembered: the settings still name the fixture's folder, and the company
        // stays open.
        QCOMPARE(rememberedDataFolder(), fixture_->dataPath());
        QVERIFY(state().companyDatabase);
    }

    // A folder's database is judged before the folder is taken: one the program cannot run on,
    // or one that holds objects the program does not make, is refused naming them, and nothing
    // is written to either folder. The program's own files are taken.
    void aDatabaseIsJudgedBeforeItsFolderIsTaken_data() {
        QTest::addColumn<int>("hostile"); // index into hostileDatabases(), or -1
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("own");
        QTest::addColumn<QString>("named");
        // A copy of the real company with `sql` applied. The hostile and own columns are -1, so
        // the last branch below builds it.
        QTest::newRow("no Security table") << -1 << "DROP TABLE Security" << -1 << "table Security";
        for (int i = 0; i < int(test::hostileDatabases().size()); ++i) {
            const test::HostileDatabase& fixture = test::hostileDatabases()[i];
            // Hostile rows must be refused naming fixture.named.
            QTest::newRow(qPrintable(fixture.name)) << i << "" << -1 << fixture.named;
        }
        for (const test::OwnDatabase kind : test::kOwnDatabases) {
            // The program's own kinds of database are accepted, so these rows name nothing.
            QTest::newRow(qPrintable(test::ownDatabaseName(kind))) << -1 << "" << int(kind) << "";
        }
    }
    void aDatabaseIsJudgedBeforeItsFolderIsTaken() {
        QFETCH(int, hostile);
        QFETCH(QString, sql);
        QFETCH(int, own);
        QFETCH(QString, named);
        // Every row gets the zip codes, so only the company database decides the outcome.
        test::copyFileOrThrow(fixture_->dataPath() + kZipCodeDatabaseFile,
                              other_ + kZipCodeDatabaseFile);
        const QString database = other_ + kCompanyDatabaseFile;
        if (hostile >= 0) {
            test::makeHostileDatabase(test::hostileDatabases()[hostile], database);
        } else if (own >= 0) {
            test::makeOwnDatabase(test::OwnDatabase(own), database);
        } else {
            test::copyFileOrThrow(fixture_->dataPath() + kCompanyDatabaseFile, database);
            Database::open(database)->exec(sql);
        }
        // Own databases are taken: the folder changes and the test ends here.
        if (own >= 0) {
            if (test::OwnDatabase(own) == test::OwnDatabase::KilledUpgrade) {
                // Its claim names no PID namespace, so the user is asked whether it still runs.
                program_->messages.answer(true);
            }
            QCOMPARE(ChangeDataFolder(state(), other_, [] {}), DataFolderOutcome::Changed);
            QCOMPARE(state().paths.dataPath, other_);
            return;
        }
        // A hash of the whole folder, to show the refusal wrote nothing there.
        const QByteArray before = test::folderHash(other_);
        QCOMPARE(ChangeDataFolder(state(), other_, [] { QFAIL("no sign-in expected"); }),
                 DataFolderOutcome::StayOpen);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Cannot Change Data Drive"));
        // The reason follows ": " in the message.
        QVERIFY2(program_->messages.last().text.contains(QStringLiteral(": ") + named),
                 qPrintable(program_->messages.last().text));
        QCOMPARE(test::folderHash(other_), before);
        QCOMPARE(rememberedDataFolder(), fixture_->dataPath());
        QVERIFY(state().companyDatabase);
    }

    // The offered database's check reads the whole file: it runs beside the window, which runs
    // its timers under the busy pointer meanwhile, and the folder is then taken as before.
    void theOfferedDatabaseIsCheckedBesideTheWindow() {
        test::copyFileOrThrow(fixture_->dataPath() + kZipCodeDatabaseFile,
                              other_ + kZipCodeDatabaseFile);
        test::copyFileOrThrow(fixture_->dataPath() + kCompanyDatabaseFile,
                              other_ + kCompanyDatabaseFile);
        // The integrity check is held while the probe samples whether the state reports busy. The
        // result records whether the check was seen, whether it ran off the window thread, whether
        // it was released, and whether busy was observed.
        const test::HeldCheckSeen check = test::runWithCheckHeld(
            "PRAGMA integrity_check", [this] { return state().isBusy(); },
            [&] {
                QCOMPARE(ChangeDataFolder(state(), other_, [] {}), DataFolderOutcome::Changed);
            });
        QVERIFY(check.isSeen);
        QVERIFY2(check.isOffWindowThread, "the offered database was checked on the window thread");
        QVERIFY(check.wasReleased);
        QVERIFY(check.wasBusy);
        QCOMPARE(state().paths.dataPath, other_);
    }

    void aFolderTooLongForTheSettingsRecordIsRefused() {
        QString longFolder = fixture_->root();
        // Grows the path until its UTF-8 length passes 166 bytes. Each step adds 19 bytes, so a
        // 40-byte root becomes 173 bytes after seven steps. The count is in bytes, not characters.
        while (longFolder.toUtf8().size() <= 166) {
            longFolder += QStringLiteral("a-long-folder-name/");
        }
        QVERIFY(QDir().mkpath(longFolder));
        QVERIFY(QFile::copy(fixture_->dataPath() + kZipCodeDatabaseFile,
                            longFolder + kZipCodeDatabaseFile));
        QVERIFY(QFile::copy(fixture_->dataPath() + kCompanyDatabaseFile,
                            longFolder + kCompanyDatabaseFile));
        QCOMPARE(ChangeDataFolder(state(), longFolder, [] { QFAIL("no sign-in expected"); }),
                 DataFolderOutcome::StayOpen);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Cannot Change Data Drive"));
        QVERIFY(program_->messages.last().text.startsWith(QStringLiteral(
            "The path of the folder is longer than the 166 bytes the settings file can hold")));
        QCOMPARE(rememberedDataFolder(), fixture_->dataPath());
        QCOMPARE(state().paths.dataPath, fixture_->dataPath());
    }

    void aFolderWithOnlyTheTemplateGetsANewDatabaseAndIsRememberedAfterTheSignIn() {
        test::copyFileOrThrow(DataFolderFixture::freshTemplatePath(),
                              other_ + kTemplateDatabaseFile);
        test::copyFileOrThrow(fixture_->dataPath() + kZipCodeDatabaseFile,
                              other_ + kZipCodeDatabaseFile);
        bool signedIn = false;
        // Only the template and the zip codes are offered, so the change makes a new Ovra.mdb from
        // the template.
        QCOMPARE(ChangeDataFolder(state(), other_,
                                  [&] {
                                      QCOMPARE(rememberedDataFolder(), fixture_->dataPath());
                                      signedIn = true;
                                  }),
                 DataFolderOutcome::Changed);
        QVERIFY(signedIn);
        QCOMPARE(state().paths.dataPath, other_);
        QVERIFY(QFile::exists(other_ + kCompanyDatabaseFile));
        QCOMPARE(rememberedDataFolder(), other_);
    }

    void aSignInGivenUpOnTheNewFolderKeepsTheOldOneForTheNextStart() {
        test::copyFileOrThrow(fixture_->dataPath() + kCompanyDatabaseFile,
                              other_ + kCompanyDatabaseFile);
        test::copyFileOrThrow(fixture_->dataPath() + kZipCodeDatabaseFile,
                              other_ + kZipCodeDatabaseFile);
        // Sign-in ends the program. The exception passes out of ChangeDataFolder, and the old
        // folder stays remembered for the next start.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, ChangeDataFolder(state(), other_, [] {
                                     throw ProgramEnded("sign-in ended");
                                 }));
        QCOMPARE(rememberedDataFolder(), fixture_->dataPath());
        QVERIFY(state().startUp.dataPathOverride.isEmpty());
    }

    void aFolderTheSettingsCannotHoldStaysForTheRestOfTheRun() {
        test::copyFileOrThrow(fixture_->dataPath() + kCompanyDatabaseFile,
                              other_ + kCompanyDatabaseFile);
        test::copyFileOrThrow(fixture_->dataPath() + kZipCodeDatabaseFile,
                              other_ + kZipCodeDatabaseFile);
        QCOMPARE(ChangeDataFolder(state(), other_,
                                  [] {
                                      // A directory takes the settings file's place during
                                      // sign-in, so the new folder cannot be written to it.
                                      QVERIFY(QFile::remove(paths::settingsFile()));
                                      QVERIFY(QDir().mkpath(paths::settingsFile()));
                                  }),
                 DataFolderOutcome::Changed);
        // The change still succeeds and tells the user the folder holds only for this run.
        QCOMPARE(program_->messages.last().title, QStringLiteral("Change Data Drive"));
        QVERIFY(program_->messages.last().text.contains(
            QStringLiteral("It stays the data folder until the program ends")));

        const QString backups = fixture_->root() + QStringLiteral("Backups/");
        QVERIFY(QDir().mkpath(backups));
        // A Back Up afterwards still works on the new folder and leaves it as the data folder.
        QCOMPARE(BackUpDatabase(state(), backups), BackupOutcome::Finished);
        QCOMPARE(state().paths.dataPath, other_);
        QVERIFY(state().companyDatabase);
    }

    void theFolderInUseChangesNothing() {
        // "./" names the same folder, so the paths must be compared in a normalised form for this
        // to count as unchanged.
        QCOMPARE(ChangeDataFolder(state(), fixture_->dataPath() + QStringLiteral("./"),
                                  [] { QFAIL("no sign-in expected"); }),
                 DataFolderOutcome::Unchanged);
        QVERIFY(state().companyDatabase);
    }

    void withoutADatabaseTheNewFolderGetsTheWholeStart() {
        // Puts the state back to a start that found no data drive, with neither database open.
        state().companyDatabase.reset();
        state().zipCodeDatabase.reset();
        state().startUp.isDataDriveMissing = true;
        state().startUp.startUpFlag = StartUpStage::Starting;
        bool enabled = false;
        state().enableMainMenus = [&] { enabled = true; };
        bool signedIn = false;
        // Changing to the fixture's own folder from that state runs the whole start: sign-in, main
        // menus enabled, the missing flag cleared, and the stage Started.
        QCOMPARE(ChangeDataFolder(state(), fixture_->dataPath(), [&] { signedIn = true; }),
                 DataFolderOutcome::Changed);
        QVERIFY(signedIn);
        QVERIFY(enabled);
        QVERIFY(!state().startUp.isDataDriveMissing);
        QCOMPARE(state().startUp.startUpFlag, StartUpStage::Started);
        // The backup mode set in init survives the start.
        QCOMPARE(state().startUp.backupMode, BackupMode::ChangeDataDrive);
        QVERIFY(state().companyDatabase);
    }

private:
    // The alternative data folder under the fixture root, ending in a separator.
    QString other_;
};

OVRA_TEST(DataFolderChangeTest)
#include "DataFolderChangeTest.moc"
