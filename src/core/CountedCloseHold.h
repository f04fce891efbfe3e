#pragma once

#include <functional>

namespace ovra {

// One wait of the window thread that holds a close of the main window (see WaitHoldingClose),
// counted in `waits` while it lives; `lastEnded`, where set, is called when the last such wait has
// ended. Told where it counts rather than given the program's state, so that what the state
// itself holds (its boxes) can hold a close too.
class CountedCloseHold {
public:
    CountedCloseHold(int& waits, const std::function<void()>& lastEnded)
        : waits_(waits), lastEnded_(lastEnded) {
        ++waits_;
    }
    ~CountedCloseHold() {
        if (--waits_ == 0 && lastEnded_) {
            lastEnded_();
        }
    }
    CountedCloseHold(const CountedCloseHold&) = delete;
    CountedCloseHold& operator=(const CountedCloseHold&) = delete;

private:
    int& waits_;
    const std::function<void()>& lastEnded_;
};

// Before a box or a dialog, which holds a close while it is up: a close of the main window asked
// during a wait just ended that held the user's input back (the window manager's, or Exit's key)
// reaches the main window now, to be held and carried out after the box, rather than reach it
// under the box, which would keep it from the window. Nothing else the user did during that wait
// is answered.
void takeClosesAskedDuringTheWait();

} // namespace ovra
