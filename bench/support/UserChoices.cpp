/*
 * Drives a list of user choices through the live program and times each one on the window thread.
 * `make()` runs a nested event loop and queues `begin()` for the first choice. A 1 ms ticker calls
 * `tick()`, which closes each gap between loop turns and calls `check()`. `check()` answers stray
 * dialogs, gives up past the limit, or calls `finish()` once the result has settled; `finish()`
 * queues the next `begin()`. `choices_` and `loop_` are set only for the span of `make()`, and
 * `runDialog()` and `messageShown()` behave differently outside it.
 */
#include "UserChoices.h"

#include "platform/DatabaseError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <algorithm>
#include <exception>

namespace ovra::bench {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;

qint64 nowNs() {
    return ThreadClock::now().wallNs;
}

} // namespace

// A precise 1 ms timer ends each gap as soon as the loop turns. The application-wide filter sees
// paint events of every object.
UserChoices::UserChoices(std::function<bool()> idle) : idle_(std::move(idle)) {
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(1);
    connect(&ticker_, &QTimer::timeout, this, &UserChoices::tick);
    QCoreApplication::instance()->installEventFilter(this);
}

UserChoices::~UserChoices() {
    QCoreApplication::instance()->removeEventFilter(this);
}

std::vector<ChoiceWait> UserChoices::make(const std::vector<UserChoice>& choices) {
    // `choices_` points into the caller's vector, which must outlive this call.
    choices_ = &choices;
    made_.clear();
    QEventLoop loop;
    loop_ = &loop;
    lastTurn_.reset();
    ticker_.start();
    // The first choice is queued rather than called, so it runs from an event of the nested loop,
    // as real input would.
    QTimer::singleShot(0, this, [this] { begin(0); });
    loop.exec();
    ticker_.stop();
    loop_ = nullptr;
    choices_ = nullptr;
    return std::move(made_);
}

int UserChoices::runDialog(QDialog& dialog) {
    // Outside a run the dialog is never shown: a registered answer sets its result, and without
    // one it counts as rejected.
    if (!loop_) {
        const auto answer = answers_.find(dialog.objectName());
        if (answer == answers_.end()) {
            return QDialog::Rejected;
        }
        answer->second(dialog);
        return dialog.result();
    }
    dialogs_.push_back(&dialog);
    const int result = dialog.exec();
    // Removed by value, so it leaves the stack from wherever it stands.
    dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), &dialog), dialogs_.end());
    return result;
}

QDialog* UserChoices::topDialog() const {
    return dialogs_.empty() ? nullptr : dialogs_.back();
}

void UserChoices::answerDialog(const QString& name, std::function<void(QDialog&)> answer) {
    answers_[name] = std::move(answer);
}

void UserChoices::messageShown(const QString& title, const QString& text) {
    // The note is kept only while a choice is being timed, but the message still stands on screen
    // whenever a run is under way.
    if (isActive_) {
        wait_.notes << text;
    }
    if (!loop_) {
        return;
    }
    const qint64 from = nowNs();
    ++messagesOpen_;
    QEventLoop reading;
    QTimer::singleShot(kMessageMs, &reading, &QEventLoop::quit);
    reading.exec();
    --messagesOpen_;
    // The reading time goes into `answeringNs_`, so it is subtracted from `wholeMs`.
    answeringNs_ += nowNs() - from;
    if (isActive_ && !isCountedFromAnswer_) {
        const QString& countedFrom = (*choices_)[current_].countedFromAnswerTo;
        // Meeting the question named by `countedFromAnswerTo` restarts the wait from this answer.
        // That happens only once per choice, guarded by `isCountedFromAnswer_`.
        if (!countedFrom.isEmpty() && title == countedFrom) {
            countFromHere();
        }
    }
}

bool UserChoices::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        isPaintInGap_ = true;
    }
    // Returning false lets every event through; the filter only marks that this gap painted.
    return false;
}

void UserChoices::begin(std::size_t index) {
    // Running past the last choice, or having no run at all, ends the run.
    if (!choices_ || index >= choices_->size()) {
        end();
        return;
    }
    const UserChoice& choice = (*choices_)[index];
    current_ = index;
    wait_ = ChoiceWait();
    wait_.command = choice.command;
    readyAtNs_ = 0;
    lastPaintNs_ = 0;
    answeringNs_ = 0;
    unaskedIdleNs_ = 0;
    depthAtChoice_ = dialogs_.size();
    isActive_ = true;
    isCountedFromAnswer_ = false;
    isPaintInGap_ = false;
    lastTurn_ = WindowThreadTimes::now();
    choiceAtNs_ = lastTurn_->all.wallNs;
    benchWorkAtChoiceNs_ = lastTurn_->inBenchWork.wallNs;
    // While the act runs its result is not yet on screen, unless it waits in a dialog it opened.
    acting_.push_back(dialogs_.size());
    try {
        choice.act();
    } catch (const DatabaseError&) {
        // What the program's handlers let through (another program's hold on the company, say)
        // is the program's own last handler's to say, as for any input of the user's.
        acting_.pop_back();
        throw;
    } catch (const std::exception& failure) {
        // A control the choice needs and cannot find ends the run before anything is done.
        if (isActive_ && current_ == index) {
            giveUp(QString::fromUtf8(failure.what()));
        }
    }
    acting_.pop_back();
}

void UserChoices::tick() {
    const WindowThreadTimes now = WindowThreadTimes::now();
    if (isActive_ && lastTurn_) {
        const Gap gap = Gap::between(*lastTurn_, now);
        ++wait_.gaps;
        if (gap.ownMs() > wait_.mostOwn.ownMs()) {
            wait_.mostOwn = gap;
        }
        const double allowed = (*choices_)[current_].allowedBlockedMs;
        // For example, with own 50 ms, blocked 30 ms and allowed 20 ms, beyond is 50 − 20 = 30 ms.
        // With blocked 10 ms it is 50 − 10 = 40 ms.
        const double beyond = gap.ownMs() - std::min(gap.blockedMs(), allowed);
        if (beyond > wait_.beyondAllowedMs) {
            wait_.mostBeyondAllowed = gap;
            wait_.beyondAllowedMs = beyond;
        }
        if (isPaintInGap_) {
            // `lastPaintNs_` marks the end of the latest turn that painted, used in `finish()` as
            // the earliest time the result was visibly shown.
            lastPaintNs_ = now.all.wallNs;
        }
    }
    isPaintInGap_ = false;
    closeForeignDialog(now.all.wallNs);
    if (isActive_ && (acting_.empty() || dialogs_.size() > acting_.back())) {
        // This condition holds when no act runs, or when the innermost act sits in a dialog it
        // opened.
        check(now.all.wallNs);
    }
    // The next gap starts after this turn's own work.
    lastTurn_ = WindowThreadTimes::now();
}

void UserChoices::check(qint64 atNs) {
    // While a message stands, nothing is judged; its time is already counted as answering.
    if (messagesOpen_ > 0) {
        return;
    }
    const UserChoice& choice = (*choices_)[current_];
    QDialog* top = topDialog();
    const bool isIdle = idle_();
    // A dialog this choice opened that it does not wait for stands idle a moment, then is
    // answered.
    if (top && dialogs_.size() > depthAtChoice_ && top->objectName() != choice.opens) {
        readyAtNs_ = 0;
        if (!isIdle) {
            unaskedIdleNs_ = 0;
        } else if (unaskedIdleNs_ == 0) {
            unaskedIdleNs_ = atNs;
        } else if (atNs - unaskedIdleNs_ >= kUnaskedDialogMs * kNsPerMs) {
            answeringNs_ += atNs - unaskedIdleNs_;
            unaskedIdleNs_ = 0;
            answerUnasked(*top);
        }
        return;
    }
    // Under a hold, a choice that opened no further dialog counts as done as soon as the program
    // is idle.
    const bool isRefused = choice.mayBeRefused && dialogs_.size() <= depthAtChoice_;
    if (!isIdle || (!isAsUsual(choice) && !isRefused)) {
        readyAtNs_ = 0;
        // The cast keeps `limitMs * kNsPerMs` from overflowing int; the default 120 000 ms is
        // 1.2e11 ns.
        if (atNs - choiceAtNs_ > qint64(choice.limitMs) * kNsPerMs) {
            giveUp(QStringLiteral("not on screen after %1 s").arg(choice.limitMs / 1000));
        }
        return;
    }
    if (readyAtNs_ == 0) {
        // Readiness must hold for `kSettleMs` on every tick; any not-ready tick resets
        // `readyAtNs_` to zero.
        readyAtNs_ = atNs;
    } else if (atNs - readyAtNs_ >= kSettleMs * kNsPerMs) {
        finish();
    }
}

bool UserChoices::isAsUsual(const UserChoice& choice) const {
    const QDialog* top = topDialog();
    // An `opens` name requires that dialog visible on top, `closes` requires the stack shallower
    // than at the choice, and otherwise the stack must be no deeper.
    const bool isOpened = !choice.opens.isEmpty()
                              ? top && top->objectName() == choice.opens && top->isVisible()
                          : choice.closes ? dialogs_.size() < depthAtChoice_
                                          : dialogs_.size() <= depthAtChoice_;
    return isOpened && (!choice.shown || choice.shown());
}

void UserChoices::countFromHere() {
    isCountedFromAnswer_ = true;
    // Only the command and notes survive; gaps, maxima and all timers start again from this
    // moment.
    ChoiceWait counted;
    counted.command = wait_.command;
    counted.notes = wait_.notes;
    wait_ = counted;
    readyAtNs_ = 0;
    lastPaintNs_ = 0;
    answeringNs_ = 0;
    unaskedIdleNs_ = 0;
    isPaintInGap_ = false;
    lastTurn_ = WindowThreadTimes::now();
    choiceAtNs_ = lastTurn_->all.wallNs;
    benchWorkAtChoiceNs_ = lastTurn_->inBenchWork.wallNs;
}

void UserChoices::finish() {
    const UserChoice& choice = (*choices_)[current_];
    if (!choice.countedFromAnswerTo.isEmpty() && !isCountedFromAnswer_) {
        wait_.notes << QStringLiteral("no question \"%1\" came: counted from the choice")
                           .arg(choice.countedFromAnswerTo);
    }
    if (choice.mayBeRefused && !isAsUsual(choice)) {
        wait_.notes << QStringLiteral("under the hold, what the choice shows when nothing holds "
                                      "the company did not show");
    }
    if (choice.describe) {
        wait_.notes << choice.describe();
    }
    // For example, with choice at 0 ms, ready at 80 ms, last paint at 90 ms, 20 ms answering and 5
    // ms bench work, `wholeMs` is 90 − 20 − 5 = 65 ms.
    const qint64 shownAtNs = std::max(readyAtNs_, lastPaintNs_);
    const qint64 benchWorkNs = WindowThreadTimes::now().inBenchWork.wallNs - benchWorkAtChoiceNs_;
    wait_.benchWorkMs = double(benchWorkNs) / kNsPerMs;
    wait_.wholeMs = double(shownAtNs - choiceAtNs_ - answeringNs_ - benchWorkNs) / kNsPerMs;
    wait_.isShown = true;
    isActive_ = false;
    // Steps without a command are timed but not returned.
    if (!wait_.command.isEmpty()) {
        made_.push_back(wait_);
    }
    const std::size_t next = current_ + 1;
    // The next choice is queued, so it starts from a fresh event after this tick returns.
    QTimer::singleShot(0, this, [this, next] { begin(next); });
}

void UserChoices::giveUp(const QString& reason) {
    wait_.notes << reason;
    wait_.isShown = false;
    isActive_ = false;
    // A step on the way that fails is stated under the command it led to, if any.
    if (wait_.command.isEmpty()) {
        // The first later choice with a command gives the failed step's name.
        for (std::size_t i = current_ + 1; i < choices_->size(); ++i) {
            if (!(*choices_)[i].command.isEmpty()) {
                wait_.command = (*choices_)[i].command;
                break;
            }
        }
    }
    if (!wait_.command.isEmpty()) {
        made_.push_back(wait_);
    }
    end();
}

void UserChoices::answerUnasked(QDialog& dialog) {
    const QString name = dialog.objectName();
    if (const auto answer = answers_.find(name); answer != answers_.end()) {
        wait_.notes << QStringLiteral("dialog %1 answered").arg(name);
        answer->second(dialog);
        return;
    }
    wait_.notes << QStringLiteral("dialog %1 cancelled").arg(name);
    // Without a registered answer, a cancel or close button is clicked so the dialog's own handler
    // runs. `reject()` is the last resort.
    for (const char* cancel : {"cmdCancel", "cmdClose"}) {
        if (auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(cancel))) {
            button->click();
            return;
        }
    }
    dialog.reject();
}

void UserChoices::closeForeignDialog(qint64 atNs) {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Dialogs from `runDialog()` are handled by choices; only other modal dialogs are timed here.
    if (!modal || std::find(dialogs_.begin(), dialogs_.end(), modal) != dialogs_.end()) {
        foreignSinceNs_ = 0;
        return;
    }
    if (foreignSinceNs_ == 0) {
        foreignSinceNs_ = atNs;
        return;
    }
    if (atNs - foreignSinceNs_ < kForeignDialogMs * kNsPerMs) {
        return;
    }
    const QString note =
        QStringLiteral("a %1 \"%2\" outside the dialog runner, cancelled")
            .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
    if (isActive_) {
        wait_.notes << note;
        // The foreign dialog's standing time is left out of `wholeMs`, as with unasked dialogs.
        answeringNs_ += atNs - foreignSinceNs_;
    }
    foreignSinceNs_ = 0;
    modal->reject();
}

// Done as the run ends: a dialog that refuses its Cancel (the order dialog keeps its order) is
// ended all the same.
void UserChoices::closeDialogs() {
    // Innermost first, so each `exec()` returns in nesting order.
    for (auto dialog = dialogs_.rbegin(); dialog != dialogs_.rend(); ++dialog) {
        (*dialog)->done(QDialog::Rejected);
    }
}

void UserChoices::end() {
    isActive_ = false;
    closeDialogs();
    // Without a running `make()` there is no loop to quit.
    if (loop_) {
        loop_->quit();
    }
}

} // namespace ovra::bench
