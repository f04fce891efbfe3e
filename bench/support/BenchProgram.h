#pragma once

#include "core/AppState.h"
#include "shell/ui/MainWindow.h"

namespace ovra::bench {

// The real program started on the benchmark folder's company, as a user meets it: the main
// window at 1024 x 700, shown and loaded, its first events handled.
class BenchProgram {
public:
    BenchProgram(Messages& messages, const Clock& clock);

    AppState state;
    MainWindow window;
};

} // namespace ovra::bench
