#pragma once

// The user's input handed to the program as the window system hands it: queued for the event
// loop, which takes it at its next turn, so that a wait that holds the user's input back (a
// report's fill) meets it as it meets a real key or click. It needs Qt's private GUI headers
// (Debian's qt6-base-private-dev); where they are missing, OVRA_HAS_WINDOW_SYSTEM_INPUT is 0 and
// the test functions that post such input are left out of their test programs.
#if OVRA_HAS_WINDOW_SYSTEM_INPUT

#include <QPointF>
#include <Qt>

class QWindow;

namespace ovra::test {

// A key's press and release.
void postKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left click at `inside` (the window's own coordinates).
void postClick(QWindow* window, QPointF inside);
// The window manager's close of the window (its close button or the desktop's).
void postClose(QWindow* window);

} // namespace ovra::test

#endif
