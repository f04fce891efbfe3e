#pragma once

#include "core/AppState.h"
#include "core/DataFileNames.h"

#include <QString>
#include <chrono>

// The company database's files in the data folder, and opening, closing, compacting and copying
// them.
namespace ovra {

// Opens DataPath + "Ovra.mdb" shared and read-write into state.companyDatabase, replacing the
// handle held before, each statement waiting at most `busyTimeout` for another program's lock, and
// gives the connection its own report work tables and the work the connection closed by
// CloseCompanyToReopen still owed that file. Throws DatabaseError.
void OpenCompanyDatabase(AppState& state, std::chrono::milliseconds busyTimeout);
// The same, its statements waiting as long as any statement on the company (state.busyTimeout).
void OpenCompanyDatabase(AppState& state);
// Opens DataPath + "ZipCodes.mdb" into state.zipCodeDatabase. Throws DatabaseError.
void OpenZipCodeDatabase(AppState& state);

// At exit: writes back the options this program changed, stamps the signed-in user's sign-out,
// finishes what another program's lock put off (a record lock's release) and closes both
// databases. Does nothing while no data folder is available. Throws DatabaseError with both
// databases still open.
void CloseCompany(AppState& state);

// Closes the company's connection for Back Up or Restore, which open the same file again: what it
// still owes the company (a record lock's release that another program put off) goes to the
// connection opened next, and is dropped if that one is on another file.
void CloseCompanyToReopen(AppState& state);

// Empties the report work tables (all but the account-transaction report's).
void ClearReportTables(Database& db);

// What the splash says while the start compacts the company database.
inline const QString kCompactingNotice = QStringLiteral("Compacting the company database...");

// What became of a compaction.
enum class CompactionOutcome {
    Compacted,
    // Another program held the company: the database is as it was, and nothing was said.
    Busy,
    // The user was told what happened.
    Failed,
};

// Compacts the closed company database: a checked compacted copy becomes "Ovra.bak" (the one
// before it "Ovra.bak2"), and only then is "Ovra.mdb" compacted in place, atomically. Each
// statement waits no longer than the start's moment for another program's lock. The work runs on
// a thread of its own while the window paints; on the splash, after a moment, End cuts it short
// and ends the program (ProgramEnded), leaving the company as it was or compacted. A failure before
// the rotation leaves every file as it was; a failure of the last step leaves the rotated copies
// and the database unchanged. Another user's "Ovra.bak" that the folder keeps from this user
// leaves everything as it is; another user's "Ovra.bak2" so kept stays as it is, and the copy
// "Ovra.bak" held before is not kept. Either is said once.
CompactionOutcome CompactCompanyDatabase(AppState& state);

// Copies a data file to a target that does not exist yet, through a working file that takes the
// target's name only when complete. True when this call made the copy. On failure shows the
// "Disk Error" message for the cause, naming the file, and returns false; when another program
// (starting at the same moment) put the target there first, leaves that one and returns false.
bool CopyDataFile(Messages& messages, const QString& source, const QString& target);

} // namespace ovra
