#include "shell/StartUpWorkWait.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/WaitHoldingClose.h"
#include "platform/InputHeldBack.h"
#include "platform/ProgramEnded.h"
#include "shell/BusyCompanyWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

namespace ovra {

namespace {

// How often the window thread looks whether the work has ended while it waits in its event loop.
constexpr std::chrono::milliseconds kLookEvery{10};

// Runs the window thread's events, the user's input held back, until the work is done or the
// deadline has passed. True when the work is done.
bool runEventsUntil(const std::function<bool()>& isDone, const QDeadlineTimer& deadline) {
    if (!QCoreApplication::instance()) {
        while (!isDone() && !deadline.hasExpired()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return isDone();
    }
    // Wakes the event loop to look again: the work tells nobody when it ends.
    QTimer look;
    look.start(kLookEvery);
    while (!isDone() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                        QEventLoop::ExcludeUserInputEvents);
    }
    noteInputHeldBack();
    return isDone();
}

} // namespace

void waitForStartUpWork(AppState& state, const QString& notice, const std::function<bool()>& isDone,
                        const std::function<void()>& cutShort) {
    if (isDone()) {
        return;
    }
    const WaitHoldingClose holding(state);
    const bool hasSplash = state.showStartUpNotice && state.waitOnStartUp;
    // Most such work ends within a moment, and the splash says nothing of it.
    if (runEventsUntil(isDone, hasSplash ? QDeadlineTimer(Database::kMoment)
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

void waitAMomentBesideTheWindow(AppState& state) {
    const BusyScope busy(state);
    const WaitHoldingClose holding(state);
    runEventsUntil([] { return false; }, QDeadlineTimer(Database::kMoment));
}

} // namespace ovra
