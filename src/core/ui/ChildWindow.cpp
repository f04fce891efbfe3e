#include "core/ui/ChildWindow.h"

#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "core/WindowPlacement.h"
#include "core/ui/ChildWindowHost.h"
#include "platform/ui/ReportingErrors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ovra {

namespace {

bool isPlainEscape(const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

// Notes whether a drop-down list, menu, completer or calendar was open as an Escape began (its
// shortcut test comes before its key press, and the popup may close on that test), until the key
// is let go.
class PopupEscapeWatch final : public QObject {
public:
    PopupEscapeWatch(QObject* parent, bool& isEscapeForPopup)
        : QObject(parent), isEscapeForPopup_(isEscapeForPopup) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride && isPlainEscape(event) &&
            QApplication::activePopupWidget()) {
            isEscapeForPopup_ = true;
        } else if (type == QEvent::KeyRelease && isPlainEscape(event)) {
            isEscapeForPopup_ = false;
        }
        return false;
    }

private:
    bool& isEscapeForPopup_;
};

} // namespace

ChildWindow::ChildWindow(AppState& state, ChildWindowHost& host, WindowId number,
                         Placement placement, Opening opening)
    : state_(state), host_(host), number_(number), placement_(placement), opening_(opening) {
    new PopupEscapeWatch(this, isEscapeForPopup_);
}

void ChildWindow::load() {
    if (opening_ == Opening::ClosesOthers) {
        host_.unloadOpenForms();
    }
    const int n = int(number_);
    state_.windows.openWindowFlags[std::size_t(n)] = true;
    state_.windows.currentWindowIndex = n;
    host_.setToolbarForForm();
    QMdiSubWindow* frame = host_.placeChild(*this, placement_ == Placement::Maximized);
    if (frame && placement_ == Placement::Centred) {
        keepCentred(frame);
    }
    isLoaded_ = true;
    loaded();
}

// The workspace maximizes the window it shows after a maximized one, as when a report opened over
// this window closes: a centred window goes back to its place with its frame, as it was.
void ChildWindow::keepCentred(QMdiSubWindow* frame) {
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [frame](Qt::WindowStates /*before*/, Qt::WindowStates now) {
                if (!(now & Qt::WindowMaximized)) {
                    return;
                }
                QMetaObject::invokeMethod(
                    frame,
                    [frame] {
                        if (!frame->isMaximized() || !frame->mdiArea()) {
                            return;
                        }
                        frame->showNormal();
                        frame->move(centredChildPosition(frame->mdiArea()->viewport()->size(),
                                                         frame->size()));
                    },
                    Qt::QueuedConnection);
            });
}

void ChildWindow::unload() {
    if (!isLoaded_) {
        return;
    }
    isLoaded_ = false;
    // The frame's close event calls this; a refused closing write is told here and the window
    // closes all the same, rather than the error passing through Qt's close handling.
    runReportingErrors(this, state_.messages, [this] { unloading(); });
    state_.windows.openWindowFlags[std::size_t(number_)] = false;
}

bool ChildWindow::readBeside(const std::function<void(Database&)>& read) {
    return readCompanyForWindow(state_, *this, read, [this] { return isLoaded_; });
}

bool ChildWindow::readBeside(const std::function<void(Database&)>& read,
                             const std::function<void()>& keepShown) {
    return readCompanyForChoice(state_, *this, read, keepShown, [this] { return isLoaded_; });
}

bool ChildWindow::readOpening(const std::function<void(Database&)>& read) {
    switch (
        readCompanyForOpening(state_, *this, windowTitle(), read, [this] { return isLoaded_; })) {
    case OpeningRead::Read:
        return true;
    case OpeningRead::Refused:
        closeRefused();
        break;
    case OpeningRead::Dropped:
        break;
    }
    return false;
}

void ChildWindow::closeRefused() {
    isOpeningRefused_ = true;
    giveWay();
}

void ChildWindow::giveWay() {
    closeWindow();
    if (opening_ == Opening::ClosesOthers) {
        host_.showHomeScreen();
    }
}

void ChildWindow::keyPressEvent(QKeyEvent* event) {
    if (!isPlainEscape(event) || !escapeButton_) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (isEscapeForPopup_ || QApplication::activePopupWidget()) {
        return;
    }
    if (escapeButton_->isVisibleTo(this) && escapeButton_->isEnabled()) {
        escapeButton_->click();
    }
}

void ChildWindow::closeWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
    }
}

} // namespace ovra
