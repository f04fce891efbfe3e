#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

namespace ovra {

class Database;

// Finishes what the company's connection keeps put off (a record lock's release another
// program's hold refused) once that program lets go, with no action of the user: a lock left for
// the user's next write would keep the record locked for every colleague while this user only
// browses. About twice a second the window thread tries the work again, waiting a few
// milliseconds at most for the company, so the window hardly waits on it. The ticks fall at
// instants of their own, a random part of the interval apart: the programs that put work off
// during one hold would otherwise tick together, and each tick would see one of them through and
// the others refused. A try falls only between the program's own work: never while the program
// is busy (a command, a report's fill holding its read) nor inside a transaction or a statement of
// the connection, so the work is never part of them nor undone with them. The timer runs only
// while work is kept.
class PutOffWorkRetry {
public:
    // The ticks' interval, each drawn anew between the two.
    static constexpr std::chrono::milliseconds kShortestInterval{400};
    static constexpr std::chrono::milliseconds kLongestInterval{600};
    // How long a try waits for the company: a reader's statement that ends within it lets the
    // try through, since a write waiting for the readers to finish keeps new ones out.
    static constexpr std::chrono::milliseconds kTryWait{10};

    // `company` gives the company's connection while it is open (else null); `isBusy` tells
    // whether the program is busy.
    PutOffWorkRetry(std::function<Database*()> company, std::function<bool()> isBusy);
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
    void startTick();

    std::function<Database*()> company_;
    std::function<bool()> isBusy_;
    QTimer timer_;
};

} // namespace ovra
