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
// And the window thread's longest gap during the start (from the splash shown to the home
// screen painted, and during the start-up's work behind the splash alone): every start reports the
// longest stretch between two turns of its event loop, split by the window thread's own clocks
// (WindowThreadTimes.h) into its own time (on a processor, or blocked outside the event loop's
// wait) and its wait for a processor. Beside each start, in turn, the sqlite3 tool runs the
// engine's quick check of the same file, the read that held the longest gap of the start before
// it ran beside the window.
//
// Usage: StartUpBench [starts] [--scale N] [--only foreign|gaps]   (3 of each kind by default;
// --scale N makes the company N times its size; --only foreign times the starts beside the
// foreign names and links alone, --only gaps the window thread's gaps alone, ordinary and
// compacting starts; QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "KeptBenchmarkCompany.h"
#include "OthersLinks.h"
#include "SqliteTool.h"
#include "WindowThreadTimes.h"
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
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
// The lines a start writes with the window thread's longest gap: during the start-up's work behind
// the splash, and from the splash shown to the home screen painted.
constexpr const char* kWorkGap = "gap-work";
constexpr const char* kWholeStartGap = "gap-start";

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

// The longest stretch between two turns of the window thread's event loop, and what of it was
// the program's own time (on a processor, or blocked outside the event loop's own wait) and the
// wait for a processor.
struct LongestGap {
    double ms = 0;
    double ownMs = 0;
    double waitingMs = 0;
};

// Watches the window thread's turns with a timer that fires at every turn of the event loop.
class GapWatch {
public:
    GapWatch() {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout, [this] { turn(); });
    }
    void start() {
        last_ = ovra::bench::WindowThreadTimes::now();
        tick_.start();
    }
    // The longest gap since start(), the stretch up to this moment included.
    LongestGap longest() {
        turn();
        return longest_;
    }

private:
    void turn() {
        const ovra::bench::WindowThreadTimes now = ovra::bench::WindowThreadTimes::now();
        const auto ms = [](qint64 ns) { return ns / 1e6; };
        const double wall = ms(now.all.wallNs - last_.all.wallNs);
        if (wall > longest_.ms) {
            const double loopWait = ms(now.inLoopWaits.wallNs - last_.inLoopWaits.wallNs);
            const double waiting = ms(now.all.waitingNs - last_.all.waitingNs) -
                                   ms(now.inLoopWaits.waitingNs - last_.inLoopWaits.waitingNs);
            longest_ = {wall, std::max(0.0, wall - loopWait - waiting), waiting};
        }
        last_ = ovra::bench::WindowThreadTimes::now();
    }

    QTimer tick_;
    ovra::bench::WindowThreadTimes last_;
    LongestGap longest_;
};

void reportGap(const char* stretch, const LongestGap& gap) {
    std::printf("%s %.3f %.3f %.3f\n", stretch, gap.ms, gap.ownMs, gap.waitingMs);
    std::fflush(stdout);
}

// The program's start as its main() makes it.
int runProgram(int argc, char** argv) {
    reportMoment("main");
    ovra::Application app(argc, argv);
    ovra::bench::watchWindowThread();
    GapWatch gaps;
    ovra::Application::setApplicationName(QStringLiteral("Ovra Small Business"));
    ovra::Application::setApplicationDisplayName(QStringLiteral("Ovra Small Business"));
    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    ovra::MainWindow window(state);
    app.setMessages(&messages);
    ovra::ProgramStart start(window, messages);
    QObject::connect(&start, &ovra::ProgramStart::presented, [&window, &gaps] {
        QCoreApplication::processEvents();
        reportMoment("home");
        reportGap(kWholeStartGap, gaps.longest());
        // The memory with the home screen painted: on a display the window's backing store and
        // the first paint's own allocations come before the user sees it.
        window.repaint();
        QCoreApplication::processEvents();
        std::printf("%s %lld\n", kMemoryLine, residentKibibytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    gaps.start();
    if (!start.begin()) {
        return 1;
    }
    reportGap(kWorkGap, gaps.longest());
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
        if (parts.size() == 4 && parts[0].startsWith("gap-")) {
            const QString name = QString::fromLatin1(parts[0]);
            moments[name] = parts[1].toDouble();
            moments[name + QStringLiteral("-own")] = parts[2].toDouble();
            moments[name + QStringLiteral("-waiting")] = parts[3].toDouble();
            continue;
        }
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

// The window thread's longest gaps during ordinary starts and compacting starts of the company,
// each start followed by the sqlite3 tool's quick check of the same file.
void timeGaps(int starts, const QString& company, const QString& companyText) {
    const QString check = QStringLiteral("PRAGMA quick_check;");
    for (const auto& [kind, count] :
         {std::pair{"ordinary start", 1}, std::pair{"compacting start", kCountBeforeCompaction}}) {
        std::vector<double> workGaps;
        std::vector<double> startGaps;
        std::vector<double> toolChecks;
        int compacted = 0;
        for (int start = 0; start < starts; ++start) {
            setStartCount(company, count);
            std::map<QString, double> moments = launch(kProgramRole);
            // A compaction that worked starts the count again.
            compacted += count != 1 && startCount(company) == 1 ? 1 : 0;
            const double toolMs = ovra::bench::sqliteToolRunMilliseconds(company, check);
            const auto gap = [&moments](const char* stretch) {
                const QString name = QLatin1String(stretch);
                return QStringLiteral("%1 ms (own %2, waiting for a processor %3)")
                    .arg(moments[name], 0, 'f', 1)
                    .arg(moments[name + QStringLiteral("-own")], 0, 'f', 1)
                    .arg(moments[name + QStringLiteral("-waiting")], 0, 'f', 1);
            };
            std::printf("%s %d of %s (load %s): longest gap of the window thread during the "
                        "start-up's work %s, from the splash to the home screen %s; start-up's "
                        "work done %.1f ms; then the sqlite3 tool's quick_check of the file "
                        "%.1f ms\n",
                        kind, start + 1, qPrintable(companyText),
                        qPrintable(ovra::bench::loadAverages()), qPrintable(gap(kWorkGap)),
                        qPrintable(gap(kWholeStartGap)), moments[QStringLiteral("work")], toolMs);
            std::fflush(stdout);
            workGaps.push_back(moments[QLatin1String(kWorkGap)]);
            startGaps.push_back(moments[QLatin1String(kWholeStartGap)]);
            toolChecks.push_back(toolMs);
        }
        const auto range = [](const std::vector<double>& values) {
            const auto [least, most] = std::minmax_element(values.begin(), values.end());
            return QStringLiteral("%1 to %2 ms").arg(*least, 0, 'f', 1).arg(*most, 0, 'f', 1);
        };
        const QString compactions =
            count == 1 ? QString() : QStringLiteral(" (%1 compacted)").arg(compacted);
        std::printf("%s, %d starts%s: longest gap during the start-up's work %s, from the "
                    "splash to the home screen %s; the tool's quick_check %s\n",
                    kind, starts, qPrintable(compactions), qPrintable(range(workGaps)),
                    qPrintable(range(startGaps)), qPrintable(range(toolChecks)));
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
    int scale = 1;
    QString only;
    try {
        scale = ovra::bench::benchmarkScale(args);
    } catch (const std::invalid_argument&) {
        scale = 0;
    }
    for (const QString& option : {QStringLiteral("--scale"), QStringLiteral("--only")}) {
        if (const qsizetype at = args.indexOf(option); at >= 0) {
            if (option == QLatin1String("--only")) {
                only = args.value(at + 1);
            }
            args.remove(at, std::min<qsizetype>(2, args.size() - at));
        }
    }
    const int starts = args.isEmpty() ? kDefaultStarts : args.front().toInt();
    if (starts < 1 || args.size() > 1 || scale < 1 ||
        !(only.isEmpty() || only == QLatin1String("foreign") || only == QLatin1String("gaps"))) {
        std::fprintf(stderr, "Usage: StartUpBench [starts] [--scale N] [--only foreign|gaps]\n");
        return 2;
    }
    if (only == QLatin1String("foreign")) {
        timeStartsBesideForeignEntries(starts);
        timeStartsBesideOthersLinks(starts);
        return 0;
    }
    const ovra::bench::BenchmarkCompanyOptions options =
        ovra::bench::BenchmarkCompanyOptions{}.scaledBy(scale);
    if (only == QLatin1String("gaps")) {
        const ovra::bench::BenchmarkDataFolder folder;
        const QString company = folder.companyDatabasePath();
        const ovra::bench::BenchmarkCompany generated =
            ovra::bench::keptBenchmarkCompany(company, options);
        launch(kProgramRole);
        timeGaps(starts, company,
                 QStringLiteral("the company at x%1 (%2 customers, %3 order lines, %4 MB)")
                     .arg(scale)
                     .arg(generated.customerCount)
                     .arg(generated.orderLineCount)
                     .arg(QFileInfo(company).size() / 1e6, 0, 'f', 0));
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
    const ovra::bench::BenchmarkCompany generated =
        ovra::bench::keptBenchmarkCompany(company, options);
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
