#pragma once

#include "core/AppState.h"

namespace ovra {

// A wait of the window thread that a close of the main window must not cut short: a modal dialog
// working on the company, a report's fill reading it. While one lives, the main window holds a
// close asked of it (the user's, or the session's end), and closes once the last has ended.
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

} // namespace ovra
