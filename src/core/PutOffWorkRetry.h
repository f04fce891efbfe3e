#pragma once

#include <QTimer>
#include <chrono>

namespace ovra {

class AppState;
class Database;

// Finishes what the company's connection keeps put off (a record lock's release another
// program's hold refused) once that program lets go, with no action of the user: a lock left for
// the user's next write would keep the record locked for every colleague while this user only
// browses. About once a second the window thread tries the work again, and a try waits for no
// lock, so the window never waits on it. A try falls only between the program's own work: never
// while the program is busy (a command, a report's fill holding its read) nor inside a
// transaction or a statement of the connection, so the work is never part of them nor undone
// with them. The timer runs only while work is kept.
class PutOffWorkRetry {
public:
    static constexpr std::chrono::milliseconds kInterval{1000};

    explicit PutOffWorkRetry(AppState& state);
    ~PutOffWorkRetry();
    PutOffWorkRetry(const PutOffWorkRetry&) = delete;
    PutOffWorkRetry& operator=(const PutOffWorkRetry&) = delete;

    // The company's connection has just opened: what it keeps put off now (handed on by the
    // connection before it) or puts off later is tried again.
    void follow(Database& company);
    // The company's connection closes: no more tries.
    void stop();
    bool isRunning() const { return timer_.isActive(); }

    // One try, as each tick of the timer makes it; it stops the timer once nothing is kept.
    void tryAgain();

private:
    AppState& state_;
    QTimer timer_;
};

} // namespace ovra
