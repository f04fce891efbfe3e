#pragma once

#include "platform/WallClock.h"

#include <QDate>
#include <QDateTime>

namespace ovra {

// The one source of the current time, as the wall clock shows it (platform/WallClock.h), like
// every date and time the program reads or stores. Tests pin it; nothing else reads the system
// time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Now to the second: what a Date/Time column can hold.
    QDateTime nowToSecond() const;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(const QDateTime& pinned) : pinned_(wallClockTime(pinned)) {}
    QDateTime now() const override { return pinned_; }
    void set(const QDateTime& pinned) { pinned_ = wallClockTime(pinned); }

private:
    QDateTime pinned_;
};

} // namespace ovra
