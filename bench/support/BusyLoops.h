#pragma once

#include <sys/types.h>
#include <vector>

namespace ovra::bench {

// Processes that spin on the processor while they live, beside the benchmark, as other work on a
// shared machine does: what the window meets when it is not alone.
class BusyLoops {
public:
    explicit BusyLoops(int count);
    ~BusyLoops();
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> loops_;
};

} // namespace ovra::bench
