/*
 * Holds the progress a working thread reports and the stop the window thread asks for, every read
 * and write under one mutex. A stop is taken only while canStop holds, which passPointOfNoReturn
 * clears for good.
 */
#include "platform/WorkProgress.h"

namespace ovra {

WorkProgress::WorkProgress(bool canStop) {
    seen_.canStop = canStop;
}

void WorkProgress::beginStep(const QString& step) {
    const std::lock_guard lock(mutex_);
    seen_.step = step;
    seen_.done = 0;
    seen_.total = 0;
}

void WorkProgress::advance(qint64 done, qint64 total) {
    const std::lock_guard lock(mutex_);
    seen_.done = done;
    seen_.total = total;
}

bool WorkProgress::passPointOfNoReturn() {
    const std::lock_guard lock(mutex_);
    seen_.canStop = false;
    return !seen_.isStopped;
}

WorkProgress::Seen WorkProgress::seen() const {
    const std::lock_guard lock(mutex_);
    return seen_;
}

void WorkProgress::stop() {
    {
        const std::lock_guard lock(mutex_);
        if (!seen_.canStop) {
            return;
        }
        seen_.isStopped = true;
    }
    // The statement is cut outside the lock, once the stop is recorded.
    cutter_.cutShort();
}

bool WorkProgress::isStopped() const {
    const std::lock_guard lock(mutex_);
    return seen_.isStopped;
}

} // namespace ovra
