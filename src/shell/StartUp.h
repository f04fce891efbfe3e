#pragma once

#include <QString>
#include <array>

namespace ovra {

class AppState;

// The entries of the main window's font-size box, each standing for its own size.
inline constexpr std::array<int, 10> kFontSizes{6, 7, 8, 9, 10, 11, 12, 14, 16, 18};

// Prepares everything the windows rely on: the settings record and folders, the company and
// zip-code databases (made from the template on a first start), the layout version and its
// upgrade, and, in its program-start form, the sample-date shift of a new database, the
// compaction every eighth start, the options, the font sizes and the back-up reminder.
//
// The program start reads the company database for damage before it writes to it (on a
// compacting start the check of the compacted copy serves), through the program's reader of the
// company while the splash paints and answers, and a database gone from a folder the settings
// record shows in use is reported rather than replaced by the sample company. A data folder on a
// share whose locks stay on this computer is named as the program start or a change of data folder
// opens it. Once the database is at the current version with its card values sealed and passwords
// hashed, the upgrade's copy goes, and so do compaction copies made before this start sealed or
// hashed anything: they held those secrets in clear.
//
// Its form follows state.startUp: backupMode ChangeDataDrive (after a change of data folder)
// returns once the options are loaded; startUpFlag Started (after a back-up or restore) returns
// after the version check; otherwise it is the program start.
//
// What programs that have ended left in the data folder, and what back-ups they were making left
// in the folder Back Up offers there, is swept off the window thread, from the moment the folder
// is known while the start opens and checks the company (see sweepEndedProgramsFiles); a start that
// waits for the sweep longer than a moment waits on its splash, where End is at hand.
//
// A company busy in another program never ends it: each of its statements waits a moment for
// the other program's lock, then the start waits through state.waitOnStartUp and runs the step
// again (see runWaitingForOtherPrograms); only the user ends that wait.
//
// When no usable database is found and the user chooses to go on, it sets isDataDriveMissing,
// disables the main menus and returns with both databases closed. Throws ProgramEnded where the
// program cannot go on.
void InitializeProgram(AppState& state);

} // namespace ovra
