#pragma once

#include "core/WindowModes.h"

namespace ovra {

class AppState;

// The home screen of the company Back Up, Restore or Change Data Drive (`mode`) has just opened
// anew, read before it shows where this run has read nothing of that company yet: while another
// program holds it, the user is asked and the read waits beside the window as a reopen waits
// (WaitingWithoutSplash), so that the home screen never shows the date alone. A home screen read
// already keeps its own rule (homeScreenContent).
void readHomeScreenOfCompanyOpenedAnew(AppState& state, BackupMode mode);

} // namespace ovra
