/*
 * Trims the clock's time to whole seconds and reads the system time through wallClockTime.
 */
#include "platform/Clock.h"

namespace ovra {

QDateTime Clock::nowToSecond() const {
    QDateTime value = now();
    value.setTime(QTime(value.time().hour(), value.time().minute(), value.time().second()));
    return value;
}

QDateTime SystemClock::now() const {
    return wallClockTime(QDateTime::currentDateTime());
}

} // namespace ovra
