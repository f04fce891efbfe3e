#include "WindowThreadGaps.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace ovra::test {

std::chrono::milliseconds longestGap(const std::function<void()>& run) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    const auto tick = [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    };
    QTimer ticking;
    ticking.setInterval(10);
    QObject::connect(&ticking, &QTimer::timeout, tick);
    ticking.start();
    run();
    tick();
    return std::chrono::milliseconds(longest);
}

} // namespace ovra::test
