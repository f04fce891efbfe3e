#include "BenchProgram.h"

#include <QApplication>

namespace ovra::bench {

BenchProgram::BenchProgram(Messages& messages, const Clock& clock)
    : state(messages, clock), window(state) {
    window.resize(1024, 700);
    window.show();
    window.load();
    QApplication::processEvents();
}

} // namespace ovra::bench
