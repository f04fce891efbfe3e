#include "products/ui/CatalogueReading.h"

#include "core/CompanyReading.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

namespace ovra {

namespace {

// Holds back a window's deletion while its read waits. A window closed meanwhile by the program's
// own code would otherwise be deleted inside the wait, under the handler of the press or key that
// asked for the read (a list's selection changes as the mouse is pressed), which then goes on in a
// list deleted under it. The deletion is asked again once the wait is over: it comes when the
// handlers have returned.
class DeletionHeld final : public QObject {
public:
    explicit DeletionHeld(QObject* target) : target_(target) { target_->installEventFilter(this); }
    ~DeletionHeld() override {
        if (!target_) {
            return;
        }
        target_->removeEventFilter(this);
        if (isAsked_) {
            target_->deleteLater();
        }
    }
    DeletionHeld(const DeletionHeld&) = delete;
    DeletionHeld& operator=(const DeletionHeld&) = delete;

    bool isAsked() const { return isAsked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == target_ && event->type() == QEvent::DeferredDelete) {
            isAsked_ = true;
            return true;
        }
        return false;
    }

private:
    QPointer<QObject> target_;
    bool isAsked_ = false;
};

} // namespace

bool readCatalogueBesideWindow(AppState& state, QObject& window,
                               const std::function<void(Database&)>& read) {
    const QPointer<QObject> stillOpen(&window);
    // A window closes with its frame, which deletes both.
    const DeletionHeld frameHeld(window.parent() ? window.parent() : &window);
    const auto isShown = [&] { return stillOpen && !frameHeld.isAsked(); };
    bool isRead = false;
    try {
        isRead = readCompanyOffWindowThread(state, read);
    } catch (...) {
        if (isShown()) {
            throw;
        }
        return false;
    }
    return isRead && isShown();
}

} // namespace ovra
