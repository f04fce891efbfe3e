#include "shell/DataFolderChange.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/DiskErrors.h"
#include "core/SettingsRecord.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/Paths.h"
#include "platform/WithheldAccess.h"
#include "shell/BackupRestore.h"
#include "shell/BusyCompanyWait.h"
#include "shell/CompanyFiles.h"
#include "shell/StartUp.h"

#include <QFileInfo>
#include <unistd.h>
#include <utility>

namespace ovra {

namespace {

const QString kCannotChangeTitle = QStringLiteral("Cannot Change Data Drive");

bool isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

// Starting on a folder must not leave it as the folder of a later start unless this run asks
// for it, whatever way the start ends.
class DataFolderTrial {
public:
    DataFolderTrial(AppState& state, const QString& folder)
        : state_(state), before_(state.startUp.dataPathOverride) {
        state_.startUp.dataPathOverride = folder;
    }
    ~DataFolderTrial() { state_.startUp.dataPathOverride = before_; }
    DataFolderTrial(const DataFolderTrial&) = delete;
    DataFolderTrial& operator=(const DataFolderTrial&) = delete;

private:
    AppState& state_;
    QString before_;
};

// A folder the settings record cannot hold stays the data folder for the rest of this run: the
// start-up that follows a back-up or restore reads the settings record, and would otherwise go
// back to the folder it names.
void rememberDataFolder(AppState& state, const QString& folder) {
    const QString file = paths::settingsFile();
    if (rememberDataPath(file, folder)) {
        state.startUp.dataPathOverride.clear();
    } else {
        state.startUp.dataPathOverride = folder;
        state.messages.warning(
            QStringLiteral("The program now uses the data folder\n\n") + folder +
                QStringLiteral("\n\nbut could not write it into its settings file:\n\n") + file +
                QStringLiteral("\n\nIt stays the data folder until the program ends; the next "
                               "start will use the data folder used before."),
            QStringLiteral("Change Data Drive"));
    }
}

// Why the folder cannot become the data folder (no database or template in it, no zip codes, a
// database that cannot be used, or one another program holds); empty when it can. Nothing when the
// program ended while the database was checked.
std::optional<QString> problemsWithDataFolder(AppState& state, const QString& folder,
                                              const CopyWait& wait) {
    if (!SettingsRecord::holdsDataPath(folder) && folder != paths::defaultDataFolder()) {
        return QStringLiteral("The path of the folder is longer than the %1 bytes the settings "
                              "file can hold, so later starts could not find it:\n\n")
                   .arg(SettingsRecord::kDataPathSize) +
               folder + QStringLiteral("\n\nChoose a folder with a shorter path.");
    }
    // A folder the system keeps from this user is not missing, and nothing can be copied into it.
    if (const std::optional<WithheldAccess> withheld = withheldFolder(folder)) {
        return withheldAccessMessage(*withheld);
    }
    const QString database = folder + kCompanyDatabaseFile;
    if (!isFile(database) && !isFile(folder + kTemplateDatabaseFile)) {
        return QStringLiteral("The directory doesn't exist or the database is missing:\n\n") +
               database +
               QStringLiteral("\n\nCopy Ovra60db.shell and ZipCodes.mdb from your data folder "
                              "into it first (a new company starts from the sample), or copy a "
                              "company's Ovra.mdb with its Ovra.cardkey.");
    }
    const QString zipCodes = folder + kZipCodeDatabaseFile;
    if (!isFile(zipCodes)) {
        return QStringLiteral("The zip-code database is missing:\n\n") + zipCodes;
    }
    const QString candidate = isFile(database) ? database : folder + kTemplateDatabaseFile;
    for (const auto& [file, access] :
         {std::pair{candidate, isFile(database) ? R_OK | W_OK : R_OK}, std::pair{zipCodes, R_OK}}) {
        if (const std::optional<WithheldAccess> withheld = withheldFile(file, access)) {
            return withheldAccessMessage(*withheld);
        }
    }
    // A company copied in a moment ago is written out to its disk as it is checked, not by the
    // sign-in's stamp on the window thread.
    const std::optional<QString> problem = problemsWithDatabaseFileBesideTheWindow(
        state, candidate, wait, QStringLiteral("Checking the folder's database..."),
        candidate == database ? BeforeTheCheck::WriteOut : BeforeTheCheck::Nothing);
    // Held by another program, the database can be used once that program lets go.
    if (problem == kDatabaseBusyText) {
        return *problem + QStringLiteral("\n\n") + candidate;
    }
    if (problem && !problem->isEmpty()) {
        return QStringLiteral("The database cannot be used:\n\n") + candidate +
               QStringLiteral("\n\n") + *problem;
    }
    return problem;
}

} // namespace

DataFolderOutcome ChangeDataFolder(AppState& state, const QString& chosenFolder,
                                   const std::function<void()>& signIn, const CopyWait& wait) {
    const QString folder = paths::typedFolder(chosenFolder);
    const std::optional<QString> problem = problemsWithDataFolder(state, folder, wait);
    if (!problem) {
        return DataFolderOutcome::StayOpen;
    }
    if (!problem->isEmpty()) {
        state.messages.warning(*problem, kCannotChangeTitle);
        return DataFolderOutcome::StayOpen;
    }
    const bool wasRunning = !state.startUp.isDataDriveMissing && state.companyDatabase;
    if (wasRunning && paths::isSameFolder(folder, state.paths.dataPath)) {
        return DataFolderOutcome::Unchanged;
    }
    if (wasRunning) {
        CloseCompany(state);
    }
    state.closeCompanyDatabase();
    state.zipCodeDatabase.reset();
    // Without a database the program never started: the new folder gets the whole program
    // start, as a start on it would have run.
    state.startUp.backupMode = wasRunning ? BackupMode::ChangeDataDrive : BackupMode::None;
    if (!wasRunning) {
        state.startUp.startUpFlag = StartUpStage::Starting;
    }
    state.startUp.isDataDriveMissing = false;
    {
        DataFolderTrial trial(state, folder);
        const WaitingWithoutSplash waiting(
            state, QStringLiteral("The data folder changes to this one once its company database "
                                  "opens; until then the next start opens the folder used "
                                  "before."));
        {
            BusyScope busy(state);
            InitializeProgram(state);
        }
        state.startUp.backupMode = BackupMode::ChangeDataDrive;
        if (state.startUp.isDataDriveMissing) {
            return DataFolderOutcome::NotStarted;
        }
        state.startUp.startUpFlag = StartUpStage::Started;
        runWaitingForOtherPrograms(state, signIn);
    }
    rememberDataFolder(state, state.paths.dataPath);
    if (!wasRunning && state.enableMainMenus) {
        state.enableMainMenus();
    }
    return DataFolderOutcome::Changed;
}

} // namespace ovra
