#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>

namespace ovra::test {

// The longest stretch, while it lives, in which the window thread ran none of its timers: a
// window thread that waits for another program's lock paints nothing and answers nobody.
class WindowThreadGaps {
public:
    WindowThreadGaps();
    WindowThreadGaps(const WindowThreadGaps&) = delete;
    WindowThreadGaps& operator=(const WindowThreadGaps&) = delete;

    // Up to now, the stretch still open included.
    std::chrono::milliseconds longest() const;

private:
    QTimer tick_;
    QElapsedTimer sinceLastTick_;
    qint64 longestMs_ = 0;
};

} // namespace ovra::test
