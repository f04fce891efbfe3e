#include "platform/ui/InputForOneWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace ovra {

namespace {

// Often enough that a click on Cancel answers at once, seldom enough to cost the wait nothing.
constexpr std::chrono::milliseconds kLetInEvery{30};

// What the user does with keyboard, mouse, wheel, touch screen and tablet, as the window system
// hands it to a window.
bool isUsersInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

} // namespace

InputForOneWindow::InputForOneWindow(QWidget& window) : window_(&window) {
    qApp->installEventFilter(this);
    // The wait keeps the input in the window system's queue; each turn takes it from there.
    QObject::connect(&letIn_, &QTimer::timeout, this, [] { QCoreApplication::processEvents(); });
    letIn_.start(kLetInEvery);
}

InputForOneWindow::~InputForOneWindow() {
    stopTaking();
}

void InputForOneWindow::stopTaking() {
    if (isTaking_) {
        isTaking_ = false;
        letIn_.stop();
        qApp->removeEventFilter(this);
    }
}

void InputForOneWindow::release() {
    stopTaking();
    for (auto& [receiver, event] : std::exchange(held_, {})) {
        if (receiver) {
            QCoreApplication::postEvent(receiver, event.release());
        }
    }
    QCoreApplication::processEvents();
}

bool InputForOneWindow::isTheWindows(QObject* receiver) const {
    if (!window_) {
        return false;
    }
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        return widget->window() == window_;
    }
    return receiver == window_->windowHandle();
}

bool InputForOneWindow::eventFilter(QObject* receiver, QEvent* event) {
    // Input is held as it reaches a window, before the window hands it on to its widgets; a
    // shortcut is held as its key presses it.
    const bool isHeldHere = event->type() == QEvent::Shortcut
                                ? true
                                : receiver->isWindowType() && isUsersInput(event->type());
    if (!isHeldHere || isTheWindows(receiver)) {
        return false;
    }
    held_.emplace_back(receiver, event->clone());
    return true;
}

} // namespace ovra
