// Times File > Back Up and the start-up's compaction (CompactCompanyDatabase) on the benchmark
// company at its own size and at twice it, beside the sqlite3 tool doing the same work: for the
// back-up, `.backup` of the database and `PRAGMA quick_check` of the copy; for the compaction,
// `VACUUM INTO` a copy, `PRAGMA quick_check` of the copy and `VACUUM` in place. Each figure is
// the best of three runs, the program's and the tool's taken in turn, with the load average
// beside it. Before them, the quick check (`PRAGMA
// quick_check`) through the program's connection of the live file, of a fresh page-for-page copy
// and of a fresh compacted copy, with the connection's own page cache and with larger ones, and
// the full check (`PRAGMA integrity_check`) of the page copy, each with the memory the process
// holds once the check is done, before anything is trimmed.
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
#include "platform/DatabaseCopy.h"
#include "platform/FreedMemory.h"
#include "shell/BackupRestore.h"
#include "shell/CompanyFiles.h"
#include "shell/StartUp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr int kRuns = 3;

// One run of the tool's scripts, each on its database, as one job; the files it makes removed.
double toolRun(const std::vector<std::pair<QString, QString>>& steps, const QString& made) {
    QFile::remove(made);
    double total = 0;
    for (const auto& [database, script] : steps) {
        total += ovra::bench::sqliteToolRunMilliseconds(database, script);
    }
    QFile::remove(made);
    return total;
}

long residentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

struct CheckRun {
    double ms = std::numeric_limits<double>::max();
    long heldMb = 0;
};

// One check of the file (the pragma quick_check or integrity_check) through the program's own
// connection, its page cache set to so many KiB first (0 keeps the connection's own), and the
// memory the process holds after it.
CheckRun checkFile(const QString& path, const QString& pragma, qint64 cacheKib) {
    // What the run before left is handed back, so that each run shows what it holds itself.
    ovra::releaseFreedMemory();
    auto db = ovra::Database::open(path, ovra::Database::OpenMode::ReadOnly);
    if (cacheKib > 0) {
        db->query(QStringLiteral("PRAGMA cache_size = %1").arg(-cacheKib));
    }
    const long before = residentMegabytes();
    CheckRun run;
    run.ms = ovra::bench::milliseconds([&] {
        if (db->scalar(QStringLiteral("PRAGMA %1(1)").arg(pragma)).toString() !=
            QLatin1String("ok")) {
            throw std::runtime_error("the check found damage");
        }
    });
    run.heldMb = residentMegabytes() - before;
    return run;
}

// The quick check of the live file, a page-for-page copy and a compacted copy, with the default
// page cache, 32 MB and one as large as the file (at most 256 MB); the full check of the page
// copy (what a restore checks) with the default cache and the file-sized one; the runs in turn.
void timeQuickChecks(int scale, const QString& live, const QString& folder) {
    const QString pageCopy = folder + QStringLiteral("page-copy.mdb");
    const QString compacted = folder + QStringLiteral("compacted-copy.mdb");
    {
        auto db = ovra::Database::open(live);
        for (const auto& [target, method] : {std::pair{pageCopy, ovra::CopyMethod::PageForPage},
                                             std::pair{compacted, ovra::CopyMethod::Compacted}}) {
            if (const QString problem = ovra::writeCheckedCopy(*db, target, method);
                !problem.isEmpty()) {
                throw std::runtime_error(problem.toStdString());
            }
        }
    }
    const qint64 fileKib = std::min(QFileInfo(live).size(), qint64(256) << 20) / 1024;
    struct Checked {
        const char* what;
        QString path;
        QString pragma;
        std::vector<qint64> caches;
        std::vector<CheckRun> best;
    };
    const std::vector<qint64> quickCaches = {0, 32 * 1024, fileKib};
    std::vector<Checked> checks = {
        {"quick_check of the live file", live, QStringLiteral("quick_check"), quickCaches, {}},
        {"quick_check of the page copy", pageCopy, QStringLiteral("quick_check"), quickCaches, {}},
        {"quick_check of the compacted copy",
         compacted,
         QStringLiteral("quick_check"),
         quickCaches,
         {}},
        {"integrity_check of the page copy",
         pageCopy,
         QStringLiteral("integrity_check"),
         {0, fileKib},
         {}}};
    for (Checked& check : checks) {
        check.best.resize(check.caches.size());
    }
    for (int run = 0; run < kRuns; ++run) {
        for (Checked& check : checks) {
            for (std::size_t c = 0; c < check.caches.size(); ++c) {
                const CheckRun checked = checkFile(check.path, check.pragma, check.caches[c]);
                check.best[c].ms = std::min(check.best[c].ms, checked.ms);
                check.best[c].heldMb = std::max(check.best[c].heldMb, checked.heldMb);
            }
        }
    }
    for (const Checked& check : checks) {
        std::printf("x%d %-34s", scale, check.what);
        for (std::size_t c = 0; c < check.caches.size(); ++c) {
            std::printf("  cache %s: %6.0f ms, %4ld MB held",
                        check.caches[c] == 0
                            ? "default"
                            : qPrintable(QStringLiteral("%1 MB").arg(check.caches[c] / 1024)),
                        check.best[c].ms, check.best[c].heldMb);
        }
        std::printf("  (load %s)\n", qPrintable(ovra::bench::loadAverages()));
    }
    QFile::remove(pageCopy);
    QFile::remove(compacted);
}

void printLine(const char* job, int scale, double mb, const ovra::bench::InterleavedBest& best) {
    std::printf("x%d (%.0f MB) %-11s program %8.0f ms  sqlite3 %8.0f ms  %5.2fx  (load %s)\n",
                scale, mb, job, best.program, best.tool, best.ratio(),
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
    timeQuickChecks(scale, live, folder.dataPath());
    ovra::bench::AnswerYes messages;
    ovra::SystemClock clock;
    ovra::AppState state(messages, clock);
    ovra::InitializeProgram(state);
    state.startUp.startUpFlag = ovra::StartUpStage::Started;
    if (!state.companyDatabase) {
        std::fprintf(stderr, "the benchmark company did not open\n");
        return 1;
    }

    const QString backupFolder = folder.dataPath() + QStringLiteral("backup/");
    const QString toolCopy = folder.dataPath() + QStringLiteral("tool-copy.mdb");
    const auto backUp = ovra::bench::interleavedBest(
        kRuns,
        [&] {
            return ovra::bench::milliseconds([&] { ovra::BackUpDatabase(state, backupFolder); });
        },
        [&] {
            return toolRun({{live, QStringLiteral(".backup '%1'").arg(toolCopy)},
                            {toolCopy, QStringLiteral("PRAGMA quick_check;")}},
                           toolCopy);
        });
    printLine("back-up", scale, mb, backUp);

    state.companyDatabase.reset();
    state.zipCodeDatabase.reset();
    const auto compaction = ovra::bench::interleavedBest(
        kRuns,
        [&] { return ovra::bench::milliseconds([&] { ovra::CompactCompanyDatabase(state); }); },
        [&] {
            return toolRun({{live, QStringLiteral("VACUUM INTO '%1';").arg(toolCopy)},
                            {toolCopy, QStringLiteral("PRAGMA quick_check;")},
                            {live, QStringLiteral("VACUUM;")}},
                           toolCopy);
        });
    printLine("compaction", scale, mb, compaction);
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
