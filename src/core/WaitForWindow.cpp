#include "core/WaitForWindow.h"

#include "core/CompanyReading.h"
#include "core/WaitHoldingClose.h"
#include "platform/DatabaseErrorReport.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <vector>

namespace ovra {

namespace {

// Marks an object whose deletion a wait held back and asked again: it goes at the event loop's next
// turn, and the handlers still running on its behalf start no more work for it.
constexpr const char* kDeletionAsked = "ovraDeletionAsked";

// Holds back one object's deletion while a wait lasts, and asks for it again once it is over: the
// request then comes at the event loop's turn after the handlers that waited have returned.
class DeletionHeld final : public QObject {
public:
    explicit DeletionHeld(QObject* target) : target_(target) { target_->installEventFilter(this); }
    ~DeletionHeld() override {
        if (!target_) {
            return;
        }
        target_->removeEventFilter(this);
        if (isAsked_) {
            target_->setProperty(kDeletionAsked, true);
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

bool waitForWindow(QObject& window, const std::function<bool()>& isStillShown,
                   const std::function<bool()>& wait) {
    // The deletion of anything the window lies in deletes the window with it.
    for (const QObject* holder = &window; holder; holder = holder->parent()) {
        if (holder->property(kDeletionAsked).toBool()) {
            return false;
        }
    }
    const QPointer<QObject> standing(&window);
    std::vector<std::unique_ptr<DeletionHeld>> held;
    for (QObject* holder = &window; holder; holder = holder->parent()) {
        held.push_back(std::make_unique<DeletionHeld>(holder));
    }
    const auto isShown = [&] {
        if (!standing || (isStillShown && !isStillShown())) {
            return false;
        }
        for (const auto& one : held) {
            if (one->isAsked()) {
                return false;
            }
        }
        return true;
    };
    try {
        return wait() && isShown();
    } catch (...) {
        if (isShown()) {
            throw;
        }
        return false;
    }
}

bool readCompanyForWindow(AppState& state, QObject& window,
                          const std::function<void(Database&)>& read,
                          const std::function<bool()>& isStillShown) {
    return waitForWindow(window, isStillShown,
                         [&state, &read] { return readCompanyOffWindowThread(state, read); });
}

bool readCompanyForChoice(AppState& state, QObject& window,
                          const std::function<void(Database&)>& read,
                          const std::function<void()>& keepShown,
                          const std::function<bool()>& isStillShown) {
    try {
        return readCompanyForWindow(state, window, read, isStillShown);
    } catch (const DatabaseError&) {
        keepShown();
        throw;
    }
}

OpeningRead readCompanyForOpening(AppState& state, QObject& window, const QString& title,
                                  const std::function<void(Database&)>& read,
                                  const std::function<bool()>& isStillShown) {
    const WaitHoldingClose holdingClose(state);
    try {
        return readCompanyForWindow(state, window, read, isStillShown) ? OpeningRead::Read
                                                                       : OpeningRead::Dropped;
    } catch (const DatabaseError& error) {
        reportDatabaseError(state.messages, title, error);
        return OpeningRead::Refused;
    }
}

} // namespace ovra
