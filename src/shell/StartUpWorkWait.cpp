/*
 * Runs the window thread's events while start-up work on another thread finishes. It first waits a
 * moment with input held, then waits through the start-up wait, where End can cut the work short.
 */
#include "shell/StartUpWorkWait.h"

#include "core/AppState.h"
#include "core/WaitHoldingClose.h"
#include "core/WaitingBesideWindow.h"
#include "platform/ProgramEnded.h"
#include "shell/BusyCompanyWait.h"

#include <QDeadlineTimer>

namespace ovra {

void waitForStartUpWork(AppState& state, const QString& notice, const std::function<bool()>& isDone,
                        const std::function<void()>& cutShort) {
    if (isDone()) {
        return;
    }
    const WaitHoldingClose holding(state);
    // Without both the notice callback and the start-up wait there is no splash, so the first wait
    // never times out and only the work's end returns.
    const bool hasSplash = state.showStartUpNotice && state.waitOnStartUp;
    // Most such work ends within a moment, and the splash says nothing of it.
    if (runEventsHoldingInputUntil(isDone, hasSplash ? QDeadlineTimer(Database::kMoment)
                                                     : QDeadlineTimer(QDeadlineTimer::Forever))) {
        return;
    }
    try {
        while (!isDone()) {
            waitOnStartUpOrEnd(state, notice);
        }
    } catch (const ProgramEnded&) {
        if (cutShort) {
            cutShort();
        }
        throw;
    }
    if (state.showStartUpNotice) {
        state.showStartUpNotice({});
    }
}

} // namespace ovra
