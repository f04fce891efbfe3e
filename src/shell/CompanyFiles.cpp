#include "shell/CompanyFiles.h"

#include "core/DiskErrors.h"
#include "core/OptionsStore.h"
#include "core/SignIn.h"
#include "core/WorkTables.h"
#include "platform/DatabaseCopy.h"
#include "platform/FileCopy.h"
#include "platform/WorkingFiles.h"
#include "schema/DataModel.h"

#include <QFileInfo>
#include <cerrno>
#include <utility>
#include <vector>

namespace ovra {

namespace {

const QString kCompactTitle = QStringLiteral("Compact Database");

// Makes the compacted copy "Ovra.bak" and the copy before it "Ovra.bak2". The oldest copy waits
// aside in a working file until every rename worked, so a failure puts each file back where it
// was; once they have, it goes with the working file. A copy that another program has just moved
// on is no failure. Returns why the rotation failed, empty when it worked.
QString rotateBackups(const QString& folder, const QString& compacted) {
    const QString backup = folder + kBackupFile;
    const QString older = folder + kOlderBackupFile;
    for (const QString& path : {backup, older}) {
        if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
            return path + QStringLiteral(" is not a file; move it away and start again.");
        }
    }
    const WorkingFile asideFile(older, kRotatingSuffix);
    if (asideFile.error() != 0) {
        return workingFileMessage(asideFile, older);
    }
    const QString& aside = asideFile.path();
    std::vector<std::pair<QString, QString>> done;
    const auto move = [&](const QString& from, const QString& to, bool mayBeGone) {
        const int error = renameReplacing(from, to);
        if (error == 0) {
            done.emplace_back(from, to);
        } else if (!(mayBeGone && error == ENOENT)) {
            for (auto undo = done.rbegin(); undo != done.rend(); ++undo) {
                renameReplacing(undo->second, undo->first);
            }
            return diskErrorMessage(error, CopySide::Target, to);
        }
        return QString();
    };
    QString problem = move(older, aside, true);
    if (problem.isEmpty()) {
        problem = move(backup, older, true);
    }
    if (problem.isEmpty()) {
        problem = move(compacted, backup, false);
    }
    return problem;
}

} // namespace

void OpenCompanyDatabase(AppState& state, std::chrono::milliseconds busyTimeout) {
    state.companyDatabase.reset();
    state.companyDatabase = Database::open(state.paths.dataPath + kCompanyDatabaseFile,
                                           Database::OpenMode::ReadWrite, busyTimeout);
    schema::createConnectionWorkTables(*state.companyDatabase);
}

void OpenCompanyDatabase(AppState& state) {
    OpenCompanyDatabase(state, state.busyTimeout);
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
    state.company().runDeferredWork();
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

CompactionOutcome CompactCompanyDatabase(AppState& state) {
    const QString folder = state.paths.dataPath;
    // Two programs starting together may both compact: each works on a copy of its own.
    const WorkingFile compactedFile(folder + kBackupFile, kCompactingSuffix);
    const QString& compacted = compactedFile.path();
    const auto unchanged = [&](const QString& why) {
        state.messages.warning(
            QStringLiteral("The database could not be compacted; it is unchanged.\n\n") + why,
            kCompactTitle);
        return CompactionOutcome::Failed;
    };
    if (compactedFile.error() != 0) {
        return unchanged(compactedFile.failure());
    }
    try {
        auto db = Database::open(folder + kCompanyDatabaseFile, Database::OpenMode::ReadWrite,
                                 state.startUp.busyMoment);
        // Compacting in place needs the company to itself: a program writing it now refuses the
        // compaction before the copy is made rather than after.
        { const Transaction alone(*db, Transaction::Kind::Immediate); }
        if (const QString problem = writeCheckedCopy(*db, compacted, CopyMethod::Compacted);
            !problem.isEmpty()) {
            return unchanged(problem);
        }
        if (const QString problem = rotateBackups(folder, compacted); !problem.isEmpty()) {
            return unchanged(problem);
        }
        try {
            // Compacting in place goes through SQLite's own journal, so the live file is
            // replaced as a whole or not at all, and a program that still holds it open stays
            // consistent.
            db->exec(QStringLiteral("VACUUM"));
        } catch (const DatabaseError& error) {
            if (error.isBusy()) {
                return CompactionOutcome::Busy;
            }
            state.messages.warning(QStringLiteral("The database was copied to ") + kBackupFile +
                                       QStringLiteral(", but could not be compacted itself; it "
                                                      "is unchanged.\n\n") +
                                       error.engineMessage(),
                                   kCompactTitle);
            return CompactionOutcome::Failed;
        }
    } catch (const DatabaseError& error) {
        if (error.isBusy()) {
            return CompactionOutcome::Busy;
        }
        return unchanged(error.engineMessage());
    }
    return CompactionOutcome::Compacted;
}

bool CopyDataFile(Messages& messages, const QString& source, const QString& target) {
    const FileCopyResult result = copyNewFile(source, target);
    if (!result.ok) {
        messages.warning(copyFailureMessage(result, source, target), kDiskErrorTitle);
    }
    return result.ok && result.copied;
}

} // namespace ovra
