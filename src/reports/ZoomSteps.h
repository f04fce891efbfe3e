#pragma once

#include <algorithm>

namespace ovra {

// How a viewer's zoom buttons step, in percent, and where they stop.
struct ZoomSteps {
    int step = 10;
    int minimum = 10;
    int maximum = 400;

    int zoomedIn(int zoom) const { return std::min(zoom + step, maximum); }
    int zoomedOut(int zoom) const { return std::max(zoom - step, minimum); }
};

} // namespace ovra
