#include "shell/CompanyFiles.h"

#include "core/DiskErrors.h"
#include "core/OptionsStore.h"
#include "core/OtherUsersFiles.h"
#include "core/SignIn.h"
#include "core/WorkTables.h"
#include "platform/ConnectionCutter.h"
#include "platform/DatabaseCopy.h"
#include "platform/FileCopy.h"
#include "platform/WorkOnItsOwnThread.h"
#include "platform/WorkingFiles.h"
#include "schema/DataModel.h"
#include "shell/StartUpWorkWait.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <utility>
#include <vector>

namespace ovra {

namespace {

const QString kCompactTitle = QStringLiteral("Compact Database");

// Makes the compacted copy "Ovra.bak" and, when `rotates`, the copy before it "Ovra.bak2". The
// oldest copy waits aside in the working file `asideFile` of "Ovra.bak2" until every rename
// worked, so a failure puts each file back where it was; once they have, it goes with the working
// file. A copy that another program has just moved on is no failure; with no "Ovra.bak" to move,
// "Ovra.bak2" stays as it is. Returns why the rotation failed, empty when it worked.
QString rotateBackups(const QString& folder, const QString& compacted, const WorkingFile& asideFile,
                      bool rotates) {
    const QString backup = folder + kBackupFile;
    const QString older = folder + kOlderBackupFile;
    for (const QString& path : {backup, older}) {
        if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
            return path + QStringLiteral(" is not a file; move it away and start again.");
        }
    }
    const QString& aside = asideFile.path().text();
    std::vector<std::pair<QString, QString>> done;
    // Each step's failure names the data file it could not move or replace, as the user knows it.
    const auto move = [&](const QString& from, const QString& to, const QString& shown,
                          bool mayBeGone) {
        const int error = renameReplacing(from, to);
        if (error == 0) {
            done.emplace_back(from, to);
        } else if (!(mayBeGone && error == ENOENT)) {
            for (auto undo = done.rbegin(); undo != done.rend(); ++undo) {
                renameReplacing(undo->second, undo->first);
            }
            return replaceFailureMessage(error, shown);
        }
        return QString();
    };
    QString problem;
    if (rotates && QFileInfo::exists(backup)) {
        problem = move(older, aside, older, true);
        if (problem.isEmpty()) {
            problem = move(backup, older, older, true);
        }
    }
    if (problem.isEmpty()) {
        problem = move(compacted, backup, backup, false);
    }
    return problem;
}

} // namespace

void OpenCompanyDatabase(AppState& state, std::chrono::milliseconds busyTimeout) {
    state.closeCompanyDatabase();
    state.companyDatabase = Database::open(state.paths.dataPath + kCompanyDatabaseFile,
                                           Database::OpenMode::ReadWrite, busyTimeout);
    schema::createConnectionWorkTables(*state.companyDatabase);
    state.companyDatabase->adoptDeferredWork(std::exchange(state.companyWorkPutOff, {}));
    state.companyWorkRetry.follow(*state.companyDatabase);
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
    state.closeCompanyDatabase();
    state.zipCodeDatabase.reset();
}

void CloseCompanyToReopen(AppState& state) {
    state.companyWorkPutOff = state.company().takeDeferredWork();
    state.closeCompanyDatabase();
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
    const QString unchangedText =
        QStringLiteral("The database could not be compacted; it is unchanged.\n\n");
    const auto unchanged = [&](const QString& why) {
        state.messages.warning(unchangedText + why, kCompactTitle);
        return CompactionOutcome::Failed;
    };
    // In a folder several users share, a copy another user made may be kept from this one: the
    // compacted copy cannot take the place of that user's "Ovra.bak", and "Ovra.bak" cannot move
    // on over that user's "Ovra.bak2", which then stays as it is. Found before anything is written.
    if (const QString backupInTheWay = othersFileRefusal(folder + kBackupFile);
        !backupInTheWay.isEmpty()) {
        return unchanged(backupInTheWay);
    }
    const QString olderInTheWay = QFileInfo::exists(folder + kBackupFile)
                                      ? othersFileRefusal(folder + kOlderBackupFile)
                                      : QString();
    // Two programs starting together may both compact: each works on a copy of its own. Both
    // working files are made here, on the thread of the command that swept the data folder (the
    // start), which then reads it no more; they go on the compaction's thread, with what they hold
    // (the older copy moved aside, a company's size): removing that holds the caller for as long.
    auto compactedFile = std::make_unique<WorkingFile>(folder + kBackupFile, kCompactingSuffix);
    const QString compacted = compactedFile->path().text();
    if (compactedFile->error() != 0) {
        return unchanged(workingFileMessage(*compactedFile, folder + kBackupFile));
    }
    auto asideFile = std::make_unique<WorkingFile>(folder + kOlderBackupFile, kRotatingSuffix);
    if (asideFile->error() != 0) {
        return unchanged(workingFileMessage(*asideFile, folder + kOlderBackupFile));
    }
    // The compaction reads and writes the whole company, for seconds on a large one: it runs on a
    // connection and a thread of its own while the window paints (the splash, with End after a
    // moment), and what it has to tell is told once it has ended. It is no read, so not the
    // company reader's: that reader's connection is kept from writing and lives on for the windows'
    // reads, where the compaction needs the company to itself on a writing connection, opened
    // while the program's own is closed and closed as it ends.
    struct Compaction {
        CompactionOutcome outcome = CompactionOutcome::Compacted;
        QString warning;
    };
    ConnectionCutter cutter;
    const std::chrono::milliseconds busyMoment = state.startUp.busyMoment;
    std::future<Compaction> work = workOnItsOwnThread([&]() -> Compaction {
        const auto workingFilesGo = qScopeGuard([&] {
            asideFile.reset();
            compactedFile.reset();
        });
        const auto failed = [&](const QString& why) {
            return Compaction{CompactionOutcome::Failed, unchangedText + why};
        };
        try {
            auto db = Database::open(folder + kCompanyDatabaseFile, Database::OpenMode::ReadWrite,
                                     busyMoment);
            const ConnectionCutter::Lending lending(cutter, *db);
            if (lending.wasCutShort()) {
                return {CompactionOutcome::Busy, {}};
            }
            // Compacting in place needs the company to itself: a program writing it now refuses
            // the compaction before the copy is made rather than after.
            { const Transaction alone(*db, Transaction::Kind::Immediate); }
            if (const QString problem = writeCheckedCopy(*db, compacted, CopyMethod::Compacted);
                !problem.isEmpty()) {
                return failed(compactedFile->shownAsTarget(problem));
            }
            if (const QString problem =
                    rotateBackups(folder, compacted, *asideFile, olderInTheWay.isEmpty());
                !problem.isEmpty()) {
                return failed(problem);
            }
            try {
                // Compacting in place goes through SQLite's own journal, so the live file is
                // replaced as a whole or not at all, and a program that still holds it open stays
                // consistent.
                db->exec(QStringLiteral("VACUUM"));
            } catch (const DatabaseError& error) {
                if (error.isBusy()) {
                    return {CompactionOutcome::Busy, {}};
                }
                return {CompactionOutcome::Failed,
                        QStringLiteral("The database was copied to ") + kBackupFile +
                            QStringLiteral(", but could not be compacted itself; it is "
                                           "unchanged.\n\n") +
                            error.engineMessage()};
            }
        } catch (const DatabaseError& error) {
            if (error.isBusy()) {
                return {CompactionOutcome::Busy, {}};
            }
            return failed(error.engineMessage());
        }
        if (!olderInTheWay.isEmpty()) {
            return {CompactionOutcome::Compacted,
                    QStringLiteral("The database was compacted and copied to %1, but the copy %1 "
                                   "held before could not be kept as %2:\n\n")
                            .arg(kBackupFile, kOlderBackupFile) +
                        olderInTheWay};
        }
        return {};
    });
    waitForStartUpWork(
        state, kCompactingNotice,
        [&work] { return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        [&cutter] { cutter.cutShort(); });
    const Compaction done = work.get();
    if (!done.warning.isEmpty()) {
        state.messages.warning(done.warning, kCompactTitle);
    }
    return done.outcome;
}

bool CopyDataFile(Messages& messages, const QString& source, const QString& target) {
    const FileCopyResult result = copyNewFile(source, target);
    if (!result.ok) {
        messages.warning(copyFailureMessage(result, source, target), kDiskErrorTitle);
    }
    return result.ok && result.copied;
}

} // namespace ovra
