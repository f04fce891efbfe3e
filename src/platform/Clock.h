#pragma once

#include <QDate>
#include <QDateTime>

namespace ovra {

// The one source of the current time. Tests pin it; nothing else reads the system time.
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
    explicit FixedClock(QDateTime pinned) : pinned_(std::move(pinned)) {}
    QDateTime now() const override { return pinned_; }
    void set(const QDateTime& pinned) { pinned_ = pinned; }

private:
    QDateTime pinned_;
};

} // namespace ovra
