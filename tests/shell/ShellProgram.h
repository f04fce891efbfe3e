#pragma once

#include "DataFolderFixture.h"
#include "ScriptedMessages.h"
#include "core/AppState.h"
#include "core/SettingsRecord.h"
#include "core/SignIn.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/StartUp.h"

#include <QDateTime>

namespace ovra::test {

// One running copy of the program on a data folder, started as the main window starts it.
// Several of them on one folder stand for several users sharing the company database.
class ShellProgram {
public:
    ShellProgram() : clock(QDateTime(QDate(2024, 3, 14), QTime(9, 5))), state(messages, clock) {}

    // Points the settings record at the folder and runs the program start, leaving the sign-in
    // to the caller.
    void startOn(const QString& dataPath) {
        writeSettingsRecord(paths::settingsFile(), SettingsRecord::withDefaults(dataPath));
        state.startUp.startUpFlag = StartUpStage::Starting;
        InitializeProgram(state);
        state.startUp.startUpFlag = StartUpStage::Started;
    }

    // Starts and signs the user in as the sign-in dialog would.
    bool startAs(const QString& dataPath, const QString& userId, const QString& password) {
        startOn(dataPath);
        return verifySignIn(state.company(), userId, password, clock.nowToSecond(), state.user) ==
               SignInCheck::SignedIn;
    }

    ScriptedMessages messages;
    FixedClock clock;
    AppState state;
};

// A data folder with a fresh company database and the zip codes.
inline void installCompany(DataFolderFixture& fixture) {
    fixture.installCompanyDatabase();
    fixture.installZipCodes();
}

} // namespace ovra::test
