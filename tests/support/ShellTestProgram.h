#pragma once

#include "DataFolderFixture.h"
#include "ScriptedMessages.h"
#include "core/AppState.h"
#include "platform/Clock.h"
#include "shell/ui/MainWindow.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace ovra::test {

// One run of the program on a fixture's data folder: the real main window with scripted
// messages, a pinned clock and a dialog runner that records the dialogs instead of showing them.
class ShellTestProgram {
public:
    explicit ShellTestProgram(DataFolderFixture& fixture,
                              const QDateTime& now = QDateTime(QDate(2024, 7, 17), QTime(10, 0)));
    ~ShellTestProgram();

    // The main window's load; false when the program ended.
    bool start();
    Database& company() { return state.company(); }

    ScriptedMessages messages;
    FixedClock clock;
    AppState state;
    std::unique_ptr<MainWindow> window;
    QStringList dialogsShown;
};

} // namespace ovra::test
