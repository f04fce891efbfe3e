#pragma once

#include "core/AppState.h"
#include "shell/ui/MainWindow.h"

#include <functional>

namespace ovra::bench {

// The real program started on the benchmark folder's company, as a user meets it: the main
// window at 1024 x 700, shown and loaded, its first events handled. `beforeStart` sets the
// program's seams (its dialog runner, its printer) before the start can need them.
class BenchProgram {
public:
    BenchProgram(Messages& messages, const Clock& clock,
                 const std::function<void(AppState&)>& beforeStart = {});

    AppState state;
    MainWindow window;
};

} // namespace ovra::bench
