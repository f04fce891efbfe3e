#include "platform/ui/InputForOneWindow.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace ovra {

namespace {

// Often enough that a click on Cancel answers at once, seldom enough to cost the wait nothing.
constexpr std::chrono::milliseconds kLetInEvery{30};

} // namespace

InputForOneWindow::InputForOneWindow(QWidget& window,
                                     std::function<bool(const QObject&)> keepsShortcut,
                                     std::function<void()> escape)
    : window_(&window), keepsShortcut_(std::move(keepsShortcut)), escape_(std::move(escape)) {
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

bool InputForOneWindow::answersEscape(const QObject* receiver, const QEvent* event) {
    // A key is taken as it reaches its window; a shortcut as it reaches its owner.
    const bool isEscape =
        (event->type() == QEvent::KeyPress && receiver->isWindowType() &&
         static_cast<const QKeyEvent*>(event)->keyCombination() ==
             QKeyCombination(Qt::Key_Escape)) ||
        (event->type() == QEvent::Shortcut &&
         static_cast<const QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape));
    if (!isEscape || !window_ || !window_->isVisible()) {
        return false;
    }
    escape_();
    return true;
}

bool InputForOneWindow::eventFilter(QObject* receiver, QEvent* event) {
    if (receiver->isWindowType()) {
        followPointer(receiver, event->type());
    }
    if (isTheWindows(receiver)) {
        return false;
    }
    if (answersEscape(receiver, event)) {
        return true;
    }
    if (event->type() == QEvent::Shortcut) {
        return !keepsShortcut_(*receiver);
    }
    // Taken as it reaches another window, before the window hands it on to its widgets.
    return receiver->isWindowType() && event->isInputEvent();
}

} // namespace ovra
