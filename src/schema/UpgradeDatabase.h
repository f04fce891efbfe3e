#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace ovra {
class Database;
class Messages;
} // namespace ovra

namespace ovra::schema {

// How a program waits while another one holds the upgrade: a pause, after which the claim is read
// again, with the notice saying whom it waits for ("Waiting for the upgrade on office-2 to
// finish..."). It may throw to end the wait. Empty: a fifth of a second's sleep.
using UpgradeWait = std::function<void(const QString& notice)>;

// Brings an open company database of layout 3 up to 5.1 to layout 6. Any database that holds a
// trigger, a view or another object foreign at every layout is refused first, before its version is
// read; of the rest, a database of any other stored version, or of none, is left alone. One to be
// upgraded whose tables are not those of its layout is refused too. A refusal writes nothing: the
// user is told what is foreign or missing and ProgramEnded is thrown. The holder tables left in the
// previous shape (a killed upgrade's claim, record-lock holders) gain their missing column. Several
// programs may start on the old database at once: only one asks the upgrade's questions and runs
// it. It claims the upgrade first with a committed row of UpgradeClaim naming it (created when
// absent, dropped with the last claim); the others wait, holding no lock, until the row has gone,
// and then find the work done. A claim whose program has certainly ended is taken over; one whose
// program cannot be seen running (another computer, another PID namespace) is taken over only when
// the user says that program no longer runs, asked once for each holder. Then, holding the write
// lock, copies the database aside as "Ovra.pre-upgrade" in its folder, unless that copy already
// holds an older version of it (an upgrade that did not finish). Then runs each step the stored
// version still needs in its own transaction, with foreign keys off: asks the step's questions
// first, reads the version again under the write lock (a step another program has run meanwhile is
// skipped), checks the relations and stamps the version the step reaches as it commits, and tells
// the user what a step changed in the data beyond the layout. When the copy or a step fails, the
// step is rolled back, the user is told which step failed and why, and ProgramEnded is thrown: the
// database stays at its last good version and the next start goes on from there.
//
// With a wait, reading or taking the claim waits no longer than `busyMoment` for another program's
// write lock: a database busy meanwhile is one whose upgrade is still running, waited for as a
// claim is.
void UpgradeDatabase(Database& db, const QString& databasePath, Messages& messages,
                     const UpgradeWait& waitForOtherProgram = {},
                     std::chrono::milliseconds busyMoment = std::chrono::milliseconds(200));

// An upgrade killed between its last step and the removal of its claim leaves the claim on a
// database that needs no upgrade any more: it goes (the table with its last row) once its program
// has certainly ended. A claim that cannot be judged stays. A database that refuses the write
// keeps it for the next start; one busy in another program is the caller's to wait for (throws
// the busy DatabaseError).
void removeEndedUpgradeClaim(Database& db);

} // namespace ovra::schema
