#include "platform/ui/InputForOneWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>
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

// The event again as it was done, made when it is handed on. A pointer's event is made then from
// what it held: one made before would share its point with the pointer's later events, and land
// where the pointer went next.
std::function<std::unique_ptr<QEvent>()> remade(const QEvent& event) {
    if (const auto* mouse = dynamic_cast<const QMouseEvent*>(&event)) {
        return [type = mouse->type(), position = mouse->position(),
                scenePosition = mouse->scenePosition(), globalPosition = mouse->globalPosition(),
                button = mouse->button(), buttons = mouse->buttons(),
                modifiers = mouse->modifiers(), device = mouse->pointingDevice()] {
            return std::make_unique<QMouseEvent>(type, position, scenePosition, globalPosition,
                                                 button, buttons, modifiers, device);
        };
    }
    if (const auto* wheel = dynamic_cast<const QWheelEvent*>(&event)) {
        return [position = wheel->position(), globalPosition = wheel->globalPosition(),
                pixelDelta = wheel->pixelDelta(), angleDelta = wheel->angleDelta(),
                buttons = wheel->buttons(), modifiers = wheel->modifiers(), phase = wheel->phase(),
                inverted = wheel->inverted(), source = wheel->source(),
                device = wheel->pointingDevice()] {
            return std::make_unique<QWheelEvent>(position, globalPosition, pixelDelta, angleDelta,
                                                 buttons, modifiers, phase, inverted, source,
                                                 device);
        };
    }
    return [copy = std::shared_ptr<QEvent>(event.clone())] {
        return std::unique_ptr<QEvent>(copy->clone());
    };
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
        arrow_.reset();
    }
}

void InputForOneWindow::release() {
    stopTaking();
    for (const auto& [receiver, event] : std::exchange(held_, {})) {
        if (receiver) {
            const std::unique_ptr<QEvent> handedOn = event();
            QCoreApplication::sendEvent(receiver, handedOn.get());
        }
    }
    // What came after the last turn reaches the windows too.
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

void InputForOneWindow::followPointer(QObject* receiver, QEvent::Type type) {
    // The pointer is where it moves; a window it enters is where it moves next.
    if (type == QEvent::Leave && isTheWindows(receiver)) {
        arrow_.reset();
    } else if (type == QEvent::MouseMove && !isTheWindows(receiver)) {
        arrow_.reset();
    } else if (type == QEvent::MouseMove && !arrow_) {
        arrow_.emplace();
    }
}

bool InputForOneWindow::eventFilter(QObject* receiver, QEvent* event) {
    if (receiver->isWindowType()) {
        followPointer(receiver, event->type());
    }
    // Input is held as it reaches a window, before the window hands it on to its widgets; a
    // shortcut is held as its key presses it.
    const bool isHeldHere = event->type() == QEvent::Shortcut ||
                            (receiver->isWindowType() && isUsersInput(event->type()));
    if (!isHeldHere || isTheWindows(receiver)) {
        return false;
    }
    held_.emplace_back(receiver, remade(*event));
    return true;
}

} // namespace ovra
