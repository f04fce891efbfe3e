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
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0) {
        throw std::runtime_error("sqlite3 failed: " + tool.readAllStandardError().toStdString());
    }
}

double bestRunMilliseconds(const QString& databasePath, const QString& script, int runs) {
    const QByteArray input = QStringLiteral(".output /dev/null\n%1\n").arg(script).toUtf8();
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

// The processor time of the children that have ended so far.
double childrenCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double cpuRunMilliseconds(const QString& databasePath, const QString& script) {
    const QByteArray input = QStringLiteral(".output /dev/null\n%1\n").arg(script).toUtf8();
    QProcess tool;
    const double before = childrenCpuMilliseconds();
    runTool(tool, databasePath, input);
    return childrenCpuMilliseconds() - before;
}

} // namespace

double sqliteToolRunCpuMilliseconds(const QString& databasePath, const QString& script) {
    static std::map<QString, double> emptyRuns;
    auto empty = emptyRuns.find(databasePath);
    if (empty == emptyRuns.end()) {
        double best = std::numeric_limits<double>::max();
        for (int run = 0; run < 5; ++run) {
            best = std::min(best, cpuRunMilliseconds(databasePath, QStringLiteral("SELECT 1;")));
        }
        empty = emptyRuns.emplace(databasePath, best).first;
    }
    return std::max(0.0, cpuRunMilliseconds(databasePath, script) - empty->second);
}

double sqliteToolMilliseconds(const QString& databasePath, const QString& script, int runs) {
    const double empty = bestRunMilliseconds(databasePath, QStringLiteral("SELECT 1;"), runs);
    return std::max(0.0, bestRunMilliseconds(databasePath, script, runs) - empty);
}

double sqliteToolRunMilliseconds(const QString& databasePath, const QString& script) {
    static std::map<QString, double> emptyRuns;
    auto empty = emptyRuns.find(databasePath);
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
    runTool(tool, databasePath, (script + QLatin1Char('\n')).toUtf8());
    return QString::fromUtf8(tool.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool sameRows(const char* what, const QStringList& program, const QStringList& tool) {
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
