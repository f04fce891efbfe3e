/*
 * Runs the sqlite3 command-line tool on a database file, as the baseline that benchmarks compare
 * the program with. Every run starts a new `sqlite3 -batch` process, writes the script to its
 * input, and waits for it to exit. The timings subtract runs of "SELECT 1;" to remove the tool's
 * own start. Those empty-run figures are cached per database path in function-local static maps,
 * so the first call for a path costs five extra runs. sqliteToolRows and sameRows let a benchmark
 * check that both printed the same rows.
 */
#include "SqliteTool.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <stdexcept>
#include <sys/resource.h>

namespace ovra::bench {

namespace {

// Runs the tool on the database with the script as its input, to its end.
void runTool(QProcess& tool, const QString& databasePath, const QByteArray& input) {
    tool.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), databasePath});
    tool.write(input);
    tool.closeWriteChannel();
    // It waits without limit. A process that fails to start, or that exits non-zero, throws with
    // the tool's standard error.
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0) {
        throw std::runtime_error("sqlite3 failed: " + tool.readAllStandardError().toStdString());
    }
}

double bestRunMilliseconds(const QString& databasePath, const QString& script, int runs) {
    // Rows go to /dev/null, so the timing covers running the script but not passing rows back over
    // the pipe.
    const QByteArray input = QStringLiteral(".output /dev/null\n%1\n").arg(script).toUtf8();
    // With runs at 0 or below, the loop never runs and the largest double is returned.
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        QProcess tool;
        QElapsedTimer timer;
        timer.start();
        runTool(tool, databasePath, input);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// What the children that have ended so far cost.
ToolUsage childrenUsage() {
    rusage usage{};
    // RUSAGE_CHILDREN counts only children that have ended and been waited for. runTool waits, so
    // the reading after it includes this run. The wall field is left at 0.
    getrusage(RUSAGE_CHILDREN, &usage);
    return {usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3,
            usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3, usage.ru_minflt, 0};
}

ToolUsage usageRun(const QString& databasePath, const QString& script) {
    const QByteArray input = QStringLiteral(".output /dev/null\n%1\n").arg(script).toUtf8();
    QProcess tool;
    QElapsedTimer timer;
    const ToolUsage before = childrenUsage();
    timer.start();
    runTool(tool, databasePath, input);
    const double wallMs = timer.nsecsElapsed() / 1e6;
    const ToolUsage after = childrenUsage();
    return {after.userMs - before.userMs, after.systemMs - before.systemMs,
            after.minorFaults - before.minorFaults, wallMs};
}

} // namespace

ToolUsage sqliteToolRunUsage(const QString& databasePath, const QString& script) {
    // The tool's own start, which no script costs: the least of each over five empty runs (the
    // user and system times of the run with the least processor time).
    static std::map<QString, ToolUsage> emptyRuns;
    auto empty = emptyRuns.find(databasePath);
    if (empty == emptyRuns.end()) {
        ToolUsage least{std::numeric_limits<double>::max(), 0, std::numeric_limits<long>::max(),
                        std::numeric_limits<double>::max()};
        for (int run = 0; run < 5; ++run) {
            const ToolUsage usage = usageRun(databasePath, QStringLiteral("SELECT 1;"));
            if (usage.cpuMs() < least.cpuMs()) {
                least.userMs = usage.userMs;
                least.systemMs = usage.systemMs;
            }
            least.minorFaults = std::min(least.minorFaults, usage.minorFaults);
            least.wallMs = std::min(least.wallMs, usage.wallMs);
        }
        empty = emptyRuns.emplace(databasePath, least).first;
    }
    const ToolUsage run = usageRun(databasePath, script);
    // Each figure is clamped at 0, so a run quicker than the best empty one counts as nothing.
    return {std::max(0.0, run.userMs - empty->second.userMs),
            std::max(0.0, run.systemMs - empty->second.systemMs),
            std::max(0L, run.minorFaults - empty->second.minorFaults),
            std::max(0.0, run.wallMs - empty->second.wallMs)};
}

double sqliteToolRunCpuMilliseconds(const QString& databasePath, const QString& script) {
    return sqliteToolRunUsage(databasePath, script).cpuMs();
}

double sqliteToolMilliseconds(const QString& databasePath, const QString& script, int runs) {
    // Both are bests over `runs` runs. For example, a best script run of 14.2 ms less a best empty
    // run of 3.1 ms gives 11.1 ms.
    const double empty = bestRunMilliseconds(databasePath, QStringLiteral("SELECT 1;"), runs);
    return std::max(0.0, bestRunMilliseconds(databasePath, script, runs) - empty);
}

double sqliteToolRunMilliseconds(const QString& databasePath, const QString& script) {
    static std::map<QString, double> emptyRuns;
    auto empty = emptyRuns.find(databasePath);
    // The empty figure is the best of five runs, taken on the first call for each path; the script
    // itself runs once.
    if (empty == emptyRuns.end()) {
        empty = emptyRuns
                    .emplace(databasePath,
                             bestRunMilliseconds(databasePath, QStringLiteral("SELECT 1;"), 5))
                    .first;
    }
    return std::max(0.0, bestRunMilliseconds(databasePath, script, 1) - empty->second);
}

QStringList sqliteToolRows(const QString& databasePath, const QString& script) {
    QProcess tool;
    // Without ".output", rows come back on standard output. Empty lines are skipped, so an empty
    // row is dropped from the list.
    runTool(tool, databasePath, (script + QLatin1Char('\n')).toUtf8());
    return QString::fromUtf8(tool.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool sameRows(const char* what, const QStringList& program, const QStringList& tool) {
    // The comparison walks to the longer list's end, so a missing row shows as "(none)" on its
    // side. Rows are numbered from 1, and the total printed is the program's count.
    for (qsizetype row = 0; row < std::max(program.size(), tool.size()); ++row) {
        const QString shown = program.value(row, QStringLiteral("(none)"));
        const QString printed = tool.value(row, QStringLiteral("(none)"));
        if (shown != printed) {
            std::printf("%s: ROWS DIFFER at row %lld of %lld: program \"%s\", sqlite3 \"%s\"\n",
                        what, qint64(row + 1), qint64(program.size()), qPrintable(shown),
                        qPrintable(printed));
            return false;
        }
    }
    std::printf("%s: the program's %lld rows are the tool's\n", what, qint64(program.size()));
    return true;
}

} // namespace ovra::bench
