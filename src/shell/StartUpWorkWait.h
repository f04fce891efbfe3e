#pragma once

#include <QString>
#include <functional>

namespace ovra {

class AppState;

// Waits for work of the start-up that runs on a thread of its own (the damage check, the data
// folder's sweep) until `isDone`, the window thread's event loop running meanwhile: the splash
// paints, or without one the main window repaints under the caller's busy cursor, and the user's
// input waits for the end; a close of the main window waits too. With a splash, once a moment
// has passed, the splash says `notice` beside its End button; End cuts the work short
// (`cutShort`, when given) and throws ProgramEnded with the exit status of a program the user
// ended, the work still to be waited for by its owner.
void waitForStartUpWork(AppState& state, const QString& notice, const std::function<bool()>& isDone,
                        const std::function<void()>& cutShort = {});

} // namespace ovra
