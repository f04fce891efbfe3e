#pragma once

#include "shell/BackupRestore.h"

#include <QString>
#include <functional>

// Moving the program to another data folder. The new folder is tried first, signed in to, and
// only then remembered in the settings record, so a folder that does not work never becomes the
// folder of later starts.
namespace ovra {

class AppState;

enum class DataFolderOutcome {
    StayOpen,   // the folder was refused: nothing changed
    Unchanged,  // the folder already in use: nothing to do
    Changed,    // the program now runs on the new folder, signed in again
    NotStarted, // the new folder could not be started on; the program runs without a database
};

// OK of the change of data folder. Unless no database is open, ends the work on the current
// folder first (CloseCompany). A start without a database behind it runs the whole program
// start on the new folder. `signIn` asks the user to sign in on the new folder and ends the
// program when the user gives up. The new folder's database is checked through `wait`, as a
// restore checks its file.
DataFolderOutcome ChangeDataFolder(AppState& state, const QString& chosenFolder,
                                   const std::function<void()>& signIn, const CopyWait& wait = {});

} // namespace ovra
