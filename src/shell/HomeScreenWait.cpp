#include "shell/HomeScreenWait.h"

#include "core/AppState.h"
#include "core/HomeScreen.h"
#include "shell/BusyCompanyWait.h"

namespace ovra {

namespace {

// What is done when the home screen waits for another program.
QString doneText(BackupMode mode) {
    const QString shows = QStringLiteral(" The home screen shows once the other program has "
                                         "finished with the company database.");
    switch (mode) {
    case BackupMode::BackUp:
        return QStringLiteral("The back-up is over.") + shows;
    case BackupMode::Restore:
        return QStringLiteral("The restore is over and you are signed in.") + shows;
    case BackupMode::ChangeDataDrive:
    case BackupMode::None:
        break;
    }
    return QStringLiteral("The data folder is changed and you are signed in.") + shows;
}

} // namespace

void readHomeScreenOfCompanyOpenedAnew(AppState& state, BackupMode mode) {
    if (state.homeScreenRead) {
        return;
    }
    const WaitingWithoutSplash waiting(state, doneText(mode));
    runWaitingForOtherPrograms(state, [&state] { readHomeScreen(state); });
}

} // namespace ovra
