/*
 * Pauses a chosen statement on a chosen database file while a test watches the window thread.
 * onStatement runs from the statement trace for every statement and skips those that don't match
 * or that passing counts off. It then either only calls whenSeen on the window thread or, off that
 * thread, spins until isReleased or a 60-second bound. runWithCheckHeld drives the hold with a
 * one-millisecond timer whose ticks count toward the release.
 */
#include "HeldStatement.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <chrono>
#include <sqlite3.h>

namespace ovra::test {

namespace {

void onStatement(CheckHold& hold, sqlite3_stmt* running) {
    const char* file = sqlite3_db_filename(sqlite3_db_handle(running), "main");
    if (hold.isSeen || !file || !QByteArray(file).endsWith(hold.fileEnding) ||
        !QByteArray(sqlite3_sql(running)).startsWith(hold.statement)) {
        return;
    }
    if (const int left = hold.passing.load(); left > 0) {
        hold.passing = left - 1;
        return;
    }
    const bool isOffWindowThread = std::this_thread::get_id() != hold.windowThread;
    if (hold.onWindowThread) {
        if (!isOffWindowThread) {
            hold.isSeen = true;
            if (hold.whenSeen) {
                hold.whenSeen();
            }
        }
        return;
    }
    hold.isSeen = true;
    hold.isOffWindowThread = isOffWindowThread;
    // A matching run on the window thread is marked seen but returns at once, since the timer that
    // releases it could never fire while it waited.
    if (!hold.isOffWindowThread) {
        return;
    }
    if (hold.whenSeen) {
        hold.whenSeen();
    }
    // A bound on a test that failed, never reached when it passes.
    const QDeadlineTimer bound(std::chrono::seconds(60));
    while (!hold.isReleased() && !bound.hasExpired()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    hold.wasReleased = hold.isReleased();
}

} // namespace

HeldCheck::HeldCheck(CheckHold& hold)
    : trace_([&hold](sqlite3_stmt* statement) { onStatement(hold, statement); }) {}

HeldCheckSeen runWithCheckHeld(const QByteArray& statement, const std::function<bool()>& isBusy,
                               const std::function<void()>& command) {
    CheckHold hold;
    hold.statement = statement;
    std::atomic<int> ticksDuringCheck = 0;
    bool wasBusy = true;
    // The hold is released after three timer ticks that fall during the check. Each tick also ANDs
    // isBusy into wasBusy, so one idle tick gives false.
    hold.isReleased = [&] { return ticksDuringCheck >= 3; };
    QTimer window;
    QObject::connect(&window, &QTimer::timeout, [&] {
        if (hold.isSeen && ticksDuringCheck < 3) {
            wasBusy = wasBusy && isBusy();
            ++ticksDuringCheck;
        }
    });
    window.start(1);
    {
        const HeldCheck held(hold);
        command();
    }
    window.stop();
    return {hold.isSeen, hold.isOffWindowThread, hold.wasReleased, wasBusy};
}

} // namespace ovra::test
