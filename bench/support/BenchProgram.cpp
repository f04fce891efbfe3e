/*
 * Builds the program's state and main window for a benchmark and brings them up to their first
 * loaded form.
 */
#include "BenchProgram.h"

#include <QApplication>

namespace ovra::bench {

BenchProgram::BenchProgram(Messages& messages, const Clock& clock,
                           const std::function<void(AppState&)>& beforeStart)
    : state(messages, clock), window(state) {
    if (beforeStart) {
        beforeStart(state);
    }
    window.resize(1024, 700);
    window.show();
    window.load();
    // Handles pending events, so the window has shown before any timing starts.
    QApplication::processEvents();
}

} // namespace ovra::bench
