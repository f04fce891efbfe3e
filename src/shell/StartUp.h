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
// Its form follows state.startUp: backupMode "D" (after a change of data folder) returns once
// the options are loaded; startUpFlag "N" (after a back-up or restore) returns after the
// version check; otherwise it is the program start.
//
// When no usable database is found and the user chooses to go on, it sets isDataDriveMissing,
// disables the main menus and returns with both databases closed. Throws ProgramEnded where the
// program cannot go on.
void InitializeProgram(AppState& state);

} // namespace ovra
