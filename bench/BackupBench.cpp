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
// And File > Back Up and File > Restore of the sample company, run as an ordinary user, beside
// 200,000 links another user left in the data folder and in the back-up folder (both shared by
// every user, with the sticky bit) under the working-folder names of this computer's programs,
// half of them running, half ended, against the same commands in folders without them, in turn
// (as the superuser only: it gives the links to another user and runs the commands as an
// ordinary one).
//
// Usage: BackupBench [scale ...] [--only links]   (the default is 1 2; --only links times the
// commands beside the links alone)

#include "AnswerYes.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "OthersLinks.h"
#include "SqliteTool.h"
#include "core/AppState.h"
#include "core/SettingsRecord.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "platform/FreedMemory.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "shell/BackupRestore.h"
#include "shell/CompanyFiles.h"
#include "shell/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <tuple>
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

const QString kLinksRole = QStringLiteral("--links-as-user");

// The messages of the commands timed beside the links: every question answered Yes, the title of
// the last warning kept, so that each run is known to have done its work.
class TitlesKept final : public ovra::Messages {
public:
    void warning(const QString&, const QString& title) override { lastTitle = title; }
    bool question(const QString&, const QString&) override { return true; }
    void information(const QString&, const QString&) override {}
    QString lastTitle;
};

// One side of the comparison: a data folder and its back-up folder, with or without the links.
struct Side {
    QString data;
    QString backup;
    std::unique_ptr<ovra::AppState> state;
    double backUpMs = std::numeric_limits<double>::max();
    double restoreMs = std::numeric_limits<double>::max();
};

// The settings record names the side's data folder, as a user who changed the data drive left it.
void nameDataFolder(const Side& side) {
    ovra::writeSettingsRecord(ovra::paths::settingsFile(),
                              ovra::SettingsRecord::withDefaults(side.data));
}

// In the child, as the ordinary user: Back Up and Restore on each side in turn, best of kRuns.
int timeCommandsBesideLinks(const QString& shared) {
    TitlesKept messages;
    ovra::SystemClock clock;
    std::vector<Side> sides(2);
    for (std::size_t s = 0; s < sides.size(); ++s) {
        Side& side = sides[s];
        const QString name = s == 0 ? QStringLiteral("Plain/") : QStringLiteral("Beside/");
        side.data = shared + name + QStringLiteral("Data/");
        side.backup = shared + name + QStringLiteral("backup/");
        nameDataFolder(side);
        side.state = std::make_unique<ovra::AppState>(messages, clock);
        ovra::InitializeProgram(*side.state);
        side.state->startUp.startUpFlag = ovra::StartUpStage::Started;
        if (!side.state->companyDatabase) {
            std::fprintf(stderr, "the sample company did not open in %s\n", qPrintable(side.data));
            return 1;
        }
    }
    const auto timed = [&](Side& side, const std::function<void()>& command, const QString& done) {
        nameDataFolder(side);
        messages.lastTitle.clear();
        const double ms = ovra::bench::milliseconds(command);
        if (messages.lastTitle != done) {
            throw std::runtime_error(qPrintable(messages.lastTitle));
        }
        return ms;
    };
    for (int run = 0; run < kRuns; ++run) {
        for (Side& side : sides) {
            side.backUpMs = std::min(
                side.backUpMs, timed(
                                   side, [&] { ovra::BackUpDatabase(*side.state, side.backup); },
                                   QStringLiteral("Back Up Complete")));
        }
        for (Side& side : sides) {
            side.restoreMs = std::min(
                side.restoreMs, timed(
                                    side, [&] { ovra::RestoreDatabase(*side.state, side.backup); },
                                    QStringLiteral("Restore Complete")));
        }
    }
    for (const auto& [job, plain, beside] :
         {std::tuple{"back-up", sides[0].backUpMs, sides[1].backUpMs},
          std::tuple{"restore", sides[0].restoreMs, sides[1].restoreMs}}) {
        std::printf("sample company, %s as an ordinary user beside %d links of another user in "
                    "the sticky data and back-up folders each (%d naming a running program of "
                    "this computer, %d ended ones), best of %d each, in turn (load %s): %.1f ms "
                    "beside %.1f ms without them: %+.1f ms\n",
                    job, 2 * ovra::bench::kOthersLinksOfEachKind,
                    ovra::bench::kOthersLinksOfEachKind, ovra::bench::kOthersLinksOfEachKind, kRuns,
                    qPrintable(ovra::bench::loadAverages()), beside, plain, beside - plain);
    }
    return 0;
}

// Makes both sides' folders, the links on one, and the ordinary user's home, then times the
// commands in a child that acts as the ordinary user.
int measureBesideLinks() {
    if (::geteuid() != 0) {
        std::printf("back-up and restore beside another user's links: not run (only the "
                    "superuser can give links to another user and run as an ordinary one)\n");
        return 0;
    }
    const ovra::bench::BenchmarkDataFolder installed;
    QTemporaryDir shared;
    ::chmod(QFile::encodeName(shared.path()).constData(), 0755);
    const QString home = shared.filePath(QStringLiteral("home"));
    for (const QString& name : {QStringLiteral("Plain/"), QStringLiteral("Beside/")}) {
        for (const QString& folder : {QStringLiteral("Data/"), QStringLiteral("backup/")}) {
            const QString path = shared.filePath(name + folder);
            QDir().mkpath(path);
            if (folder == QLatin1String("Data/")) {
                for (const QString& file : QDir(installed.dataPath()).entryList(QDir::Files)) {
                    QFile::copy(installed.dataPath() + file, path + file);
                }
            }
            ovra::bench::shareWithStickyBit(path);
            if (name == QLatin1String("Beside/")) {
                ovra::bench::leaveOthersLinks(path);
            }
        }
    }
    QDir().mkpath(home + QStringLiteral("/config"));
    QDir().mkpath(home + QStringLiteral("/share"));
    ovra::bench::giveToOrdinaryUser(home);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/share"));
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier(ovra::bench::becomeOrdinaryUser);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {kLinksRole, shared.path() + QLatin1Char('/')});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "the commands beside the links did not finish\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && argv[1] == kLinksRole) {
        return timeCommandsBesideLinks(QString::fromLocal8Bit(argv[2]));
    }
    QStringList args = app.arguments().mid(1);
    const bool onlyLinks =
        args.size() >= 2 && args.mid(args.size() - 2) == QStringList{"--only", "links"};
    if (onlyLinks) {
        return measureBesideLinks();
    }
    QList<int> scales;
    for (const QString& arg : args) {
        scales << arg.toInt();
    }
    if (scales.isEmpty()) {
        scales = {1, 2};
    }
    for (const int scale : scales) {
        if (scale < 1 || measure(scale) != 0) {
            return 1;
        }
    }
    return measureBesideLinks();
}
