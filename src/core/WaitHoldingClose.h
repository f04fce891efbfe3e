#pragma once

#include "core/AppState.h"

namespace ovra {

// A wait of the window thread that a close of the main window must not cut short or come in the
// middle of: a modal dialog, a box, a report's display, a read or other work beside the window.
// While one lives, the main window holds a close asked of it (the user's, or the session's end),
// and closes once the last has ended, so that one box is up at a time and a wait's own message
// comes before the close's questions.
class WaitHoldingClose {
public:
    explicit WaitHoldingClose(AppState& state) : state_(state) {
        ++state_.windows.waitsHoldingClose;
    }
    ~WaitHoldingClose() {
        if (--state_.windows.waitsHoldingClose == 0 && state_.waitsHoldingCloseEnded) {
            state_.waitsHoldingCloseEnded();
        }
    }
    WaitHoldingClose(const WaitHoldingClose&) = delete;
    WaitHoldingClose& operator=(const WaitHoldingClose&) = delete;

private:
    AppState& state_;
};

// Before a box or a dialog, which holds a close while it is up: a close of the main window asked
// during a wait just ended that held the user's input back (the window manager's, or Exit's key)
// reaches the main window now, to be held and carried out after the box, rather than reach it
// under the box, which would keep it from the window. Nothing else the user did during that wait
// is answered.
void takeClosesAskedDuringTheWait();

} // namespace ovra
