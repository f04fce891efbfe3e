// Times File > Back Up and the start-up's compaction (CompactCompanyDatabase) on the benchmark
// company at its own size and at twice it, beside the sqlite3 tool doing the same work: for the
// back-up, `.backup` of the database and `PRAGMA quick_check` of the copy; for the compaction,
// `VACUUM INTO` a copy, `PRAGMA quick_check` of the copy and `VACUUM` in place. Each figure is
// the best of three runs, with the load average beside it.
//
// Usage: BackupBench [scale ...]   (the default is 1 2)

#include "AnswerYes.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "core/AppState.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "shell/BackupRestore.h"
#include "shell/CompanyFiles.h"
#include "shell/StartUp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kRuns = 3;

// The tool's time for a sequence of scripts, each on its database, as one job: the best of the
// runs, the files a run makes removed before the next.
double toolMilliseconds(const std::vector<std::pair<QString, QString>>& steps,
                        const QString& made) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(made);
        double total = 0;
        for (const auto& [database, script] : steps) {
            total += ovra::bench::sqliteToolMilliseconds(database, script, 1);
        }
        best = std::min(best, total);
    }
    QFile::remove(made);
    return best;
}

void printLine(const char* job, int scale, double mb, double program, double tool) {
    std::printf("x%d (%.0f MB) %-11s program %8.0f ms  sqlite3 %8.0f ms  %5.2fx  (load %s)\n",
                scale, mb, job, program, tool, program / tool,
                qPrintable(ovra::bench::loadAverages()));
    std::fflush(stdout);
}

int measure(int scale) {
    const ovra::bench::BenchmarkDataFolder folder;
    const QString live = folder.companyDatabasePath();
    {
        auto db = ovra::Database::open(live);
        ovra::bench::fillBenchmarkCompany(*db,
                                          ovra::bench::BenchmarkCompanyOptions{}.scaledBy(scale));
    }
    const double mb = QFileInfo(live).size() / 1e6;
    ovra::bench::AnswerYes messages;
    ovra::SystemClock clock;
    ovra::AppState state(messages, clock);
    ovra::InitializeProgram(state);
    state.startUp.startUpFlag = QStringLiteral("N");
    if (!state.companyDatabase) {
        std::fprintf(stderr, "the benchmark company did not open\n");
        return 1;
    }

    const QString backupFolder = folder.dataPath() + QStringLiteral("backup/");
    const double backUp =
        ovra::bench::bestMilliseconds(kRuns, [&] { ovra::BackUpDatabase(state, backupFolder); });
    const QString toolCopy = folder.dataPath() + QStringLiteral("tool-copy.mdb");
    const double toolBackUp =
        toolMilliseconds({{live, QStringLiteral(".backup '%1'").arg(toolCopy)},
                          {toolCopy, QStringLiteral("PRAGMA quick_check;")}},
                         toolCopy);
    printLine("back-up", scale, mb, backUp, toolBackUp);

    state.companyDatabase.reset();
    state.zipCodeDatabase.reset();
    const double compaction =
        ovra::bench::bestMilliseconds(kRuns, [&] { ovra::CompactCompanyDatabase(state); });
    const double toolCompaction =
        toolMilliseconds({{live, QStringLiteral("VACUUM INTO '%1';").arg(toolCopy)},
                          {toolCopy, QStringLiteral("PRAGMA quick_check;")},
                          {live, QStringLiteral("VACUUM;")}},
                         toolCopy);
    printLine("compaction", scale, mb, compaction, toolCompaction);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> scales;
    for (int i = 1; i < argc; ++i) {
        scales << QString::fromLocal8Bit(argv[i]).toInt();
    }
    if (scales.isEmpty()) {
        scales = {1, 2};
    }
    for (const int scale : scales) {
        if (scale < 1 || measure(scale) != 0) {
            return 1;
        }
    }
    return 0;
}
