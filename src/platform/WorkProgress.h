#pragma once

#include "platform/ConnectionCutter.h"

#include <QString>
#include <mutex>

namespace ovra {

// How far long work on a thread of its own has come, told by that thread and read by the window
// thread that shows it, and the user's wish to stop it where the work may be stopped. Safe from
// any thread.
class WorkProgress {
public:
    // What the window shows of it.
    struct Seen {
        QString step;     // the step under way, in the user's words
        qint64 done = 0;  // how much of the step is done, of `total`
        qint64 total = 0; // 0 while how much there is to do is not known
        bool canStop = false;
        bool isStopped = false;
    };

    // Work the user may stop until it passes its point of no return, or work that runs to its end.
    explicit WorkProgress(bool canStop);

    // Told by the working thread: a new step, how much of it is not known yet.
    void beginStep(const QString& step);
    void advance(qint64 done, qint64 total);
    // The working thread lends each connection it works on here, so that stop() cuts its
    // statement short.
    ConnectionCutter& cutter() { return cutter_; }
    // As the work passes the point after which it cannot be stopped (a copy takes its target's
    // place): false when it was stopped before, and is not to go on; after it, stop() does nothing.
    bool passPointOfNoReturn();

    Seen seen() const;
    // From the window thread: the work stops at its next look, its statement cut short, where it
    // can still be stopped.
    void stop();
    bool isStopped() const;

private:
    mutable std::mutex mutex_;
    Seen seen_;
    ConnectionCutter cutter_;
};

} // namespace ovra
