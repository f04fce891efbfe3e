#pragma once

#include "StatementTrace.h"

#include <QByteArray>
#include <atomic>
#include <functional>
#include <thread>

namespace ovra::test {

// Holds a long read (a whole file's check) at its statement on a file whose path ends as
// `fileEnding` says (Ovra.mdb unless it says), on whatever thread runs it, until `isReleased` says
// the window thread has done what the test waits for meanwhile; `whenSeen`, where given, runs
// first on that thread. A read run on the window thread itself is not held: nothing could release
// it. With `onWindowThread`, only the window thread's statement is seen, and `whenSeen` runs there
// as it begins (another program taking the company at that instant), nothing held.
struct CheckHold {
    QByteArray statement = "PRAGMA quick_check";
    QByteArray fileEnding = "/Ovra.mdb";
    bool onWindowThread = false;
    std::function<void()> whenSeen;
    // How many runs of the statement on the file go by before the one the hold takes.
    std::atomic<int> passing = 0;
    std::thread::id windowThread = std::this_thread::get_id();
    std::function<bool()> isReleased;
    std::atomic<bool> isSeen = false;
    std::atomic<bool> isOffWindowThread = false;
    std::atomic<bool> wasReleased = false;
};

// While it lives, every connection the engine opens is watched for the hold's statement.
class HeldCheck {
public:
    explicit HeldCheck(CheckHold& hold);

private:
    StatementTrace trace_;
};

// What a check held by `runWithCheckHeld` saw.
struct HeldCheckSeen {
    bool isSeen = false;
    bool isOffWindowThread = false;
    bool wasReleased = false;
    bool wasBusy = true;
};

// Runs `command` with the check `statement` held until the window thread's timer has fired three
// times during it, noting whether the program was busy (`isBusy`) at each: a check beside the
// window lets the window thread run its timers under the busy pointer meanwhile.
HeldCheckSeen runWithCheckHeld(const QByteArray& statement, const std::function<bool()>& isBusy,
                               const std::function<void()>& command);

} // namespace ovra::test
