#include "platform/InputHeldBack.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVariant>

namespace ovra {

namespace {

// Kept on the application, whose event queue it tells of.
constexpr const char* kInputHeldBack = "ovraInputHeldBack";

// Lets through what the window system hands the program but the user's input: the closes of its
// windows, among others, and the shortcuts kept.
class ClosesOnly final : public QObject {
public:
    explicit ClosesOnly(const std::function<bool(const QObject&)>& keepsShortcut)
        : keepsShortcut_(keepsShortcut) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ClosesOnly() override { QCoreApplication::instance()->removeEventFilter(this); }
    ClosesOnly(const ClosesOnly&) = delete;
    ClosesOnly& operator=(const ClosesOnly&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            return !keepsShortcut_(*receiver);
        }
        // A key's shortcut is looked for only where no control claims the key first.
        return event->isInputEvent() && event->spontaneous() &&
               event->type() != QEvent::ShortcutOverride;
    }

private:
    const std::function<bool(const QObject&)>& keepsShortcut_;
};

} // namespace

void noteInputHeldBack() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        return;
    }
    application->setProperty(kInputHeldBack, true);
    QTimer::singleShot(0, application,
                       [application] { application->setProperty(kInputHeldBack, false); });
}

void deliverClosesHeldBack(const std::function<bool(const QObject&)>& keepsShortcut) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || !application->property(kInputHeldBack).toBool()) {
        return;
    }
    application->setProperty(kInputHeldBack, false);
    const ClosesOnly closesOnly(keepsShortcut);
    // Some window systems (X11) keep the input held back in their own queue, which the event
    // loop's input source looks at again only once the loop is woken: unwoken, a key typed during
    // the wait would wait there for the box's first event and reach the box instead.
    if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher()) {
        dispatcher->wakeUp();
    }
    QCoreApplication::processEvents();
}

} // namespace ovra
