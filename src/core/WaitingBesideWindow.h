#pragma once

#include <QDeadlineTimer>
#include <functional>

namespace ovra {

class AppState;

// The window thread's waits for work that is not a read of the company (which is
// readCompanyOffWindowThread's), made as that read waits: the program is busy for the whole wait,
// the window thread paints, answers the window system and runs its timers, the user's input waits
// for the wait's end, and a close of the main window waits for it too (WaitHoldingClose). Each
// returns false when the program ended before the work did: what the work made is not to be used.
// A window may be closed by the program's own code meanwhile: it waits through waitForWindow
// (core/WaitForWindow.h), which tells it whether to go on.

// Runs `work` on a thread of its own (workOnItsOwnThread) and waits for it here; rethrows what it
// threw. `work` touches nothing of the windows or the program's state: what it needs is copied (or
// shared) before, what it makes is used after. What it holds goes with it on its own thread,
// before the wait ends.
bool workBesideWindow(AppState& state, std::function<void()> work);

// Runs `slice` on the window thread until it returns false: the first at once, each further one in
// a turn of the event loop of its own, so that work that must be done here (on the program's own
// connection, whose temporary tables no other connection sees) yet is too long for one turn holds
// the window no longer than a slice. Rethrows what a slice threw; no slice runs after it. `slice`
// holds nothing of a window that may go meanwhile.
bool runInSlicesBesideWindow(AppState& state, const std::function<bool()>& slice);

// Runs the window thread's events, the user's input held back, until `isDone` or the deadline has
// passed, looking at `isDone` often: the work it waits for tells nobody when it ends. Without an
// event loop, only waits. True when the work is done.
bool runEventsHoldingInputUntil(const std::function<bool()>& isDone,
                                const QDeadlineTimer& deadline);

// Lets the window thread's events run for a moment between two tries of a step that another
// program's lock refused, without a splash: the main window paints and its timers run under the
// busy cursor; a close of the main window asked meanwhile (Exit's key among them) waits for the
// end of the whole wait, and the rest of the user's input is dropped.
void waitAMomentBesideTheWindow(AppState& state);

} // namespace ovra
