#pragma once

#include "core/AppState.h"
#include "core/CountedCloseHold.h"

namespace ovra {

// A wait of the window thread that a close of the main window must not cut short or come in the
// middle of: a modal dialog, a box, a report's display, a read or other work beside the window.
// While one lives, the main window holds a close asked of it (the user's, or the session's end),
// and closes once the last has ended, so that one box is up at a time and a wait's own message
// comes before the close's questions.
class WaitHoldingClose {
public:
    explicit WaitHoldingClose(AppState& state)
        : hold_(state.windows.waitsHoldingClose, state.waitsHoldingCloseEnded) {}

private:
    CountedCloseHold hold_;
};

} // namespace ovra
