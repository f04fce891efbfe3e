#include "core/WaitingBesideWindow.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/CountedCloseHold.h"
#include "core/WaitHoldingClose.h"
#include "platform/InputHeldBack.h"
#include "platform/WaitForTheEnd.h"
#include "platform/WorkOnItsOwnThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <chrono>
#include <exception>
#include <thread>

namespace ovra {

namespace {

// How often the window thread looks whether the work has ended while it waits in its event loop.
constexpr std::chrono::milliseconds kLookEvery{10};

} // namespace

bool workBesideWindow(AppState& state, std::function<void()> work) {
    const BusyScope busy(state);
    if (!QCoreApplication::instance()) {
        work();
        return true;
    }
    const WaitHoldingClose holding(state);
    WaitForTheEnd wait;
    std::future<void> done = workOnItsOwnThread([work = std::move(work), &wait]() mutable {
        // However the work ends, what it held goes first, here, and then the wait is told: the
        // waiting thread is still waiting when the news reaches it.
        const auto tell = qScopeGuard([&work, &wait] {
            work = nullptr;
            wait.tellEnded();
        });
        work();
    });
    const bool hasEnded = wait.exec();
    if (!hasEnded) {
        // The program ends: the work is waited for, and neither what it made nor what stopped it
        // is of any more use.
        done.wait();
        return false;
    }
    done.get();
    return true;
}

bool runInSlicesBesideWindow(AppState& state, const std::function<bool()>& slice) {
    const BusyScope busy(state);
    // Work of a single slice is done before this returns, with no turn of the event loop.
    if (!slice()) {
        return true;
    }
    if (!QCoreApplication::instance()) {
        while (slice()) {
        }
        return true;
    }
    const WaitHoldingClose holding(state);
    QEventLoop loop;
    QTimer turn;
    bool hasEnded = false;
    std::exception_ptr failure;
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        try {
            if (slice()) {
                return;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        hasEnded = true;
        turn.stop();
        loop.quit();
    });
    turn.start(0);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    noteInputHeldBack();
    if (!hasEnded) {
        return false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return true;
}

bool runEventsHoldingInputUntil(const std::function<bool()>& isDone,
                                const QDeadlineTimer& deadline) {
    if (!QCoreApplication::instance()) {
        while (!isDone() && !deadline.hasExpired()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return isDone();
    }
    // Wakes the event loop to look again.
    QTimer look;
    look.start(kLookEvery);
    while (!isDone() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                        QEventLoop::ExcludeUserInputEvents);
    }
    noteInputHeldBack();
    return isDone();
}

void waitAMomentBesideTheWindow(AppState& state) {
    const BusyScope busy(state);
    const WaitHoldingClose holding(state);
    runEventsHoldingInputUntil([] { return false; }, QDeadlineTimer(Database::kMoment));
    // A close asked meanwhile (the window manager's, or Exit's key) is taken at each moment, held
    // to be carried out once the whole wait is over: what follows the wait does not decide its
    // fate. The rest of the user's input stays dropped.
    takeClosesAskedDuringTheWait();
}

} // namespace ovra
