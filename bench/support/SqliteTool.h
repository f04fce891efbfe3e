#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ovra::bench {

// The milliseconds the sqlite3 tool takes to run a script of SQL statements on a database file,
// its rows written to /dev/null, without its own start: the best run of the script less the best
// run of an empty one. This is the engine's own limit that a benchmark compares the program with.
double sqliteToolMilliseconds(const QString& databasePath, const QString& script, int runs = 5);

// One run of the script by the tool, less the best run of an empty script (taken once per
// database): one turn of an interleaved comparison (interleavedBest).
double sqliteToolRunMilliseconds(const QString& databasePath, const QString& script);

// The processor time (user and system) of one run of the script by the tool, less the best of an
// empty one's: where the machine is too busy for wall time to say what the engine costs.
double sqliteToolRunCpuMilliseconds(const QString& databasePath, const QString& script);

// What one run of the script by the tool cost its process, less the best of an empty one's: its
// processor time in user and system mode, its minor page faults and its wall time. The system
// time and the faults say how much of the processor time went to memory the system handed over.
struct ToolUsage {
    double userMs = 0;
    double systemMs = 0;
    long minorFaults = 0;
    double wallMs = 0;
    double cpuMs() const { return userMs + systemMs; }
};
ToolUsage sqliteToolRunUsage(const QString& databasePath, const QString& script);

// The rows the sqlite3 tool prints for a script, one line each, columns separated by "|": what a
// benchmark compares with the rows the program showed.
QStringList sqliteToolRows(const QString& databasePath, const QString& script);

// Whether the program showed the rows the tool printed, in the same order. Prints a line saying
// so, or the first row that differs, so that no figure stands beside a baseline of other rows.
bool sameRows(const char* what, const QStringList& program, const QStringList& tool);

} // namespace ovra::bench
