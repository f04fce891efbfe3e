/*
 * Feeds input as the window system would, through Qt's platform interface with asynchronous
 * delivery, so each event is queued and reaches the window only when its event loop runs. The code
 * is compiled only where OVRA_HAS_WINDOW_SYSTEM_INPUT is set.
 */
#include "WindowSystemInput.h"

#if OVRA_HAS_WINDOW_SYSTEM_INPUT

#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace ovra::test {

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

} // namespace

void postKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers) {
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, modifiers);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, modifiers);
}

void postClick(QWindow* window, QPointF inside) {
    const QPointF onScreen = window->mapToGlobal(inside);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, inside, onScreen, Qt::LeftButton,
                                                     Qt::LeftButton, QEvent::MouseButtonPress);
    // The release names no button still held, and the left one as the button that changed.
    QWindowSystemInterface::handleMouseEvent<Queued>(window, inside, onScreen, Qt::NoButton,
                                                     Qt::LeftButton, QEvent::MouseButtonRelease);
}

void postClose(QWindow* window) {
    QWindowSystemInterface::handleCloseEvent<Queued>(window);
}

} // namespace ovra::test

#endif
