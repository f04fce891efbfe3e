#include "BusyLoops.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace ovra::bench {

BusyLoops::BusyLoops(int count) {
    // Each loop is a program of its own, started without a copy of the benchmark's memory: a
    // forked copy would share the benchmark's pages, and each page the benchmark then wrote
    // would be copied first, a cost no other program on the machine lays on it. A loop outlives
    // no benchmark: it spins while the benchmark that started it is there.
    char shell[] = "sh";
    char command[] = "-c";
    char loop[] = "while kill -0 $PPID 2>/dev/null; do :; done";
    char* arguments[] = {shell, command, loop, nullptr};
    for (int i = 0; i < count; ++i) {
        pid_t started = 0;
        if (posix_spawn(&started, "/bin/sh", nullptr, nullptr, arguments, environ) == 0) {
            loops_.push_back(started);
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
