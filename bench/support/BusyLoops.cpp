#include "BusyLoops.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovra::bench {

BusyLoops::BusyLoops(int count) {
    const pid_t benchmark = getpid();
    for (int i = 0; i < count; ++i) {
        const pid_t loop = fork();
        if (loop == 0) {
            // A loop outlives no benchmark, however it ends.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != benchmark) {
                _exit(0);
            }
            volatile unsigned long turns = 0;
            for (;;) {
                turns = turns + 1;
            }
        }
        if (loop > 0) {
            loops_.push_back(loop);
        }
    }
}

BusyLoops::~BusyLoops() {
    for (const pid_t loop : loops_) {
        kill(loop, SIGKILL);
    }
    for (const pid_t loop : loops_) {
        waitpid(loop, nullptr, 0);
    }
}

} // namespace ovra::bench
