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
#include <QObject>
#include <memory>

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

// Base of the test classes that begin where most tests of the shell begin: a company of its own
// in a fresh data folder, the program started on it and the administrator signed in.
class SignedInProgramTest : public QObject {
protected:
    // False when the sign-in was refused.
    bool startSignedIn() {
        fixture_ = std::make_unique<DataFolderFixture>();
        installCompany(*fixture_);
        program_ = std::make_unique<ShellProgram>();
        return program_->startAs(fixture_->dataPath(), QStringLiteral("Administrator"), {});
    }
    // The program closes before the folder it runs on goes.
    void stopProgram() {
        program_.reset();
        fixture_.reset();
    }

    AppState& state() { return program_->state; }
    ScriptedMessages& messages() { return program_->messages; }

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellProgram> program_;
};

} // namespace ovra::test
