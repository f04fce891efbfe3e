/*
 * Keeps running sums of where the window thread's time goes. An object opens a wait when the
 * dispatcher is about to block. It closes the wait at the dispatcher's awake, or at the first
 * event or native event after it, and adds the thread clock's difference. A scoped stretch adds
 * runAsBenchWork's time, less the loop's waits inside it, to a separate sum.
 * WindowThreadTimes::now() first closes any open wait, then takes both sums with the thread clock
 * and the display server's blocked total. Callers subtract two of its readings.
 */
#include "WindowThreadTimes.h"

#include "DisplayServerWaits.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <optional>

namespace ovra::bench {

namespace {

class EventLoopWaits final : public QObject, public QAbstractNativeEventFilter {
public:
    // The application's child: it goes with the application.
    EventLoopWaits() : QObject(QCoreApplication::instance()) {
        const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        // Direct connections run begin and end inside the signal itself. Queued, they would run
        // only after the wait and the handling that follows it.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &EventLoopWaits::begin,
                Qt::DirectConnection);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &EventLoopWaits::end,
                Qt::DirectConnection);
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // Returning false passes every event on to its receiver; the filter only closes the open wait.
    bool eventFilter(QObject* /*watched*/, QEvent* /*event*/) override {
        end();
        return false;
    }
    bool nativeEventFilter(const QByteArray& /*eventType*/, void* /*message*/,
                           qintptr* /*result*/) override {
        end();
        return false;
    }

    void begin() {
        // A second aboutToBlock before an end keeps the first start, so the wait is measured from
        // its first signal.
        if (!from_) {
            from_ = ThreadClock::now();
        }
    }
    void end() {
        // Called for every event and from now(); with no wait open it adds nothing.
        if (!from_) {
            return;
        }
        const ThreadClock to = ThreadClock::now();
        sums_.wallNs += to.wallNs - from_->wallNs;
        sums_.onCpuNs += to.onCpuNs - from_->onCpuNs;
        sums_.waitingNs += to.waitingNs - from_->waitingNs;
        // Reset so that the next event or reading does not add the same stretch again.
        from_.reset();
    }
    const ThreadClock& sums() const { return sums_; }

private:
    std::optional<ThreadClock> from_;
    ThreadClock sums_;
};

EventLoopWaits* loopWaits = nullptr;

// Read and written on the window thread only.
ThreadClock benchWorkSums;

// Adds the stretch from its making to its end, less the event loop's waits in it, to the
// benchmark's work.
class BenchWorkStretch {
public:
    BenchWorkStretch() : from_(WindowThreadTimes::now()) {}
    ~BenchWorkStretch() {
        const WindowThreadTimes to = WindowThreadTimes::now();
        benchWorkSums.wallNs +=
            (to.all.wallNs - from_.all.wallNs) - (to.inLoopWaits.wallNs - from_.inLoopWaits.wallNs);
        benchWorkSums.onCpuNs += (to.all.onCpuNs - from_.all.onCpuNs) -
                                 (to.inLoopWaits.onCpuNs - from_.inLoopWaits.onCpuNs);
        benchWorkSums.waitingNs += (to.all.waitingNs - from_.all.waitingNs) -
                                   (to.inLoopWaits.waitingNs - from_.inLoopWaits.waitingNs);
    }
    BenchWorkStretch(const BenchWorkStretch&) = delete;
    BenchWorkStretch& operator=(const BenchWorkStretch&) = delete;

private:
    WindowThreadTimes from_;
};

} // namespace

void watchWindowThread() {
    loopWaits = new EventLoopWaits;
    countDisplayServerWaits();
}

WindowThreadTimes WindowThreadTimes::now() {
    WindowThreadTimes times;
    if (loopWaits) {
        // Closing the open wait here brings the sums up to this moment, since whoever reads them
        // is running again.
        loopWaits->end();
        times.inLoopWaits = loopWaits->sums();
    }
    times.inBenchWork = benchWorkSums;
    times.all = ThreadClock::now();
    times.displayServerBlockedNs = ovra::bench::displayServerBlockedNs();
    return times;
}

void runAsBenchWork(const std::function<void()>& work) {
    // The stretch's destructor adds the time whether work returns or throws.
    const BenchWorkStretch stretch;
    work();
}

} // namespace ovra::bench
