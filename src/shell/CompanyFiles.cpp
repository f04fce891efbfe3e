#include "shell/CompanyFiles.h"

#include "core/DiskErrors.h"
#include "core/OptionsStore.h"
#include "core/SignIn.h"
#include "core/WorkTables.h"
#include "platform/DatabaseCopy.h"
#include "platform/FileCopy.h"
#include "schema/DataModel.h"

#include <QFile>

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
    const QString compacted = folder + QStringLiteral("Ovra.compacting");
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
    if (QFile::exists(folder + kBackupFile)) {
        if (const int error = renameReplacing(folder + kBackupFile, folder + kOlderBackupFile);
            error != 0) {
            return refuse(diskErrorMessage(error, CopySide::Target));
        }
    }
    if (const int error = renameReplacing(compacted, folder + kBackupFile); error != 0) {
        return refuse(diskErrorMessage(error, CopySide::Target));
    }
    return true;
}

bool CopyDataFile(Messages& messages, const QString& source, const QString& target) {
    const FileCopyResult result = copyFileAtomically(source, target);
    if (!result.ok) {
        messages.warning(diskErrorMessage(result.systemError, result.failedOnSource
                                                                  ? CopySide::Source
                                                                  : CopySide::Target),
                         kDiskErrorTitle);
    }
    return result.ok;
}

} // namespace ovra
