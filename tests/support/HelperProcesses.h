#pragma once

#include <QProcess>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

// Helper processes a test starts side by side (the tools under tests/support/tools), each wait
// bounded so that stuck helpers cannot together outlast the test run's limit.
namespace ovra::test {

// Waits until every helper has said "ready" (see tools/GatedStart.h), all under one bound. Returns
// what went wrong, naming each helper that ended or stayed silent, or an empty text when all are
// ready.
QString waitUntilReady(const std::vector<std::unique_ptr<QProcess>>& helpers,
                       std::chrono::seconds bound);

// The same, then creates the gate file that lets them go at once; an empty text when the gate is
// open.
QString openGateWhenReady(const std::vector<std::unique_ptr<QProcess>>& helpers,
                          const QString& gate, std::chrono::seconds bound);

// Waits for every helper to end, all under one bound; any still running at the bound is killed.
// Returns what went wrong, naming each helper with its error output (one that did not finish in
// time, crashed or ended with a non-zero exit code), or an empty text when all ended well.
QString finishAll(const std::vector<std::unique_ptr<QProcess>>& helpers,
                  std::chrono::seconds bound);

} // namespace ovra::test
