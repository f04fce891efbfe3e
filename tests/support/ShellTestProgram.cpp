/*
 * Builds one run of the program and leaves loading to start. It makes sure the settings record
 * names the fixture's folder, sends dialogs to a recorder and messages to the scripted ones, and
 * the destructor undoes these hooks.
 */
#include "ShellTestProgram.h"

#include "core/SettingsRecord.h"
#include "platform/Paths.h"
#include "platform/ProgramEnded.h"
#include "platform/ui/Application.h"

namespace ovra::test {

ShellTestProgram::ShellTestProgram(DataFolderFixture& fixture, const QDateTime& now)
    : clock(now), state(messages, clock) {
    // A program started again on the same folder finds the record as the last one left it.
    const std::optional<SettingsRecord> record = readSettingsRecord(paths::settingsFile());
    // Only a missing record, or one for another folder, is replaced with defaults.
    if (!record || record->settingsDataPath != fixture.dataPath()) {
        writeSettingsRecord(paths::settingsFile(),
                            SettingsRecord::withDefaults(fixture.dataPath()));
    }
    state.runDialog = [this](QDialog& dialog) {
        dialogsShown.append(dialog.objectName());
        // Every dialog ends at once as cancelled, leaving its name for the test to check.
        return int(QDialog::Rejected);
    };
    window = std::make_unique<MainWindow>(state);
    window->resize(1024, 700);
    if (Application* application = Application::instance()) {
        application->setMessages(&messages);
    }
}

ShellTestProgram::~ShellTestProgram() {
    if (window && window->isVisible()) {
        window->close();
    }
    // Unhooked only while still ours, so messages set by a later program stay in place.
    if (Application* application = Application::instance();
        application && application->messages() == &messages) {
        application->setMessages(nullptr);
    }
}

bool ShellTestProgram::start() {
    try {
        window->load();
        return true;
    } catch (const ProgramEnded&) {
        return false;
    }
}

} // namespace ovra::test
