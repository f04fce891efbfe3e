#pragma once

#include <functional>

class QObject;

namespace ovra {

class AppState;
class Database;

// Reads the company beside the window thread for `window` (a window or a dialog), as a report's
// fill reads (readCompanyOffWindowThread): `read` copies in what it needs and touches nothing of
// the windows or the program's state. True when the window is to show what was read. False when
// it has nothing more to do with it: the program ended before the read did, or the window was
// closed meanwhile (deleted, or `isStillShown` says so: a closed window is deleted only once the
// wait is over); the caller then returns without touching the window again. What the read threw
// is rethrown only while the window is still shown: a window closed gets nothing, not even a
// message.
bool readBesideWindow(AppState& state, const QObject* window,
                      const std::function<void(Database&)>& read,
                      const std::function<bool()>& isStillShown = {});

} // namespace ovra
