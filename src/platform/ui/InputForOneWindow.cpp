#include "platform/ui/InputForOneWindow.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace ovra {

namespace {

// Often enough that a click on Cancel answers at once, seldom enough to cost the wait nothing.
constexpr std::chrono::milliseconds kLetInEvery{30};

} // namespace

InputForOneWindow::InputForOneWindow(QWidget& window,
                                     std::function<bool(const QObject&)> keepsShortcut)
    : window_(&window), keepsShortcut_(std::move(keepsShortcut)) {
    qApp->installEventFilter(this);
    // The wait keeps the input in the window system's queue; each turn takes it from there. The
    // wait's own turns count the wake-up that queued the input as spent, leaving it queued: each
    // turn wakes the event loop anew, so that its input source looks at the queue again.
    QObject::connect(&letIn_, &QTimer::timeout, this, [] {
        if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher()) {
            dispatcher->wakeUp();
        }
        QCoreApplication::processEvents();
    });
    letIn_.start(kLetInEvery);
}

InputForOneWindow::~InputForOneWindow() {
    qApp->removeEventFilter(this);
}

bool InputForOneWindow::isTheWindows(const QObject* receiver) const {
    if (!window_) {
        return false;
    }
    if (const auto* widget = qobject_cast<const QWidget*>(receiver)) {
        return widget->window() == window_;
    }
    return receiver == window_->windowHandle();
}

void InputForOneWindow::followPointer(const QObject* receiver, QEvent::Type type) {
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
    if (isTheWindows(receiver)) {
        return false;
    }
    if (event->type() == QEvent::Shortcut) {
        return !keepsShortcut_(*receiver);
    }
    // Taken as it reaches another window, before the window hands it on to its widgets.
    return receiver->isWindowType() && event->isInputEvent();
}

} // namespace ovra
