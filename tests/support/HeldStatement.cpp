#include "HeldStatement.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <chrono>
#include <sqlite3.h>

namespace ovra::test {

namespace {

// Read on every thread that runs a statement, cleared on the test's as the watch ends.
std::atomic<CheckHold*> watched = nullptr;

int onStatement(unsigned, void*, void* statement, void*) {
    CheckHold* holding = watched.load();
    auto* running = static_cast<sqlite3_stmt*>(statement);
    const char* file = sqlite3_db_filename(sqlite3_db_handle(running), "main");
    if (!holding || holding->isSeen || !file || !QByteArray(file).endsWith(holding->fileEnding) ||
        !QByteArray(sqlite3_sql(running)).startsWith(holding->statement)) {
        return 0;
    }
    if (const int left = holding->passing.load(); left > 0) {
        holding->passing = left - 1;
        return 0;
    }
    const bool isOffWindowThread = std::this_thread::get_id() != holding->windowThread;
    if (holding->onWindowThread) {
        if (!isOffWindowThread) {
            holding->isSeen = true;
            if (holding->whenSeen) {
                holding->whenSeen();
            }
        }
        return 0;
    }
    holding->isSeen = true;
    holding->isOffWindowThread = isOffWindowThread;
    if (!holding->isOffWindowThread) {
        return 0;
    }
    if (holding->whenSeen) {
        holding->whenSeen();
    }
    // A bound on a test that failed, never reached when it passes.
    const QDeadlineTimer bound(std::chrono::seconds(60));
    while (!holding->isReleased() && !bound.hasExpired()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    holding->wasReleased = holding->isReleased();
    return 0;
}

int traceEveryConnection(sqlite3* db, char**, const void*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

using EntryPoint = void (*)();

} // namespace

HeldCheck::HeldCheck(CheckHold& hold) {
    watched = &hold;
    sqlite3_auto_extension(reinterpret_cast<EntryPoint>(traceEveryConnection));
}

HeldCheck::~HeldCheck() {
    sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(traceEveryConnection));
    watched = nullptr;
}

HeldCheckSeen runWithCheckHeld(const QByteArray& statement, const std::function<bool()>& isBusy,
                               const std::function<void()>& command) {
    CheckHold hold;
    hold.statement = statement;
    std::atomic<int> ticksDuringCheck = 0;
    bool wasBusy = true;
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
