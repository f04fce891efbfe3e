#include "shell/CompanyFiles.h"

#include "core/DiskErrors.h"
#include "core/OptionsStore.h"
#include "core/SignIn.h"
#include "core/WorkTables.h"
#include "platform/DatabaseCopy.h"
#include "platform/FileCopy.h"
#include "platform/WorkingFiles.h"
#include "schema/DataModel.h"

#include <QFile>
#include <cerrno>

namespace ovra {

namespace {

const QString kCompactTitle = QStringLiteral("Compact Database");

} // namespace

void OpenCompanyDatabase(AppState& state) {
    state.companyDatabase.reset();
    state.companyDatabase = Database::open(state.paths.dataPath + kCompanyDatabaseFile);
    schema::createConnectionWorkTables(*state.companyDatabase);
}

void OpenZipCodeDatabase(AppState& state) {
    state.zipCodeDatabase.reset();
    state.zipCodeDatabase = Database::open(state.paths.dataPath + kZipCodeDatabaseFile);
}

void CloseCompany(AppState& state) {
    if (state.startUp.isDataDriveMissing || !state.companyDatabase) {
        return;
    }
    OptionsStore(state).saveAll();
    if (state.user.securityId > 0) {
        stampSignOut(state.company(), state.user.securityId, state.clock.nowToSecond());
    }
    state.companyDatabase.reset();
    state.zipCodeDatabase.reset();
}

void ClearReportTables(Database& db) {
    Transaction transaction(db);
    ClearRptLabels(db);
    ClearCRCustomer(db);
    ClearCRInventory(db);
    ClearCRProfitLoss(db);
    ClearCRReceipt(db);
    ClearCRReceivables(db);
    ClearCRSales(db);
    ClearCRYearToYear(db);
    ClearCRMonthToMonth(db);
    transaction.commit();
}

bool CompactCompanyDatabase(AppState& state) {
    const QString folder = state.paths.dataPath;
    const QString live = folder + kCompanyDatabaseFile;
    // Two programs starting together may both compact: each works on a copy of its own.
    const QString suffix = QStringLiteral(".compacting");
    removeAbandonedWorkingFiles(folder + kBackupFile, suffix);
    const QString compacted = workingFileName(folder + kBackupFile, suffix);
    QFile::remove(compacted);
    const auto refuse = [&](const QString& why) {
        QFile::remove(compacted);
        state.messages.warning(
            QStringLiteral("The database could not be compacted; it is unchanged.\n\n") + why,
            kCompactTitle);
        return false;
    };
    try {
        auto db = Database::open(live);
        if (const QString problem = writeCheckedCopy(*db, compacted); !problem.isEmpty()) {
            return refuse(problem);
        }
        // Compacting in place goes through SQLite's own journal, so the live file is replaced
        // as a whole or not at all, and a program that still holds it open stays consistent.
        db->exec(QStringLiteral("VACUUM"));
    } catch (const DatabaseError& error) {
        return refuse(error.engineMessage());
    }
    // A back-up another program has just moved on is no failure.
    if (const int error = renameReplacing(folder + kBackupFile, folder + kOlderBackupFile);
        error != 0 && error != ENOENT) {
        return refuse(diskErrorMessage(error, CopySide::Target, folder + kOlderBackupFile));
    }
    if (const int error = renameReplacing(compacted, folder + kBackupFile); error != 0) {
        return refuse(diskErrorMessage(error, CopySide::Target, folder + kBackupFile));
    }
    return true;
}

bool CopyDataFile(Messages& messages, const QString& source, const QString& target) {
    const FileCopyResult result = copyNewFile(source, target);
    if (!result.ok) {
        messages.warning(result.failedOnSource
                             ? diskErrorMessage(result.systemError, CopySide::Source, source)
                             : diskErrorMessage(result.systemError, CopySide::Target, target),
                         kDiskErrorTitle);
    }
    return result.ok && result.copied;
}

} // namespace ovra
