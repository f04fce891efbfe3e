#pragma once

#include <functional>

class QObject;
class QString;

namespace ovra {

class AppState;
class Database;

// A window's wait for its work beside the window thread (readCompanyOffWindowThread,
// workBesideWindow, runInSlicesBesideWindow): `wait` runs it and returns whether it ran to its end.
// True when the window is to go on with what was made. False when the program ended first or the
// window was closed meanwhile (deleted, or `isStillShown`, where given, says so): its handler then
// returns at once and touches nothing of the window again, and what the work threw goes with the
// window, unsaid; a failure is rethrown only while the window is still shown.
//
// The program's own code may close the window while it waits. Its deletion, and that of every
// object it lies in (its frame first), is held back until the wait is over and asked again then:
// the handler of the press or key that started the work (a list's selection moves as the mouse is
// pressed) returns through the window's own controls before they go. `window` may be a part of a
// window (one side of it): what holds it is held too. A window whose deletion a wait held back gets
// no further wait (false at once) in the handlers still running on its behalf.
bool waitForWindow(QObject& window, const std::function<bool()>& isStillShown,
                   const std::function<bool()>& wait);

// The wait above for a read of the company (readCompanyOffWindowThread): `read` copies in what it
// needs and touches nothing of the windows or the program's state; what it makes is used once
// this returns true.
bool readCompanyForWindow(AppState& state, QObject& window,
                          const std::function<void(Database&)>& read,
                          const std::function<bool()>& isStillShown = {});

// The same for the read of a choice the user made in a window already shown (another row clicked,
// a box ticked, a type chosen), whose controls show the new choice already. Refused, `keepShown`
// puts back the choice whose details the window still shows, and the refusal goes on to the
// handler that asked, which tells it under the window's title.
bool readCompanyForChoice(AppState& state, QObject& window,
                          const std::function<void(Database&)>& read,
                          const std::function<void()>& keepShown,
                          const std::function<bool()>& isStillShown = {});

// The same for the read a window's or a dialog's opening cannot do without. Refused (a database
// error: another program's hold outlasting the wait, say), it is told once, under `title`, and the
// window gives up opening. A close of the main window asked meanwhile waits for that message too.
enum class OpeningRead { Read, Refused, Dropped };
OpeningRead readCompanyForOpening(AppState& state, QObject& window, const QString& title,
                                  const std::function<void(Database&)>& read,
                                  const std::function<bool()>& isStillShown = {});

} // namespace ovra
