#pragma once

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <functional>

// A company database busy in another program (an upgrade or a compaction writing, a long write of
// another user) is waited for at the start, never given up on: each statement of the start waits
// only a moment in the engine, then the start waits on its splash, where End is at hand, and tries
// again. Only the user ends such a wait.
namespace ovra {

class AppState;

// What the splash says while the start waits for another program.
inline const QString kBusyCompanyNotice =
    QStringLiteral("Waiting for another program to finish with the company database...");

// Runs `step` until no lock of another program refuses it, each statement of it waiting at most
// the start's moment for such a lock. Each refusal as busy is a wait through state.waitOnStartUp,
// after which the step runs again from its beginning, on the connection it had: a step leaves
// nothing half-done when it is refused (its writes are one transaction, or may run again). Any
// other refusal passes on, and so does a busy one when there is nobody to wait with. Throws
// ProgramEnded when the user ends the wait.
void runWaitingForOtherPrograms(AppState& state, const std::function<void()>& step);

// One wait through state.waitOnStartUp, which says `notice`. Throws ProgramEnded, with the exit
// status of a program the user ended, when the user ends the wait.
void waitOnStartUpOrEnd(AppState& state, const QString& notice);

// How long one statement of the start waits for another program's lock before the start waits
// through state.waitOnStartUp: the start's moment while there is such a wait, else as long as
// any statement waits (state.busyTimeout).
std::chrono::milliseconds startMoment(const AppState& state);

// What a wait without a splash does once the user has said Yes to waiting for the other program.
enum class AfterYes {
    // Each try waits the start's moment, and the window's events run for a moment between tries:
    // the window paints and its timers run, the user's input and a close of the main window wait
    // for the end. For everything but the closing writes.
    WaitBesideTheWindow,
    // Each statement waits as long as any statement waits, under the caller's busy cursor: Exit's
    // closing writes, which store what the user did and may wait as a save does.
    StatementsWait,
};

// For as long as it lives, a busy company is waited for without a splash (by the start run again
// after a back-up, a restore or a change of data folder, by the steps from the sign-in to the
// first window, and by Exit): each statement waits the start's moment, then the user is asked
// whether to wait on, the question naming the company being opened and saying first what was
// done already (`done`). Once the user has said Yes, the step is tried again as `afterYes` says
// until as long as any statement waits (state.busyTimeout) has passed, and the question comes
// again. No ends the program, with the exit status of a program the user ended.
class WaitingWithoutSplash {
public:
    WaitingWithoutSplash(AppState& state, const QString& done,
                         AfterYes afterYes = AfterYes::WaitBesideTheWindow);
    ~WaitingWithoutSplash();
    WaitingWithoutSplash(const WaitingWithoutSplash&) = delete;
    WaitingWithoutSplash& operator=(const WaitingWithoutSplash&) = delete;

private:
    bool askToWait(const QString& done);

    AppState& state_;
    AfterYes afterYes_;
    std::function<bool(const QString& notice)> waitBefore_;
    std::chrono::milliseconds momentBefore_;
    // Since the user last said Yes; invalid before.
    QElapsedTimer sinceYes_;
};

} // namespace ovra
