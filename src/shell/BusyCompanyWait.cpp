/*
 * Retries a start-up step while another program holds the company database busy. MomentScope
 * shortens the company connection's busy timeout for one try, then a busy refusal waits through
 * state.waitOnStartUp before the next try. WaitingWithoutSplash puts its own question-asking wait
 * in state.waitOnStartUp for its lifetime, and its destructor restores the previous wait and
 * moment.
 */
#include "shell/BusyCompanyWait.h"

#include "core/AppState.h"
#include "core/DataFileNames.h"
#include "core/WaitingBesideWindow.h"
#include "platform/ProgramEnded.h"

#include <QDir>

namespace ovra {

namespace {

// The company's statements wait a moment while the step runs, and as long as any statement
// after it.
class MomentScope {
public:
    explicit MomentScope(AppState& state) : state_(state) { set(startMoment(state_)); }
    // Restores state.busyTimeout, not the value the connection had before, and does so even when
    // the step throws.
    ~MomentScope() { set(state_.busyTimeout); }
    MomentScope(const MomentScope&) = delete;
    MomentScope& operator=(const MomentScope&) = delete;

private:
    // With no company open there is nothing to set; a step that opens one gets the long timeout
    // from the destructor.
    void set(std::chrono::milliseconds timeout) {
        if (state_.companyDatabase) {
            state_.company().setBusyTimeout(timeout);
        }
    }

    AppState& state_;
};

} // namespace

std::chrono::milliseconds startMoment(const AppState& state) {
    return state.waitOnStartUp ? state.startUp.busyMoment : state.busyTimeout;
}

void runWaitingForOtherPrograms(AppState& state, const std::function<void()>& step) {
    for (;;) {
        try {
            // Scoped inside the try so the long timeout is back before the wait below runs.
            const MomentScope moment(state);
            step();
            return;
        } catch (const DatabaseError& error) {
            // Only a busy refusal with a wait at hand is retried; anything else passes on.
            if (!error.isBusy() || !state.waitOnStartUp) {
                throw;
            }
        }
        waitOnStartUpOrEnd(state, kBusyCompanyNotice);
    }
}

void waitOnStartUpOrEnd(AppState& state, const QString& notice) {
    if (!state.waitOnStartUp(notice)) {
        throw ProgramEnded("the user ended the program while it waited for another program", 0);
    }
}

WaitingWithoutSplash::WaitingWithoutSplash(AppState& state, const QString& done, AfterYes afterYes)
    : state_(state), afterYes_(afterYes), waitBefore_(std::move(state.waitOnStartUp)),
      momentBefore_(state.startUp.busyMoment) {
    state_.waitOnStartUp = [this, done](const QString&) {
        // With a busyTimeout of 30000 ms, tries repeat silently for 30 s after Yes, then the
        // question comes again.
        if (sinceYes_.isValid() && !sinceYes_.hasExpired(state_.busyTimeout.count())) {
            waitAMomentBesideTheWindow(state_);
            return true;
        }
        return askToWait(done);
    };
}

bool WaitingWithoutSplash::askToWait(const QString& done) {
    // Read when asked: a change of data folder has read the new folder by then.
    const QString database = QDir::toNativeSeparators(state_.paths.dataPath + kCompanyDatabaseFile);
    const bool waits = state_.messages.question(
        QStringLiteral("The company database is busy in another program:\n\n") + database +
            QStringLiteral("\n\n") + done +
            QStringLiteral("\n\nWait for the other program? No ends Ovra; what was done "
                           "stays done."),
        QStringLiteral("Database Busy"));
    if (waits) {
        sinceYes_.start();
        if (afterYes_ == AfterYes::StatementsWait) {
            // startMoment then yields busyTimeout, so each statement waits the full time until the
            // destructor restores the moment.
            state_.startUp.busyMoment = state_.busyTimeout;
        }
    }
    return waits;
}

WaitingWithoutSplash::~WaitingWithoutSplash() {
    state_.waitOnStartUp = std::move(waitBefore_);
    state_.startUp.busyMoment = momentBefore_;
}

} // namespace ovra
