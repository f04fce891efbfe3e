#pragma once

#include <functional>

class QObject;

namespace ovra {

// What the user did while a wait of the window thread held their input back (its event loop ran
// with QEventLoop::ExcludeUserInputEvents) stays queued for the next turn of an event loop that
// takes input. A box or a dialog shown before that turn would take it instead: a key typed during
// the wait would answer the box unseen, and a close of a window the window system asked meanwhile
// would reach that window only under the box, which keeps it from the window (it is lost).

// Noted as such a wait ends; forgotten once the event loop has turned after it.
void noteInputHeldBack();

// Before a box or a dialog, where input held back by a wait may still be queued: the window
// system's closes of windows reach them now, and so do the shortcuts that `keepsShortcut` keeps
// (by the object that answers them); everything else the user did during the wait goes
// unanswered. Whatever else is queued for the event loop runs too, as it would under the box.
void deliverClosesHeldBack(const std::function<bool(const QObject& shortcutOwner)>& keepsShortcut);

} // namespace ovra
