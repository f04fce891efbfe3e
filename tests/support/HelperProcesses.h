#pragma once

#include <QProcess>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

namespace ovra::test {

// Waits for helper processes a test started side by side, all under one bound, so that stuck
// helpers cannot together outlast the test run's limit; any still running at the bound is
// killed. Returns what went wrong, naming each helper with its error output (one that did not
// finish in time, crashed or ended with a non-zero exit code), or an empty text when all ended
// well.
QString finishAll(const std::vector<std::unique_ptr<QProcess>>& helpers,
                  std::chrono::seconds bound);

} // namespace ovra::test
