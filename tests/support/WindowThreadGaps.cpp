#include "WindowThreadGaps.h"

#include <algorithm>

namespace ovra::test {

WindowThreadGaps::WindowThreadGaps() {
    QObject::connect(&tick_, &QTimer::timeout,
                     [this] { longestMs_ = std::max(longestMs_, sinceLastTick_.restart()); });
    tick_.start(5);
    sinceLastTick_.start();
}

std::chrono::milliseconds WindowThreadGaps::longest() const {
    return std::chrono::milliseconds(std::max(longestMs_, sinceLastTick_.elapsed()));
}

} // namespace ovra::test
