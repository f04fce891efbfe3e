// Times the program's start as a user waits it, from the exec of its process to the home screen
// painted (the splash's three seconds with the start-up's work behind it, then the main window
// and its first window), on the benchmark company: ordinary starts, and the start that compacts
// the company (every eighth start does: the start count in the company is set so that the next
// start is that one). Beside them, a bare Qt program from its exec to its main window shown, and
// the sqlite3 tool compacting a copy of the company as the compacting start does.
//
// Each start is a new process of this program, which runs the program's start-up as its main()
// does and writes when main() began, when the start-up's work was done and when the home screen
// was painted, on the monotonic clock that every process of the machine shares.
//
// Beside them, a start of the sample company beside 100,000 names another user left in the data
// folder under the working-folder names of this computer's programs that have ended (empty files,
// and, when the benchmark runs as the superuser, half of them folders of another user), against
// the same start without them, in turn.
//
// And the ordinary start and the compacting start of the sample company, run as an ordinary user,
// beside 200,000 links another user left in its data folder (shared by every user, with the
// sticky bit) under the working-folder names of this computer's programs, half of them running,
// half ended, against the same starts without them, in turn (as the superuser only: it gives the
// links to another user and starts the program as an ordinary one).
//
// Usage: StartUpBench [starts] [--only foreign]   (3 of each kind by default; --only foreign
// times the starts beside the foreign names and links alone; QT_QPA_PLATFORM=offscreen runs it
// without a display)

#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "KeptBenchmarkCompany.h"
#include "OthersLinks.h"
#include "SqliteTool.h"
#include "core/AppState.h"
#include "core/DataFileNames.h"
#include "core/SettingsRecord.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/WorkingFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramStart.h"
#include "shell/ui/SplashWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kDefaultStarts = 3;
// Compaction rewrites the whole company; no start of the benchmark company takes this long.
constexpr int kLongestStartMs = 300'000;
// A start counted after this many compacts (the count the program keeps in CompactCount).
constexpr int kCountBeforeCompaction = 8;
const QString kProgramRole = QStringLiteral("--program");
const QString kBareRole = QStringLiteral("--bare");
// The line a start writes with its memory at the home screen.
constexpr const char* kMemoryLine = "resident";

qint64 monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void reportMoment(const char* moment) {
    std::printf("%s %lld\n", moment, qint64(monotonicNanoseconds()));
    std::fflush(stdout);
}

// The memory the process holds, as the system counts it, in KiB.
qint64 residentKibibytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// The program's start as its main() makes it.
int runProgram(int argc, char** argv) {
    reportMoment("main");
    ovra::Application app(argc, argv);
    ovra::Application::setApplicationName(QStringLiteral("Ovra Small Business"));
    ovra::Application::setApplicationDisplayName(QStringLiteral("Ovra Small Business"));
    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    ovra::MainWindow window(state);
    app.setMessages(&messages);
    ovra::ProgramStart start(window, messages);
    QObject::connect(&start, &ovra::ProgramStart::presented, [&window] {
        QCoreApplication::processEvents();
        reportMoment("home");
        // The memory with the home screen painted: on a display the window's backing store and
        // the first paint's own allocations come before the user sees it.
        window.repaint();
        QCoreApplication::processEvents();
        std::printf("%s %lld\n", kMemoryLine, residentKibibytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    if (!start.begin()) {
        return 1;
    }
    reportMoment("work");
    return ovra::Application::exec();
}

// The least a Qt program does to show a main window like the program's.
int runBareWindow(int argc, char** argv) {
    reportMoment("main");
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 700);
    window.show();
    QApplication::processEvents();
    reportMoment("home");
    return 0;
}

// Who a start runs as: whoever runs the benchmark, or the ordinary user (see OthersLinks.h), in
// the home the XDG folders name.
enum class StartedBy { Benchmark, OrdinaryUser };

// The milliseconds from the exec of a start to each moment it wrote, and the memory it held at
// its home screen in MB (under kMemoryLine).
std::map<QString, double> launch(const QString& role, StartedBy startedBy = StartedBy::Benchmark) {
    QProcess child;
    child.setStandardErrorFile(QProcess::nullDevice());
    if (startedBy == StartedBy::OrdinaryUser) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"),
                           QFileInfo(qEnvironmentVariable("XDG_CONFIG_HOME")).path());
        child.setProcessEnvironment(environment);
        child.setChildProcessModifier(ovra::bench::becomeOrdinaryUser);
    }
    const qint64 started = monotonicNanoseconds();
    child.start(QCoreApplication::applicationFilePath(), {role});
    if (!child.waitForFinished(kLongestStartMs) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        child.kill();
        throw std::runtime_error("a start did not reach the home screen");
    }
    std::map<QString, double> moments;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2) {
            continue;
        }
        const QString name = QString::fromLatin1(parts[0]);
        moments[name] = name == QLatin1String(kMemoryLine)
                            ? parts[1].toLongLong() / 1024.0
                            : (parts[1].toLongLong() - started) / 1e6;
    }
    return moments;
}

void setStartCount(const QString& company, int count) {
    ovra::Database::open(company)->exec(
        QStringLiteral("UPDATE CompactCount SET CompactCounter = ?"), {count});
}

int startCount(const QString& company) {
    return ovra::Database::open(company)
        ->scalar(QStringLiteral("SELECT CompactCounter FROM CompactCount"))
        .toInt();
}

struct Starts {
    double mainMs = 1e300;
    double workMs = 1e300;
    double homeMs = 1e300;
    double leastMb = 1e300; // the memory at the home screen, before anything is trimmed
    double mostMb = 0;
};

// The best of the starts, each moment on its own; `before` and `after` run around each start.
Starts bestOf(int starts, const QString& role, const std::function<void()>& before,
              const std::function<void()>& after) {
    Starts best;
    for (int start = 0; start < starts; ++start) {
        before();
        std::map<QString, double> moments = launch(role);
        after();
        best.mainMs = std::min(best.mainMs, moments[QStringLiteral("main")]);
        best.homeMs = std::min(best.homeMs, moments[QStringLiteral("home")]);
        if (moments.count(QStringLiteral("work"))) {
            best.workMs = std::min(best.workMs, moments[QStringLiteral("work")]);
        }
        if (const auto memory = moments.find(QLatin1String(kMemoryLine)); memory != moments.end()) {
            best.leastMb = std::min(best.leastMb, memory->second);
            best.mostMb = std::max(best.mostMb, memory->second);
        }
    }
    return best;
}

// The sqlite3 tool compacting a copy of the company as the compacting start does: a compacted
// copy beside it, checked, then the file compacted in place; the best of so many runs.
double toolCompactionMs(const QString& company, int runs) {
    const QString copy = company + QStringLiteral(".toolcopy");
    const QString compacted = company + QStringLiteral(".toolcompacted");
    const QString script = QStringLiteral("VACUUM INTO '%1';\nATTACH '%1' AS compacted;\n"
                                          "PRAGMA compacted.quick_check;\nDETACH compacted;\n"
                                          "VACUUM;")
                               .arg(compacted);
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QFile::remove(copy);
        QFile::remove(compacted);
        QFile::copy(company, copy);
        best = std::min(best, ovra::bench::sqliteToolMilliseconds(copy, script, 1));
    }
    QFile::remove(copy);
    QFile::remove(compacted);
    return best;
}

// The names another user left beside the company, and how many of them are that user's folders.
constexpr int kForeignEntries = 100'000;
constexpr uid_t kAnotherUser = 12345;
// The process ids of the ended programs the names name: above the largest the system gives.
constexpr qint64 kNoSuchProcess = 4'194'304;

// Leaves the foreign names in the data folder: empty files named as the working folders of this
// computer's programs that have ended, every other one a folder given to another user where this
// benchmark may give one (as the superuser). How many are folders.
int leaveForeignEntries(const QString& dataPath) {
    const bool givesFolders = ::geteuid() == 0;
    ovra::ProgramIdentity ended = ovra::thisProgram();
    int folders = 0;
    for (int entry = 0; entry < kForeignEntries; ++entry) {
        ended.processId = kNoSuchProcess + entry;
        const QByteArray name = QFile::encodeName(
            QFileInfo(ovra::workingFileNameOf(dataPath + ovra::kCompanyDatabaseFile, ended,
                                              ovra::kPartialCopySuffix))
                .path());
        if (givesFolders && entry % 2 == 1) {
            if (::mkdir(name.constData(), 0700) != 0 ||
                ::chown(name.constData(), kAnotherUser, kAnotherUser) != 0) {
                throw std::runtime_error("a foreign folder could not be made");
            }
            ++folders;
            continue;
        }
        const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (file < 0) {
            throw std::runtime_error("a foreign file could not be made");
        }
        ::close(file);
    }
    return folders;
}

// The start of the sample company beside the foreign names and without them, in turn, each from
// a data folder of its own that the settings record names before its start.
void timeStartsBesideForeignEntries(int starts) {
    const ovra::bench::BenchmarkDataFolder plain;
    launch(kProgramRole);
    const QString beside = QDir(plain.dataPath()).absoluteFilePath(QStringLiteral("../Beside/"));
    QDir().mkpath(beside);
    for (const QString& file : QDir(plain.dataPath()).entryList(QDir::Files)) {
        QFile::copy(plain.dataPath() + file, beside + file);
    }
    const int folders = leaveForeignEntries(beside);
    const auto startOn = [](const QString& folder) {
        ovra::writeSettingsRecord(ovra::paths::settingsFile(),
                                  ovra::SettingsRecord::withDefaults(folder));
        setStartCount(folder + ovra::kCompanyDatabaseFile, 1);
        return launch(kProgramRole);
    };
    startOn(beside);
    double plainMs = 1e300;
    double besideMs = 1e300;
    for (int start = 0; start < starts; ++start) {
        plainMs = std::min(plainMs, startOn(plain.dataPath())[QStringLiteral("work")]);
        besideMs = std::min(besideMs, startOn(beside)[QStringLiteral("work")]);
    }
    std::printf("start of the sample company beside %d foreign names (%d empty files named as "
                "working folders of this computer's ended programs, %d such folders of another "
                "user), best of %d starts each, in turn (load %s): start-up's work done %.1f ms "
                "beside %.1f ms without them: %+.1f ms\n",
                kForeignEntries, kForeignEntries - folders, folders, starts,
                qPrintable(ovra::bench::loadAverages()), besideMs, plainMs, besideMs - plainMs);
}

// The ordinary start and the compacting start of the sample company as an ordinary user, beside
// another user's links in its shared data folder and without them, in turn, each from a data
// folder of its own that the settings record names before its start.
void timeStartsBesideOthersLinks(int starts) {
    if (::geteuid() != 0) {
        std::printf("starts beside another user's links: not run (only the superuser can give "
                    "links to another user and start the program as an ordinary one)\n");
        return;
    }
    const ovra::bench::BenchmarkDataFolder installed;
    launch(kProgramRole);
    QTemporaryDir shared;
    ::chmod(QFile::encodeName(shared.path()).constData(), 0755);
    const QString home = shared.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/config"));
    QDir().mkpath(home + QStringLiteral("/share"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/share")));
    const QString plain = shared.filePath(QStringLiteral("Plain/"));
    const QString beside = shared.filePath(QStringLiteral("Beside/"));
    for (const QString& folder : {plain, beside}) {
        QDir().mkpath(folder);
        for (const QString& file : QDir(installed.dataPath()).entryList(QDir::Files)) {
            QFile::copy(installed.dataPath() + file, folder + file);
        }
        ovra::bench::shareWithStickyBit(folder);
    }
    ovra::bench::leaveOthersLinks(beside);
    const auto startOn = [&home](const QString& folder, int count) {
        ovra::writeSettingsRecord(ovra::paths::settingsFile(),
                                  ovra::SettingsRecord::withDefaults(folder));
        ovra::bench::giveToOrdinaryUser(home);
        setStartCount(folder + ovra::kCompanyDatabaseFile, count);
        return launch(kProgramRole, StartedBy::OrdinaryUser)[QStringLiteral("work")];
    };
    // The first start of each folder does its one-time work.
    startOn(plain, 1);
    startOn(beside, 1);
    for (const auto& [kind, count] :
         {std::pair{"ordinary start", 1}, std::pair{"compacting start", kCountBeforeCompaction}}) {
        double plainMs = 1e300;
        double besideMs = 1e300;
        int compacted = 0;
        for (int start = 0; start < starts; ++start) {
            plainMs = std::min(plainMs, startOn(plain, count));
            besideMs = std::min(besideMs, startOn(beside, count));
            compacted += startCount(beside + ovra::kCompanyDatabaseFile) == 1 ? 1 : 0;
        }
        const QString compactions =
            count == 1
                ? QString()
                : QStringLiteral(", %1 of %2 beside them compacted").arg(compacted).arg(starts);
        std::printf("%s of the sample company as an ordinary user beside %d links of another "
                    "user in its sticky data folder (%d naming a running program of this "
                    "computer, %d ended ones), best of %d starts each, in turn (load %s%s): "
                    "start-up's work done %.1f ms beside %.1f ms without them: %+.1f ms\n",
                    kind, 2 * ovra::bench::kOthersLinksOfEachKind,
                    ovra::bench::kOthersLinksOfEachKind, ovra::bench::kOthersLinksOfEachKind,
                    starts, qPrintable(ovra::bench::loadAverages()), qPrintable(compactions),
                    besideMs, plainMs, besideMs - plainMs);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && argv[1] == kProgramRole) {
        return runProgram(argc, argv);
    }
    if (argc == 2 && argv[1] == kBareRole) {
        return runBareWindow(argc, argv);
    }
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool onlyForeign =
        args.size() >= 2 && args.mid(args.size() - 2) == QStringList{"--only", "foreign"};
    if (onlyForeign) {
        args = args.mid(0, args.size() - 2);
    }
    const int starts = args.isEmpty() ? kDefaultStarts : args.front().toInt();
    if (starts < 1 || args.size() > 1) {
        std::fprintf(stderr, "Usage: StartUpBench [starts] [--only foreign]\n");
        return 2;
    }
    if (onlyForeign) {
        timeStartsBesideForeignEntries(starts);
        timeStartsBesideOthersLinks(starts);
        return 0;
    }
    // The sample company as the installation makes it, for the memory of an ordinary start.
    Starts sample;
    {
        const ovra::bench::BenchmarkDataFolder sampleFolder;
        launch(kProgramRole);
        sample = bestOf(
            starts, kProgramRole, [&] { setStartCount(sampleFolder.companyDatabasePath(), 1); },
            [] {});
    }
    const ovra::bench::BenchmarkDataFolder folder;
    const QString company = folder.companyDatabasePath();
    const ovra::bench::BenchmarkCompany generated = ovra::bench::keptBenchmarkCompany(company);
    // The first start of a new data folder does its one-time work; the ones timed do not.
    launch(kProgramRole);

    const Starts bare = bestOf(
        starts, kBareRole, [] {}, [] {});
    const Starts ordinary = bestOf(
        starts, kProgramRole, [&] { setStartCount(company, 1); }, [] {});
    const double megabytes = QFileInfo(company).size() / 1e6;
    // A compaction that worked starts the count again. The tool compacts a copy after each
    // start, so that both meet the same moments of the machine's load.
    int compacted = 0;
    double toolMs = 1e300;
    const Starts compacting = bestOf(
        starts, kProgramRole, [&] { setStartCount(company, kCountBeforeCompaction); },
        [&] {
            compacted += startCount(company) == 1 ? 1 : 0;
            toolMs = std::min(toolMs, toolCompactionMs(company, 1));
        });
    const double splashMs = ovra::SplashWindow::kShownMilliseconds;

    std::printf("%lld customers, %lld order lines, company file %.0f MB; best of %d starts of "
                "each kind (load %s)\n",
                generated.customerCount, generated.orderLineCount, megabytes, starts,
                qPrintable(ovra::bench::loadAverages()));
    std::printf("bare Qt program: exec to main() %.1f ms, to its main window shown %.1f ms\n",
                bare.mainMs, bare.homeMs);
    std::printf("ordinary start: exec to main() %.1f ms, start-up's work done %.1f ms, home "
                "screen %.1f ms; beside the splash's %.0f ms and the bare program's %.1f ms: "
                "%.2fx\n",
                ordinary.mainMs, ordinary.workMs, ordinary.homeMs, splashMs, bare.homeMs,
                ordinary.homeMs / (splashMs + bare.homeMs));
    std::printf("memory with the home screen painted: the sample company %.0f to %.0f "
                "MB; the benchmark company after an ordinary start %.0f to %.0f MB, after a "
                "compacting start %.0f to %.0f MB\n",
                sample.leastMb, sample.mostMb, ordinary.leastMb, ordinary.mostMb,
                compacting.leastMb, compacting.mostMb);
    std::printf("compacting start (%d of %d compacted): exec to main() %.1f ms, start-up's work "
                "done %.1f ms, home screen %.1f ms; beside the sqlite3 tool compacting a copy "
                "(VACUUM INTO, quick_check of the compacted copy, VACUUM) in %.1f ms and the "
                "bare program's %.1f ms: %.2fx\n",
                compacted, starts, compacting.mainMs, compacting.workMs, compacting.homeMs, toolMs,
                bare.homeMs, compacting.homeMs / (std::max(splashMs, toolMs) + bare.homeMs));
    timeStartsBesideForeignEntries(starts);
    timeStartsBesideOthersLinks(starts);
    return 0;
}
