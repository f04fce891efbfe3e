#include "shell/BackupRestore.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/DiskErrors.h"
#include "core/KeptFiles.h"
#include "core/OptionsStore.h"
#include "core/OtherUsers.h"
#include "core/VersionText.h"
#include "platform/DatabaseCopy.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/FileCopy.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "schema/LayoutVersion.h"
#include "schema/RequiredTables.h"
#include "shell/CompanyFiles.h"
#include "shell/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ovra {

namespace {

constexpr float kOldestUsableVersion = 3;
constexpr float kNewestUsableVersion = 6;

const QString kInvalidDirectoryTitle = QStringLiteral("Invalid Directory");

void reportBackup(AppState& state, const QString& problem) {
    if (problem.isEmpty()) {
        state.messages.warning(QStringLiteral("Database successfully backed up."),
                               QStringLiteral("Back Up Complete"));
    } else {
        state.messages.warning(QStringLiteral("Database unsuccessfully backed up.\n\n") + problem,
                               QStringLiteral("Back Up Incomplete"));
    }
}

void reportRestore(AppState& state, const QString& problem) {
    if (problem.isEmpty()) {
        state.messages.warning(QStringLiteral("Database successfully restored."),
                               QStringLiteral("Restore Complete"));
    } else {
        state.messages.warning(QStringLiteral("Database unsuccessfully restored.\n\n") + problem,
                               QStringLiteral("Restore Incomplete"));
    }
}

bool othersAreSignedIn(AppState& state) {
    if (areOtherUsersSignedIn(state.company(), state.user.securityId)) {
        warnOtherUsersRunning(state.messages);
        return true;
    }
    return false;
}

} // namespace

QString defaultBackupFolder(const QString& dataPath) {
    return paths::withTrailingSlash(dataPath) + QStringLiteral("backup/");
}

namespace {

// Why an intact database cannot serve as a company database; empty when it can. It is checked as
// the start-up would run on it: a layout version the program knows, and every table the program
// reads at that version.
QString layoutProblem(const QString& path) {
    try {
        auto db = Database::open(path, Database::OpenMode::ReadOnly);
        if (!db->tableExists(QStringLiteral("ProgramVersion"))) {
            return QStringLiteral("The file is not an Ovra Small Business database.");
        }
        const std::optional<float> version = schema::readLayoutVersion(*db);
        if (!version) {
            return QStringLiteral("The database holds no layout version.");
        }
        if (*version < kOldestUsableVersion || *version > kNewestUsableVersion) {
            return QStringLiteral("The database is from version") + versionText(*version) +
                   QStringLiteral(", which this program cannot use.");
        }
        const QString missing =
            schema::missingCompanyTable(*db, schema::layoutOfStoredVersion(*version));
        if (!missing.isEmpty()) {
            return QStringLiteral("The database has no table %1, which this program reads.")
                .arg(missing);
        }
    } catch (const DatabaseError& error) {
        return QStringLiteral("The file cannot be read as a database: ") + error.engineMessage();
    }
    return {};
}

} // namespace

QString problemsWithDatabaseFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return QStringLiteral("The file ") + path + QStringLiteral(" does not exist.");
    }
    if (const QString damage = databaseFileProblem(path); !damage.isEmpty()) {
        return QStringLiteral("The file cannot be used as a database: ") + damage;
    }
    return layoutProblem(path);
}

QString writeCheckedCopy(const QString& source, const QString& target) {
    try {
        auto db = Database::open(source, Database::OpenMode::ReadOnly);
        return ovra::writeCheckedCopy(*db, target, layoutProblem);
    } catch (const DatabaseError& error) {
        return error.engineMessage();
    }
}

namespace {

// The restore is written into the live file rather than renamed over it, so another program of
// the same user that has it open works on the restored database instead of a removed file.
QString writeIntoLiveDatabase(Database& live, const QString& source) {
    try {
        auto restored = Database::open(source, Database::OpenMode::ReadOnly);
        replaceDatabaseContent(live, *restored);
    } catch (const DatabaseError& error) {
        return error.isBusy() ? kDatabaseBusyText : error.engineMessage();
    }
    return {};
}

} // namespace

BackupOutcome BackUpDatabase(AppState& state, const QString& chosenFolder) {
    const QString folder = paths::withTrailingSlash(chosenFolder);
    const QString target = folder + kCompanyDatabaseFile;
    if (paths::isSameFolder(folder, state.paths.dataPath)) {
        state.messages.warning(QStringLiteral("Cannot back up to data directory."),
                               kInvalidDirectoryTitle);
        return BackupOutcome::StayOpen;
    }
    if (const QString refusal = keptFileRefusal(target, state.paths.dataPath); !refusal.isEmpty()) {
        state.messages.warning(refusal, kInvalidDirectoryTitle);
        return BackupOutcome::StayOpen;
    }
    if (QFileInfo::exists(target) &&
        !state.messages.question(target + QStringLiteral("\nThis file already exists.\n\nReplace "
                                                         "existing file?"),
                                 QStringLiteral("Back Up Database?"))) {
        return BackupOutcome::StayOpen;
    }
    if (othersAreSignedIn(state)) {
        return BackupOutcome::StayOpen;
    }
    // The folder offered first does not exist before the first back-up; any folder the user
    // names is made as they expect, open to them alone.
    if (const int error = makePrivateFolder(folder); error != 0) {
        reportBackup(state, diskErrorMessage(error, CopySide::Target, folder));
        return BackupOutcome::Finished;
    }
    QString problem;
    {
        BusyScope busy(state);
        try {
            ClearReportTables(state.company());
        } catch (const DatabaseError&) {
            // The work tables only hold report text; a back-up that carries some loses nothing.
        }
        state.companyDatabase.reset();
        problem = writeCheckedCopy(state.paths.dataPath + kCompanyDatabaseFile, target);
        InitializeProgram(state);
    }
    reportBackup(state, problem);
    return BackupOutcome::Finished;
}

BackupOutcome RestoreDatabase(AppState& state, const QString& chosenFolder) {
    const QString folder = paths::withTrailingSlash(chosenFolder);
    const QString source = folder + kCompanyDatabaseFile;
    if (!QFileInfo(source).isFile()) {
        state.messages.warning(
            QStringLiteral("Ovra Small Business Database (Ovra.mdb) not found in directory."),
            QStringLiteral("Database Not Found"));
        return BackupOutcome::StayOpen;
    }
    if (paths::isSameFolder(folder, state.paths.dataPath)) {
        state.messages.warning(QStringLiteral("Cannot restore from data directory."),
                               kInvalidDirectoryTitle);
        return BackupOutcome::StayOpen;
    }
    if (!state.messages.question(QStringLiteral("Are you sure you want to replace your Database?"),
                                 QStringLiteral("Replace Database?"))) {
        return BackupOutcome::StayOpen;
    }
    if (othersAreSignedIn(state)) {
        return BackupOutcome::StayOpen;
    }
    // A file that could not become the company database is refused before anything is closed,
    // so the user stays signed in to the database as it was.
    if (const QString problem = problemsWithDatabaseFile(source); !problem.isEmpty()) {
        reportRestore(state, problem);
        return BackupOutcome::Finished;
    }
    QString problem;
    {
        BusyScope busy(state);
        problem = writeCheckedCopy(state.paths.dataPath + kCompanyDatabaseFile,
                                   state.paths.dataPath + kBeforeRestoreFile);
        if (!problem.isEmpty()) {
            problem = QStringLiteral("The current database could not be kept as ") +
                      kBeforeRestoreFile + QStringLiteral(": ") + problem;
        } else {
            problem = writeIntoLiveDatabase(state.company(), source);
        }
        state.companyDatabase.reset();
        InitializeProgram(state);
    }
    if (problem.isEmpty() && state.companyDatabase) {
        // The restored database's options replace those in memory, changed or not.
        state.optionsAsStored = state.options;
        OptionsStore(state).loadAll();
    }
    reportRestore(state, problem);
    return BackupOutcome::FinishedSignInAgain;
}

} // namespace ovra
