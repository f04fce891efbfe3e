#pragma once

#include <functional>

class QObject;

namespace ovra {

class AppState;
class Database;

// Reads the catalogue for one of its windows beside the window (readCompanyOffWindowThread):
// `read` touches nothing of the window, and what it makes is used once this returns true. False
// when the window was closed meanwhile, or the program ends: what the read made is not to be
// shown, and a failure it met is dropped with it, as nothing is left to show it in. A failure met
// for a window still open is thrown as ever. A window closed meanwhile is deleted only after the
// wait, once the handler that asked for the read has returned, so that the handler may return
// through the window's own controls.
bool readCatalogueBesideWindow(AppState& state, QObject& window,
                               const std::function<void(Database&)>& read);

} // namespace ovra
