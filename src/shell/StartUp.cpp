#include "shell/StartUp.h"

#include "core/AppState.h"
#include "core/ClearTextPasswords.h"
#include "core/DiskErrors.h"
#include "core/KeptFiles.h"
#include "core/OptionsStore.h"
#include "core/OtherUsersFiles.h"
#include "core/RecordLocks.h"
#include "core/SettingsRecord.h"
#include "core/VersionText.h"
#include "orders/CardKeyCheck.h"
#include "orders/CardVault.h"
#include "orders/ClearCardValues.h"
#include "platform/CommandSweeps.h"
#include "platform/DatabaseCopy.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/ProgramEnded.h"
#include "platform/StoredValues.h"
#include "platform/WithheldAccess.h"
#include "platform/WorkOnItsOwnThread.h"
#include "schema/LayoutVersion.h"
#include "schema/SchemaCheck.h"
#include "schema/StartUpTables.h"
#include "schema/UpgradeDatabase.h"
#include "shell/BusyCompanyWait.h"
#include "shell/CompanyFiles.h"
#include "shell/CompanyWriteOut.h"
#include "shell/EndedProgramsFiles.h"
#include "shell/FirstDayFiles.h"
#include "shell/LockedRecordKinds.h"
#include "shell/OlderInstallations.h"
#include "shell/SampleDateShift.h"
#include "shell/SharedDriveWarning.h"
#include "shell/StartUpWorkWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cmath>
#include <future>
#include <unistd.h>

namespace ovra {

namespace {

const QString kVersionErrorTitle = QStringLiteral("Database Version Error");
const QString kNotCompatible =
    QStringLiteral("\n\nThis version of the database is NOT compatible with program.\n\n"
                   "Call the technical support number on About Screen for help.");
const QString kChangeDataDrive = QStringLiteral("\n\nStart Ovra anyway and change Data Drive?");
const QString kCannotConnectTitle = QStringLiteral("Cannot Connect to Database");
const QString kCannotOpenTitle = QStringLiteral("Cannot Open Database");
const QString kForeignObjectsTitle = QStringLiteral("Objects Not Made by Ovra");
const QString kZipCodesTitle = QStringLiteral("Zip Code Database");
const QString kSweepNotice =
    QStringLiteral("Clearing the working files of programs that have ended...");
const QString kCheckNotice = QStringLiteral("Checking the company database...");
constexpr float kOldestVersion = 3;
constexpr float kCurrentVersion = 6;
constexpr int kCompactEvery = 7;
constexpr double kBackupWarningRestampDays = 1000;

QString missingDatabaseText(const QString& database) {
    return QStringLiteral("The company database is missing from its data folder:\n\n") + database +
           QStringLiteral("\n\nA new company was not made in its place. Put the database back "
                          "from a back-up (its %1 with its %2), or change Data Drive to the folder "
                          "that holds it. To start a new company instead, copy %3 to %1 in the "
                          "data folder.")
               .arg(kCompanyDatabaseFile, kCardKeyFile, kTemplateDatabaseFile);
}

QString damagedDatabaseText(const QString& database, const QString& finding) {
    return kDamagedDatabaseText + QStringLiteral("\n\n") + database + QStringLiteral("\n\n") +
           finding +
           QStringLiteral("\n\nNothing was written to it. Restore the company from a back-up: "
                          "put the back-up's %1 (with its %2) in its place, or %3, the copy of "
                          "the last compaction, renamed %1.")
               .arg(kCompanyDatabaseFile, kCardKeyFile, kBackupFile);
}

[[noreturn]] void stopWithWarning(AppState& state, const QString& text, const QString& title) {
    state.messages.warning(text, title);
    throw ProgramEnded("start-up cannot go on");
}

void readSettings(AppState& state) {
    state.paths.programPath = paths::programFolder();
    const QString file = paths::settingsFile();
    auto record = readSettingsRecord(file);
    if (!record) {
        record = SettingsRecord::withDefaults(paths::defaultDataFolder());
        writeSettingsRecord(file, *record);
    }
    QString dataPath = state.startUp.dataPathOverride.isEmpty() ? record->settingsDataPath.trimmed()
                                                                : state.startUp.dataPathOverride;
    // A record that names no folder (damaged, or a default folder too long to remember) starts
    // on the default folder.
    if (dataPath.isEmpty()) {
        dataPath = paths::defaultDataFolder();
    }
    state.startUp.isDataFolderInUse =
        record->isDataFolderInUse() && state.startUp.dataPathOverride.isEmpty();
    state.paths.dataPath = paths::withTrailingSlash(dataPath);
    // From the path's text alone: on a first start the data folder is made only after this, and
    // every start must find the same lists and pictures.
    const QFileInfo folder(QDir::cleanPath(state.paths.dataPath));
    state.paths.installPath = state.paths.dataPath;
    if (folder.fileName().compare(QStringLiteral("Data"), Qt::CaseInsensitive) == 0) {
        state.paths.installPath = paths::withTrailingSlash(folder.path());
    }
    state.paths.graphicsPath = state.paths.installPath + QStringLiteral("Graphics/");
}

bool isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

// The default data folder starts out with the installation's template and zip codes, so a first
// start needs no set-up by hand. A folder the user chose is left as it is.
void installFirstStartFiles(AppState& state) {
    const QString data = state.paths.dataPath;
    if (data != paths::defaultDataFolder() || !makePrivateFolder(data).isMade()) {
        return;
    }
    const QString program = state.paths.programPath;
    if (!isFile(data + kCompanyDatabaseFile) && !isFile(data + kTemplateDatabaseFile) &&
        isFile(program + kTemplateDatabaseFile)) {
        CopyDataFile(state.messages, program + kTemplateDatabaseFile, data + kTemplateDatabaseFile);
    }
    if (!isFile(data + kZipCodeDatabaseFile) && isFile(program + kZipCodeDatabaseFile)) {
        CopyDataFile(state.messages, program + kZipCodeDatabaseFile, data + kZipCodeDatabaseFile);
    }
}

// Leaves the main window with only the commands that need no database, or ends the program.
void startWithoutDatabase(AppState& state, const QString& text, const QString& title) {
    state.closeCompanyDatabase();
    state.zipCodeDatabase.reset();
    state.startUp.isDataDriveMissing = true;
    if (state.disableMainMenus) {
        state.disableMainMenus();
    }
    if (!state.messages.question(text + kChangeDataDrive, title)) {
        throw ProgramEnded("no data folder");
    }
}

// The company database, from an older installation or the template when it is missing. False
// when the data folder holds no database at all and the user starts without one.
bool ensureCompanyDatabase(AppState& state) {
    const QString data = state.paths.dataPath;
    const QString database = data + kCompanyDatabaseFile;
    const QString templateFile = data + kTemplateDatabaseFile;
    // A folder that cannot be listed tells nothing about its files: it counts as holding none.
    // One the system keeps from this user is named as such, not as missing.
    if (data.isEmpty() || !QFileInfo(data).isDir() || !QFileInfo(data).isReadable() ||
        (!isFile(database) && !isFile(templateFile))) {
        const std::optional<WithheldAccess> withheld =
            data.isEmpty() ? std::nullopt : withheldFolder(data);
        startWithoutDatabase(
            state,
            withheld ? withheldAccessMessage(*withheld)
                     : QStringLiteral("The Data Drive is currently not available:\n\n") + database,
            kCannotConnectTitle);
        return false;
    }
    // A company the system keeps from this user is not missing either, and cannot be worked on.
    if (const std::optional<WithheldAccess> withheld = withheldFile(database, R_OK | W_OK)) {
        startWithoutDatabase(state, withheldAccessMessage(*withheld), kCannotConnectTitle);
        return false;
    }
    // A folder that held the company before has lost it: a new sample company in its place
    // would hide the loss.
    if (!isFile(database) && state.startUp.isDataFolderInUse) {
        startWithoutDatabase(state, missingDatabaseText(database), kCannotConnectTitle);
        return false;
    }
    TakeOverOlderDatabase(state.messages, data, state.paths.installPath, olderInstallations());
    if (!isFile(database)) {
        if (!isFile(templateFile)) {
            stopWithWarning(
                state,
                QStringLiteral("Reinstall the Ovra Small Business Software or restore from "
                               "backup."),
                QStringLiteral("Database Not Found"));
        }
        state.startUp.isNewDatabase = CopyDataFile(state.messages, templateFile, database);
    }
    if (!isFile(data + kZipCodeDatabaseFile)) {
        stopWithWarning(state, QStringLiteral("Reinstall the Ovra Small Business Software."),
                        QStringLiteral("Zip Code Database Not Found"));
    }
    return true;
}

// Which start checks the company database for damage before anything is written to it: the
// program start, unless it compacts, where the check of the compacted copy serves.
enum class DamageCheck { None, UnlessCompacting, Always };

// The start that finds more than seven starts counted compacts.
bool compactsAt(const QVariant& counted) {
    return !counted.isNull() && counted.toInt() > kCompactEvery;
}

QVariant countedStarts(Database& db) {
    return db.scalar(QStringLiteral("SELECT CompactCounter FROM CompactCount"));
}

bool isCompactionDue(Database& db) {
    try {
        return compactsAt(countedStarts(db));
    } catch (const DatabaseError& error) {
        if (error.isBusy()) {
            throw;
        }
        // A start that cannot read the count does not compact.
        return false;
    }
}

// The copies in the data folder from which the company can be put back, as the user finds them;
// empty when there are none. Restore is off while no company is open, so the way back is by hand.
QString wayBackText(const QString& dataPath) {
    QStringList copies;
    if (isFile(dataPath + kBeforeRestoreFile)) {
        copies << QStringLiteral("%1, the company as it was before the last restore")
                      .arg(QDir::toNativeSeparators(dataPath + kBeforeRestoreFile));
    }
    if (isFile(dataPath + kPreUpgradeCopyFile)) {
        copies << QStringLiteral("%1, the company as it was before its upgrade")
                      .arg(QDir::toNativeSeparators(dataPath + kPreUpgradeCopyFile));
    }
    const QString backups = defaultBackupFolder(dataPath);
    if (isFile(backups + kCompanyDatabaseFile)) {
        copies << QStringLiteral("%1, the last back-up made there")
                      .arg(QDir::toNativeSeparators(backups + kCompanyDatabaseFile));
    }
    if (copies.isEmpty()) {
        return {};
    }
    return QStringLiteral("\n\nThe data folder holds copies of the company:\n") +
           copies.join(QLatin1Char('\n')) +
           QStringLiteral("\nWith the program closed, one of them can be put in place of %1 "
                          "(renamed %1), or change Data Drive to a folder that holds another.")
               .arg(kCompanyDatabaseFile);
}

// Runs `read` on the company's file beside the window, through the program's reader of it, for the
// reads of the start that go through the whole file or its largest table (a second or more on a
// large company): the splash paints and answers meanwhile (End cuts the read short), and `read`
// waits for another program's lock as the start's statements wait. Where the reader cannot serve,
// or the program's connection has a transaction open (whose writes it must see), it runs on the
// program's connection.
void readBesideTheWindow(AppState& state, const BackgroundReader::Read& read) {
    Database& company = state.company();
    if (const std::optional<Database::FileId>& file = company.openedFile();
        file && !company.inTransaction()) {
        const BackgroundReader::Outcome outcome =
            state.companyReader.readAndWait({company.path(), *file, startMoment(state)}, read,
                                            [&state](const BackgroundReader::HasEnded& hasEnded) {
                                                waitForStartUpWork(state, kCheckNotice, hasEnded);
                                            });
        if (outcome == BackgroundReader::Outcome::Read) {
            return;
        }
    }
    read(company);
}

// The engine's first finding of the quick check of the company's file, empty when none.
QString companyDamage(AppState& state) {
    QString found;
    readBesideTheWindow(
        state, [&found](Database& db) { found = databaseDamage(db, DatabaseCheck::Quick); });
    return found;
}

// The company's file on its disk before the window thread's first write to it: one the disk did
// not take whole refuses the start, after offering the change of data folder.
bool isCompanyOnDisk(AppState& state, CompanyWriteOut& writeOut) {
    const int error = writeOut.awaitEnd(state);
    if (error == 0) {
        return true;
    }
    startWithoutDatabase(
        state,
        QStringLiteral("The company database could not be written to its disk:"
                       "\n\n") +
            diskErrorMessage(error, CopySide::Target, state.paths.dataPath + kCompanyDatabaseFile) +
            QStringLiteral("\n\nNothing was written to it."),
        kCannotOpenTitle);
    return false;
}

// What holds no rows of the company (triggers, views, indexes, the planner's statistics) may be
// dropped, and the program's own indexes made again, after a question; what holds rows refuses
// the file with the way back. Nothing is written before the user says Yes, and nothing to a
// damaged file; when mending fails, nothing of it is kept. The mended file is checked again at
// the same layout before anything uses it: another program may have changed it while the question
// was open. False when the start cannot go on with this file.
bool mendForeignObjects(AppState& state, const QString& file,
                        const schema::SchemaFindings& findings,
                        std::optional<schema::Layout> layout, CompanyWriteOut& writeOut) {
    const QString text =
        schema::schemaFindingsText(findings, QStringLiteral("The company database")) +
        QStringLiteral("\n\n") + file;
    if (!findings.onlyMendable()) {
        startWithoutDatabase(state,
                             text +
                                 QStringLiteral("\n\nThe program cannot mend this without "
                                                "changing the company's rows. ") +
                                 schema::nothingWrittenText(state.company()) +
                                 wayBackText(state.paths.dataPath),
                             kCannotOpenTitle);
        return false;
    }
    QString damage;
    runWaitingForOtherPrograms(state, [&] { damage = companyDamage(state); });
    if (!damage.isEmpty()) {
        startWithoutDatabase(state, damagedDatabaseText(file, damage), kCannotOpenTitle);
        return false;
    }
    const QString offer = findings.indexesToMake.isEmpty()
                              ? QStringLiteral("Drop them and go on?")
                              : QStringLiteral("Drop what the program does not make, make its own "
                                               "indexes again and go on?");
    if (!state.messages.question(text + QStringLiteral("\n\nThey hold no rows of the company. ") +
                                     offer,
                                 kForeignObjectsTitle)) {
        startWithoutDatabase(
            state,
            QStringLiteral("The company database was left as it was:\n\n") + file +
                (state.company().wasWriteAheadLogged()
                     ? QStringLiteral("\n\n") + schema::nothingWrittenText(state.company())
                     : QString()),
            kCannotOpenTitle);
        return false;
    }
    if (!isCompanyOnDisk(state, writeOut)) {
        return false;
    }
    try {
        // Asked once: a mend that meets another program's lock waits and runs again whole.
        runWaitingForOtherPrograms(state, [&] { schema::mendSchema(state.company(), findings); });
    } catch (const DatabaseError& error) {
        startWithoutDatabase(state,
                             QStringLiteral("The company database could not be mended:\n\n") +
                                 file + QStringLiteral("\n\n") + error.engineMessage() +
                                 QStringLiteral("\n\nNothing of it was kept: the database is as "
                                                "it was.") +
                                 wayBackText(state.paths.dataPath),
                             kCannotOpenTitle);
        return false;
    }
    schema::SchemaFindings left;
    runWaitingForOtherPrograms(
        state, [&] { left = schema::companySchemaFindings(state.company(), layout); });
    if (!left.isEmpty()) {
        startWithoutDatabase(
            state,
            schema::schemaFindingsText(left, QStringLiteral("The company database")) +
                QStringLiteral("\n\n") + file +
                QStringLiteral("\n\nThis was found when the database was checked again after "
                               "the mend. ") +
                schema::nothingWrittenText(state.company()) + wayBackText(state.paths.dataPath),
            kCannotOpenTitle);
        return false;
    }
    return true;
}

// A zip-code database with objects of its own is not used: its look-up could run them. The user
// is told once a run and types city and state.
void checkZipCodes(AppState& state, const QString& file) {
    const QString problem =
        schema::schemaFindingsText(schema::zipCodeSchemaFindings(*state.zipCodeDatabase),
                                   QStringLiteral("The zip-code database"));
    if (problem.isEmpty()) {
        return;
    }
    state.zipCodeDatabase.reset();
    if (!state.startUp.isZipCodeProblemTold) {
        state.startUp.isZipCodeProblemTold = true;
        state.messages.warning(problem + QStringLiteral("\n\n") + file +
                                   QStringLiteral("\n\nIt is not used: type the city and state "
                                                  "of each address."),
                               kZipCodesTitle);
    }
}

// The company's schema judged and its layout version read. False when it is damaged, foreign or
// holds no version, after offering the change of data folder. The schema is read from the
// catalogue before any other statement runs on the file.
bool readCompanyVersion(AppState& state, DamageCheck check, CompanyWriteOut& writeOut) {
    const QString file = state.paths.dataPath + kCompanyDatabaseFile;
    // What could run code is looked for before anything reads the file; what else is foreign is
    // known once the version says which layout to compare with, and the user is asked about
    // everything at once.
    schema::SchemaFindings findings;
    runWaitingForOtherPrograms(
        state, [&] { findings = schema::companySchemaFindings(state.company(), std::nullopt); });
    if (!findings.onlyMendable()) {
        return mendForeignObjects(state, file, findings, std::nullopt, writeOut);
    }
    // Counting starts reads a table that may still be a view: the damage check then always runs.
    QString damage;
    runWaitingForOtherPrograms(state, [&] {
        if (check == DamageCheck::Always || !findings.isEmpty() ||
            (check == DamageCheck::UnlessCompacting && !isCompactionDue(state.company()))) {
            damage = companyDamage(state);
        }
    });
    if (!damage.isEmpty()) {
        startWithoutDatabase(state, damagedDatabaseText(file, damage), kCannotOpenTitle);
        return false;
    }
    std::optional<float> version;
    std::optional<schema::Layout> layout;
    runWaitingForOtherPrograms(state, [&] {
        // The version and the tables it is judged by are read at one moment: another program's
        // upgrade step may commit between two reads.
        Transaction snapshot(state.company(), Transaction::Kind::Snapshot);
        version = schema::readLayoutVersion(state.company());
        // A database the program knows the layout of must be of the data model there, or the
        // first window to read a missing table would fail.
        if (version && *version >= kOldestVersion && *version <= kCurrentVersion) {
            layout = schema::layoutOfStoredVersion(*version);
            findings = schema::companySchemaFindings(state.company(), layout);
        }
        snapshot.commit();
    });
    if (!findings.isEmpty() && !mendForeignObjects(state, file, findings, layout, writeOut)) {
        return false;
    }
    if (!version) {
        throw DatabaseError(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion"),
                            QStringLiteral("It holds no layout version."));
    }
    state.startUp.databaseVersion = *version;
    return true;
}

// Opens both databases, judges their schemas and reads the layout version. False when either
// cannot be opened, the company database is damaged, has no readable version or is not of the
// data model at its version, after offering the change of data folder. Another program may hold
// the company's lock for long (its upgrade, a compaction): the start waits for it and keeps its
// connection between looks.
bool openDatabases(AppState& state, DamageCheck check) {
    QString file = state.paths.dataPath + kCompanyDatabaseFile;
    try {
        runWaitingForOtherPrograms(state, [&] {
            if (!state.companyDatabase) {
                OpenCompanyDatabase(state, startMoment(state));
            }
        });
        // Written out beside the reads, so that the first write pays only for its own pages.
        CompanyWriteOut writeOut(state);
        if (!readCompanyVersion(state, check, writeOut) || !isCompanyOnDisk(state, writeOut)) {
            return false;
        }
        file = state.paths.dataPath + kZipCodeDatabaseFile;
        runWaitingForOtherPrograms(state, [&] {
            OpenZipCodeDatabase(state);
            checkZipCodes(state, file);
        });
    } catch (const DatabaseError& error) {
        startWithoutDatabase(state,
                             error.isDamage()
                                 ? damagedDatabaseText(file, error.engineMessage())
                                 : QStringLiteral("The database cannot be opened:\n\n") + file +
                                       QStringLiteral("\n\n") + error.engineMessage(),
                             kCannotOpenTitle);
        return false;
    }
    return true;
}

void showStartUpNotice(AppState& state, const QString& notice) {
    if (state.showStartUpNotice) {
        state.showStartUpNotice(notice);
    }
}

// The wait for another program's upgrade: in the event loop when there is a splash, else the
// upgrade's own pause.
schema::UpgradeWait waitForOtherProgram(AppState& state) {
    if (!state.waitOnStartUp) {
        return {};
    }
    return [&state](const QString& notice) { waitOnStartUpOrEnd(state, notice); };
}

void checkAndUpgradeVersion(AppState& state) {
    const float version = float(state.startUp.databaseVersion);
    if (version < kOldestVersion) {
        stopWithWarning(state,
                        QStringLiteral("Database is Version") + versionText(version) +
                            QStringLiteral(".") + kNotCompatible,
                        kVersionErrorTitle);
    }
    if (version < kCurrentVersion) {
        schema::UpgradeDatabase(state.company(), state.company().path(), state.messages,
                                waitForOtherProgram(state), state.startUp.busyMoment);
        showStartUpNotice(state, {});
        return;
    }
    if (version > kCurrentVersion) {
        stopWithWarning(state,
                        QStringLiteral("Program is v6.0 but Database is from version") +
                            versionText(version) + QStringLiteral(".") + kNotCompatible,
                        kVersionErrorTitle);
    }
}

// The tables the program keeps for itself, made or brought to their present shape once the
// database is at the current layout, and the claim of an upgrade killed after its last step. A
// database that refuses the write is told of it at the first record lock; the start goes on.
void completeProgramTables(AppState& state) {
    runWaitingForOtherPrograms(state, [&] {
        try {
            schema::completeStartUpTables(state.company(), schema::Layout::V60);
        } catch (const DatabaseError& error) {
            if (error.isBusy()) {
                throw;
            }
        }
    });
    runWaitingForOtherPrograms(state, [&] { schema::removeEndedUpgradeClaim(state.company()); });
}

// Card values still kept in clear by an older database are sealed before anyone reads them. How
// many orders had them.
int sealCardValues(AppState& state) {
    try {
        CardVault vault = CardVault::forDataFolder(state.paths.dataPath);
        int sealed = 0;
        runWaitingForOtherPrograms(state, [&] {
            // Finding that there is nothing to seal reads every order.
            bool needsSealing = true;
            readBesideTheWindow(
                state, [&needsSealing](Database& db) { needsSealing = needsCardSealing(db); });
            if (needsSealing) {
                sealed = sealClearCardValues(state.company(), vault);
            } else {
                keepCheckOfFittingKey(state.company(), vault);
            }
        });
        return sealed;
    } catch (const DatabaseError& error) {
        state.messages.warning(
            QStringLiteral("The card numbers of the orders could not be sealed.\n\n") +
                error.engineMessage(),
            QStringLiteral("Card Numbers"));
    }
    return 0;
}

// Copies made before the company's card numbers were sealed and its passwords hashed hold them
// in clear: the upgrade's copy goes once the upgrade is done (the database it would restore is
// past), and the compaction copies go with the start that sealed or hashed what they hold. One
// that cannot be deleted is named, as is the copy kept from before the last restore: that one is
// the way back from the restore, so the user decides. Another user's upgrade copy that the folder
// keeps from this user is that user's to delete, at that user's next start: it is not named at
// every start of this one.
void discardCopiesOfClearSecrets(AppState& state, bool sealedOrHashed) {
    const QString data = state.paths.dataPath;
    QStringList copies{kPreUpgradeCopyFile};
    if (sealedOrHashed) {
        copies << kBackupFile << kOlderBackupFile;
    }
    QStringList named;
    for (const QString& copy : copies) {
        QFile file(data + copy);
        if (const QString others = othersFileRefusal(file.fileName()); !others.isEmpty()) {
            if (sealedOrHashed) {
                named << others;
            }
        } else if (file.exists() && !file.remove()) {
            named << QStringLiteral("%1 could not be deleted: %2")
                         .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
        }
    }
    if (sealedOrHashed && QFile::exists(data + kBeforeRestoreFile)) {
        named << QStringLiteral("%1 is the company database as it was before the last restore, "
                                "kept as the way back from it")
                     .arg(QDir::toNativeSeparators(data + kBeforeRestoreFile));
    }
    if (!named.isEmpty()) {
        state.messages.warning(
            QStringLiteral("These copies of the company database may hold card numbers and "
                           "passwords in clear text:\n\n") +
                named.join(QLatin1Char('\n')) +
                QStringLiteral("\n\nDelete them when they are no longer needed; until then keep "
                               "them as safe as the card numbers themselves."),
            QStringLiteral("Copies With Clear Secrets"));
    }
}

// The data folder's sweep reads every name in it, and another user may have left many there: it
// runs off the window thread, begun as soon as the data folder is known, while the start opens and
// checks the company. It is the one reading of the folder the start makes: the working files the
// start writes there later (the upgrade's copy, the card key, the compaction's) do not read it
// again; and a command that ends with this start (Back Up, Restore) and has swept the folder for
// the same files already hands over what its sweep found. So does a back-up into the folder Back
// Up offers in the data folder, which the same thread sweeps after the data folder: that folder
// itself, never one a link in its place leads to (whose sweep is not the start's to name).
std::future<SweptDataFolder> beginSweep(CommandSweeps& sweeps, const QString& dataPath) {
    EarlierSweeps earlier{
        sweeps.sweptWork(dataPath, dataFolderWrittenFiles()),
        sweeps.sweptWork(offeredBackupFolder(dataPath).descriptor(), backupWrittenFiles())};
    if (!earlier.dataFolder) {
        sweeps.takeAsSwept(dataPath, dataFolderWrittenFiles());
    }
    return workOnItsOwnThread(
        [dataPath, earlier] { return sweepEndedProgramsFiles(dataPath, earlier); });
}

// The sweep's findings once it is done. After a moment the splash says what the start waits for
// and offers End (the program then ends once the sweep has); without a splash the caller's busy
// cursor shows the wait.
SweptDataFolder sweepDone(AppState& state, std::future<SweptDataFolder>& sweep) {
    waitForStartUpWork(state, kSweepNotice, [&sweep] {
        return sweep.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
    });
    return sweep.get();
}

QStringList shownPaths(const QStringList& paths) {
    QStringList shown;
    for (const QString& path : paths) {
        shown << QDir::toNativeSeparators(path);
    }
    return shown;
}

// What a program killed on this computer left behind (its record locks, with the order or the
// customer it was adding, and its working files) goes before anyone can meet it. A database that
// refuses the write keeps its locks for the next lock test; the start goes on. The way back of a
// restore that was cut short is kept, and named to the user this once; a folder under a working
// folder's name that the program did not leave so is named at each start that finds it.
void clearEndedProgramsWork(AppState& state, std::future<SweptDataFolder>& sweep) {
    registerLockedRecordKinds();
    try {
        runWaitingForOtherPrograms(state, [&] { clearEndedProgramsLocks(state.company()); });
    } catch (const DatabaseError&) {
    }
    const SweptDataFolder swept = sweepDone(state, sweep);
    if (!swept.keptWaysBack.isEmpty()) {
        state.messages.warning(
            QStringLiteral("A restore of the company database was cut short. The copy of the "
                           "database it was keeping has been kept, named by the time the copy "
                           "was made:\n\n") +
                shownPaths(swept.keptWaysBack).join(QLatin1Char('\n')) +
                QStringLiteral("\n\nIt is the database as it was before that restore or, when "
                               "that restore had already put its own ") +
                kBeforeRestoreFile +
                QStringLiteral(" in place, the way back of the restore before it. The database "
                               "now open is either the one from before that restore or the "
                               "restored one. If it is not the one you expect, close the program "
                               "and put the copy you want in place of ") +
                kCompanyDatabaseFile +
                QStringLiteral("; otherwise delete the kept file once it is no longer needed."),
            QStringLiteral("Restore Cut Short"));
    }
    if (!swept.untouchedFolders.isEmpty()) {
        state.messages.warning(
            QStringLiteral("These folders in the data folder are named as this program's "
                           "working folders, but they are not as the program leaves them "
                           "(another mode, or files in them it never writes). Nothing in them "
                           "was touched:\n\n") +
                shownPaths(swept.untouchedFolders).join(QLatin1Char('\n')) +
                QStringLiteral("\n\nMove out what you want to keep, then delete the folders; "
                               "until then they are named at every start."),
            QStringLiteral("Folders Not Made by Ovra"));
    }
}

void shiftSampleDates(AppState& state) {
    try {
        runWaitingForOtherPrograms(
            state, [&] { MoveSampleDatesToCurrentMonth(state.company(), state.clock.today()); });
    } catch (const DatabaseError& error) {
        state.messages.warning(
            QStringLiteral("The sample dates could not be moved into this month.\n\n") +
                error.engineMessage(),
            QStringLiteral("Sample Dates"));
    }
}

// Counts this start and compacts at most once: the start that finds more than seven starts
// counted restarts the count first, then compacts, and counts itself again. Whatever becomes of
// the compaction (done, refused at once by another program's hold on the company, or failed and
// told once), the next is tried eight starts later, never at every start.
bool countStartAndCompact(AppState& state) {
    const auto setCount = [&state](int counter) {
        runWaitingForOtherPrograms(state, [&] {
            state.company().exec(QStringLiteral("UPDATE CompactCount SET CompactCounter = ?"),
                                 {counter});
        });
    };
    try {
        QVariant counted;
        runWaitingForOtherPrograms(state, [&] { counted = countedStarts(state.company()); });
        if (counted.isNull()) {
            return true;
        }
        if (!compactsAt(counted)) {
            setCount(counted.toInt() + 1);
            return true;
        }
        setCount(0);
        runWaitingForOtherPrograms(state, [&] { ClearReportTables(state.company()); });
        state.closeCompanyDatabase();
        state.zipCodeDatabase.reset();
        showStartUpNotice(state, kCompactingNotice);
        const CompactionOutcome compaction = CompactCompanyDatabase(state);
        showStartUpNotice(state, {});
        // The compacted copy was checked; a database left as it was is checked now.
        if (!openDatabases(state, compaction == CompactionOutcome::Compacted
                                      ? DamageCheck::None
                                      : DamageCheck::Always)) {
            return false;
        }
        setCount(1);
    } catch (const DatabaseError&) {
        // The count only paces the compaction; a start that cannot record it loses nothing, and
        // does not compact.
    }
    return true;
}

void decideBackupReminder(AppState& state) {
    state.startUp.isBackupReminderDue = false;
    const QDateTime last = dateTimeFromStored(
        state.company().scalar(QStringLiteral("SELECT LastBackupWarning FROM LastBackupWarning")));
    if (!last.isValid()) {
        return;
    }
    const QDateTime now = state.clock.nowToSecond();
    const double days = std::nearbyint(double(last.msecsTo(now)) / (24.0 * 3600 * 1000));
    const bool due = days <= kBackupWarningRestampDays && days >= state.options.backupReminderDays;
    if (days > kBackupWarningRestampDays || due) {
        state.company().exec(QStringLiteral("UPDATE LastBackupWarning SET LastBackupWarning = ?"),
                             {storedDateTime(now)});
    }
    state.startUp.isBackupReminderDue = due;
}

} // namespace

void InitializeProgram(AppState& state) {
    CommandSweeps sweeps;
    state.startUp.isNewDatabase = false;
    state.startUp.isCardKeyProblemTold = false;
    readSettings(state);
    installFirstStartFiles(state);
    const bool isProgramStart = state.startUp.startUpFlag != StartUpStage::Started &&
                                state.startUp.backupMode != BackupMode::ChangeDataDrive;
    if (isProgramStart && state.paths.dataPath == paths::defaultDataFolder()) {
        MoveFirstDayFiles(state.messages, state.paths);
    }
    if (!ensureCompanyDatabase(state)) {
        return;
    }
    // A start that ends early waits for the sweep as it goes.
    std::future<SweptDataFolder> sweep = beginSweep(sweeps, state.paths.dataPath);
    if (!openDatabases(state, isProgramStart ? DamageCheck::UnlessCompacting : DamageCheck::None)) {
        return;
    }
    // Once as the program opens a data folder: at its start and at each change of data folder,
    // not again as Back Up or Restore open the same folder anew.
    if (state.startUp.startUpFlag != StartUpStage::Started ||
        state.startUp.backupMode == BackupMode::ChangeDataDrive) {
        warnOfSharedDriveLocks(state);
    }
    if (state.startUp.dataPathOverride.isEmpty()) {
        rememberDataFolderInUse(paths::settingsFile());
    }
    checkAndUpgradeVersion(state);
    completeProgramTables(state);
    int hashed = 0;
    runWaitingForOtherPrograms(state, [&] { hashed = hashClearTextPasswords(state.company()); });
    const int sealed = sealCardValues(state);
    discardCopiesOfClearSecrets(state, hashed + sealed > 0);
    clearEndedProgramsWork(state, sweep);
    if (state.startUp.backupMode == BackupMode::ChangeDataDrive) {
        runWaitingForOtherPrograms(state, [&] { OptionsStore(state).loadAll(); });
        return;
    }
    if (state.startUp.startUpFlag == StartUpStage::Started) {
        return;
    }
    if (state.startUp.isNewDatabase) {
        state.startUp.isNewDatabase = false;
        shiftSampleDates(state);
    }
    if (!countStartAndCompact(state)) {
        return;
    }
    runWaitingForOtherPrograms(state, [&] { OptionsStore(state).loadAll(); });
    if (state.fillFontSizeBox) {
        state.fillFontSizeBox();
    }
    runWaitingForOtherPrograms(state, [&] { decideBackupReminder(state); });
}

} // namespace ovra
