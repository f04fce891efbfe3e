/*
 * Retries the connection's put-off work from a single-shot timer, restarted at a random interval
 * after each failed try. follow lets the connection start the timer whenever it puts work off, and
 * the destructor takes that callback away again, since it captures this. Each tick runs tryAgain,
 * which stops the timer once nothing is kept.
 */
#include "core/PutOffWorkRetry.h"

#include "platform/Database.h"

#include <QRandomGenerator>

namespace ovra {

PutOffWorkRetry::PutOffWorkRetry(std::function<Database*()> company, std::function<bool()> isBusy)
    : company_(std::move(company)), isBusy_(std::move(isBusy)) {
    // A coarse timer moves the ticks of every program onto the same instants of the clock.
    timer_.setTimerType(Qt::PreciseTimer);
    // Single-shot, so each tick draws a fresh interval in startTick.
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tryAgain(); });
}

PutOffWorkRetry::~PutOffWorkRetry() {
    if (Database* company = company_()) {
        // The callback captures this; clearing it stops the connection from calling into a
        // destroyed object.
        company->setWhenWorkPutOff({});
    }
}

void PutOffWorkRetry::startTick() {
    // bounded excludes its upper end, so the +1 makes the range 400 to 600 ms inclusive.
    timer_.start(std::chrono::milliseconds(QRandomGenerator::global()->bounded(
        int(kShortestInterval.count()), int(kLongestInterval.count()) + 1)));
}

void PutOffWorkRetry::follow(Database& company) {
    // A tick already pending keeps its instant, so the callback starts the timer only when it is
    // idle.
    company.setWhenWorkPutOff([this] {
        if (!timer_.isActive()) {
            startTick();
        }
    });
    if (company.keepsDeferredWork()) {
        startTick();
    } else {
        timer_.stop();
    }
}

void PutOffWorkRetry::stop() {
    timer_.stop();
}

void PutOffWorkRetry::tryAgain() {
    Database* company = company_();
    if (company == nullptr || !company->keepsDeferredWork()) {
        timer_.stop();
        return;
    }
    // Tried only when the program is idle and between statements. A try that still fails schedules
    // the next tick below.
    if (!isBusy_() && company->isBetweenStatements() && company->tryDeferredWork(kTryWait)) {
        timer_.stop();
        return;
    }
    startTick();
}

} // namespace ovra
