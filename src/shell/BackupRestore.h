#pragma once

#include "core/KeptFiles.h"
#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// Back-up of the company database to a folder the user chooses, and its restore from one. Each
// copy is made with the database engine's own means into a temporary file beside its target,
// checked, and only then renamed into place, so the live database is never half-written.
namespace ovra {

class AppState;
class WorkProgress;

// The name a way back of the company takes beside "Ovra.before-restore" when that name cannot be
// its own: "Ovra.before-restore.2026-03-04 10.22.33", with the date and time it was written.
QString datedWayBackName(const QDateTime& written);

// How the window thread waits for a back-up's or a restore's copies and for the check of a file
// offered as the company, which run on a thread of their own with connections of their own: runs
// `work` beside the window (workBesideWindow) while the user sees how far `progress` has come, and
// stops it where it may be stopped. False when the program ended before the work did. Without
// one, the work is waited for showing nothing.
using CopyWait = std::function<bool(WorkProgress& progress, std::function<void()> work)>;

// Why a file cannot serve as a company database (it does not open as a database, fails the
// engine's integrity check, has a layout version outside 3 to 6, or a schema other than the data
// model's at its version: a trigger or view, a missing table or column, or at version 6 anything
// the model does not define); empty when it can. A file another program holds beyond
// `busyTimeout` gets the program's busy words (kDatabaseBusyText) instead. Only the catalogue of
// the file is read before its schema is judged.
QString
problemsWithDatabaseFile(const QString& path,
                         std::chrono::milliseconds busyTimeout = Database::kDefaultBusyTimeout);
// What the check of a file does before it reads: a company the user may have just copied in to
// work on is written out to its disk first (writeCompanyOut), under the same notice, so that the
// program's first write there pays only for its own pages.
enum class BeforeTheCheck { Nothing, WriteOut };

// The same, read beside the window (a whole file's check lasts): the window paints under the busy
// pointer and holds the user's input meanwhile. Through the command's `wait` where there is one,
// which names the check as `step` once it has lasted a moment; else through the program's reader.
// A disk that fails to take the file written out is the problem, in the program's disk words.
// Nothing when the program ended before the check did.
std::optional<QString>
problemsWithDatabaseFileBesideTheWindow(AppState& state, const QString& path,
                                        const CopyWait& wait = {}, const QString& step = {},
                                        BeforeTheCheck before = BeforeTheCheck::Nothing);

// Writes a copy of a database, page for page, to the target through a checked temporary file
// beside it, telling `progress` (where given) how far it has come; the source waits at most
// `busyTimeout` for another program's lock (a stop cuts the wait short). Returns the cause of a
// failure, empty on success; on failure (and when stopped) the target is untouched.
QString writeCheckedCopy(const QString& source, const QString& target,
                         std::chrono::milliseconds busyTimeout, WorkProgress* progress = nullptr);

// What the window does once OK has been handled.
enum class BackupOutcome {
    StayOpen,            // refused or answered No: nothing happened
    Finished,            // the window closes and the home screen shows
    FinishedSignInAgain, // as Finished, after the user signs in to the database now open
};

// OK in back-up mode: copies the company database into the chosen folder, with the card key
// beside it, and reports the result. Refuses the data folder itself, a target that leads to one
// of the program's own files, and a back-up while another user is signed in; asks before
// replacing an earlier back-up. The copy runs beside the window through `wait`, and may be
// stopped until it takes its place: then nothing is written in the folder, nothing is said, and
// the window stays open.
BackupOutcome BackUpDatabase(AppState& state, const QString& chosenFolder,
                             const CopyWait& wait = {});

// OK in restore mode: replaces the company database with the chosen folder's "Ovra.mdb", after
// checking that file and putting the current database beside it as "Ovra.before-restore" (or a
// dated name where another user's file holds that one), which the result message names. The
// back-up's card numbers come back under the data folder's key: sealed again when the key beside
// the back-up opens them, and only after a question when no key at hand does. The copies and the
// write of the company run beside the window through `wait`, to their end.
BackupOutcome RestoreDatabase(AppState& state, const QString& chosenFolder,
                              const CopyWait& wait = {});

} // namespace ovra
