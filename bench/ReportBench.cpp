// Times the reports as a user waits for them on the benchmark company (or, with --scale N, on
// that company N times its size, the same five years), in the real program (its menu commands,
// dialogs, report windows and viewer), each from the user's last choice to the first page painted
// (the fill, the pages laid out, the first one painted), beside the sqlite3 tool running the SQL
// an engineer would write for the same rows; the rows the tool printed are made into the report's
// texts and compared with the rows (and totals) shown, and a figure beside other rows says so.
// Where a report has more than one candidate baseline (the form that wins depends on the
// processor), every one runs in each round, each one's rows are compared, and the round's fastest
// is the limit:
// - the smaller reports, best of many runs: Inventory of every style by item number at retail
//   from its menu command, at wholesale and at cost from the choice of that basis in its window;
//   Profit and Loss over the company's whole span from the OK of its dates, with subaccounts, and
//   without them from the click on Subaccounts; the busy year's expenses with their notes, from
//   the click on the transactions window's Printable button; Accounts Receivable and Orders Not
//   Shipped over the whole span from the OK of their dates; the Profit and Loss fill alone
//   ("Profit and Loss fill"), in turn with the tool;
// - the large reports, best of a few runs: Sales at item level with its days, the same without
//   its days (from the click on Dates, made from the sums already read, and again after another
//   program changed the company, when the click reads the lines again), the same read afresh
//   with Dates unticked and with Details unticked (from the OK of the criteria after Select),
//   Customers by Order Date, Sales by Month and Sales by Year over the whole five years, from the
//   OK of their criteria;
// - the memory the program holds at its home screen, with each report shown, and once it is
//   closed again;
// - a smaller report in processor time ("CPU NAME"): the program's process (every thread) from
//   the user's last choice to the first page painted beside the tool's process, in turn, with the
//   system's share of each and their page faults;
// - a day's memory ("Day"): every report once, then the three that hold the most again, in one
//   program, its memory at home after the start and after each close, its heaps one by one;
// - the Sales fill alone (no layout or paint) in processor time beside the tool's, and what its
//   rows hold;
// - what the guard on the lines' prices costs the fills of Sales by day, by Month and by Year:
//   each fill in processor time beside the same program built without the guard
//   (ReportBenchUnguarded);
// - the life of the reports that hold the most (Sales by day, Customers by Order Date,
//   Inventory, the account list, Accounts Receivable), or of every report: from the user's last
//   choice to the close, every gap of the window's event loop from that choice to the first page
//   painted, after it (for two seconds, and until what the display let go of is back) and after
//   the click that closes it (for two seconds, and until its memory is released), with the gap of
//   the most of the program's own time and the longest, and whether any gap holds more than the
//   aim (100 ms of the program's own time); the whole heap's hand-backs on any thread, the memory
//   at home after the start and after a first open and close (every window of the report closed),
//   shown, and when it was back near its size at home; alone and beside busy loops, in turn.
//   Each gap is split by the window thread's own clocks (WindowThreadTimes.h):
//   - the event loop's own wait, from the dispatcher's aboutToBlock to the first of its awake and
//     the first event it hands on, which is not the program's time;
//   - outside it, the thread on a processor (its processor clock, read at both ends of the gap),
//     waiting for one (the run queue's wait in /proc/thread-self/schedstat) and blocked;
//   - of the time blocked, the waits for the display server's replies, told by where they are
//     made: the bench defines the two C library calls libxcb waits in, poll (on the connection,
//     when this thread reads or writes) and pthread_cond_wait (when Qt's event reader thread reads
//     the reply for it), and times those called from libxcb's code on the window thread
//     (DisplayServerWaits.h); offscreen there are none. The program's own time is its time on a
//     processor and blocked outside the event loop's wait; the display server's share is stated
//     beside it;
// - the five-year Sales report written as a PDF file through Export PDF (with its progress
//   dialog), beside Qt painting the same texts on the same pages into a PDF file by itself, with
//   fonts made once and each text drawn at its baseline: the toolkit's own limit.
//
// Usage: ReportBench [--scale N] [--statements] [--only NAME] [--busy-loops N] [--rounds N]
//        (--statements prints the tool's SQL; --rounds the rounds of each large report and its
//        baselines, 3 unless it says; --only times the reports whose name begins with
//        NAME, or with one of the names NAME|NAME..., "Close" the lives of the largest ("Close
//        NAME" of those named so; alone and beside N busy loops: 4 unless --busy-loops says, 0 for
//        none), "Life" those of every report, only when named ("Life NAME" of those named so),
//        "CPU NAME" the smaller reports so named in processor time (8 rounds unless --rounds
//        says), "Day" a day's memory, both only when named, "Sales fill" the fill alone, "Guard"
//        the guard's cost, "Sales PDF" the PDF;
//        OVRA_BENCH_COMPANIES=FOLDER keeps the made company for later runs;
//        QT_QPA_PLATFORM=offscreen runs it without a display)
//        ReportBench --once NAME   (each smaller report whose name begins with NAME shown
//        twice, the second time in showCounted, for an instruction count of the whole job)
//        ReportBench --guard-fills PATH FIRST LAST [--sales-once [--without-dates]]   (the fills
//        the guard's cost is timed with, run by ReportBench in itself and in ReportBenchUnguarded;
//        --sales-once fills Sales by day alone, once, for an instruction count: valgrind
//        --tool=callgrind --toggle-collect='ovra::buildSalesReport*'; --without-dates fills it
//        with Dates unticked)

#include "AnswerYes.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "BusyLoops.h"
#include "DateBars.h"
#include "HeapFigures.h"
#include "KeptBenchmarkCompany.h"
#include "SqliteTool.h"
#include "WindowGap.h"
#include "WindowThreadTimes.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/OptionsStore.h"
#include "core/TextFormatting.h"
#include "platform/BackgroundReader.h"
#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/FreedMemory.h"
#include "platform/MappedMemory.h"
#include "platform/StoredValues.h"
#include "platform/WallClock.h"
#include "platform/ui/Application.h"
#include "reports/CustomersReport.h"
#include "reports/InventoryReport.h"
#include "reports/ProfitLossReport.h"
#include "reports/ReceivablesReport.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPagination.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesReport.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/ReportWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

// The machines are shared and noisy: the best of many runs stands for what the code costs.
constexpr int kRuns = 15;
// A large report takes seconds to open: the best of fewer runs.
constexpr int kOpenRuns = 3;
// The guard's cost is a few percent of fills that scatter by more from run to run: the least of
// many rounds on each side.
constexpr int kGuardRounds = 10;
// A report in processor time: the program's and the tool's in turn, the least of each.
constexpr int kCpuRounds = 8;

long residentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// Of the resident memory, the pages of files (the program's code and libraries, the fonts, the
// company file read through a mapping): the rest is the program's own.
double residentFileMegabytes() {
    long pages = 0;
    long resident = 0;
    long fileResident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident >> fileResident;
    return double(fileResident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QString quoted(const QDate& day) {
    return QLatin1Char('\'') + ovra::storedDate(day) + QLatin1Char('\'');
}

// The rows of a report as the tool's rows are compared with them: each row's texts joined by "|".
QStringList shownRows(const ovra::ReportData& data) {
    QStringList rows;
    rows.reserve(data.rowCount());
    for (qsizetype row = 0; row < data.rowCount(); ++row) {
        rows << data.rowValues(row).join(QLatin1Char('|'));
    }
    return rows;
}

// The program as a user meets it on the benchmark company, its date pinned to the company's last
// day. Dates are chosen in the criteria and dates dialogs (the company's whole span), and a
// report's clock starts as their OK is clicked; the progress of a long PDF export is watched to
// its end.
class ReportUser {
public:
    ReportUser(const ovra::bench::BenchmarkCompany& company)
        : clock_(QDateTime(company.lastDay, QTime(12, 0))), program_(messages_, clock_),
          company_(company) {
        program_.state.options.isSelectBeforeReports = true;
        program_.state.runDialog = [this](QDialog& dialog) { return answer(dialog); };
    }

    // From the command, or the OK of the dialog it asks, to what it shows painted.
    double open(const QString& command) {
        chose();
        program_.window.runCommand(command);
        QApplication::processEvents();
        return timer_.nsecsElapsed() / 1e6;
    }
    // From the user's act in the window shown to what it shows painted.
    double act(const std::function<void(QWidget& shown)>& act) {
        chose();
        act(*program_.window.shownChild());
        QApplication::processEvents();
        return timer_.nsecsElapsed() / 1e6;
    }
    QWidget& shown() const { return *program_.window.shownChild(); }
    // Called as the user makes each choice: a command, a dialog's OK, an act in a window.
    void setChoiceWatch(std::function<void()> watch) { choiceWatch_ = std::move(watch); }
    // The program's own connection to the company, as its windows read it.
    ovra::Database& company() { return program_.state.company(); }
    // Another program changes the company and changes it back, in a table no report reads: the
    // company is as it was, but no longer as this program last read it.
    void changeInAnotherProgram() {
        const auto other = ovra::Database::open(program_.state.company().path());
        for (const int step : {1, -1}) {
            other->exec(
                QStringLiteral("UPDATE CompactCount SET CompactCounter = CompactCounter + ?"),
                {step});
        }
    }
    ovra::ReportWindow* report() const {
        return qobject_cast<ovra::ReportWindow*>(program_.window.shownChild());
    }
    // Whether the report's display is done: while the program is busy with it, the window may
    // repaint what it showed before.
    bool isReportDisplayed() const {
        const ovra::ReportWindow* shown = report();
        return shown && !program_.state.isBusy() && shown->viewer()->pageCount() > 0;
    }
    // Whether a paint is of the pages of a display that is done.
    bool isPaintOfReport(const QObject* painted) const {
        const auto* widget = qobject_cast<const QWidget*>(painted);
        return widget && isReportDisplayed() && report()->viewer()->isAncestorOf(widget);
    }
    // The child windows open beside the home screen.
    QStringList openWindows() const {
        QStringList open;
        for (const QMdiSubWindow* frame : program_.window.workspace()->subWindowList()) {
            if (frame->widget() &&
                frame->widget() != program_.window.openChild(ovra::WindowId::SelectCompany)) {
                open << frame->widget()->objectName();
            }
        }
        return open;
    }
    // Back to the home screen, the report window gone and its memory handed back.
    void closeReport() {
        showHomeScreen();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ovra::finishMemoryReleases();
    }
    // The user's click that shows the home screen, which closes the report.
    void showHomeScreen() { program_.window.showHomeScreen(); }

private:
    int answer(QDialog& dialog) {
        if (dialog.objectName() == QLatin1String("dlgPageProgress")) {
            return dialog.exec();
        }
        for (int end = 0; end < 2; ++end) {
            const QDate day = end == 0 ? company_.firstDay : company_.lastDay;
            ovra::bench::setDateBars(dialog, end, day);
        }
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        chose();
        return dialog.result();
    }
    void chose() {
        timer_.start();
        if (choiceWatch_) {
            choiceWatch_();
        }
    }

    ovra::FixedClock clock_;
    ovra::bench::AnswerYes messages_;
    ovra::bench::BenchProgram program_;
    const ovra::bench::BenchmarkCompany& company_;
    QElapsedTimer timer_;
    std::function<void()> choiceWatch_;
};

void clickButton(QWidget& window, const char* name) {
    window.findChild<QAbstractButton*>(QLatin1String(name))->click();
}

using ovra::bench::Gap;

// The program's memory: what the system counts resident, and how the heap and the program's own
// mapped blocks (`mappedMemory`) hold it. The heap's free bytes are pages it keeps for reuse, not
// handed back yet; its mapped bytes are what it holds of the system's memory, resident or not.
struct HeldMemory {
    long residentMb = 0;
    double residentFileMb = 0;
    double heapUsedMb = 0;
    double heapFreeMb = 0;
    double heapMappedMb = 0;
    double programMappedMb = 0;

    static HeldMemory now() {
        const ovra::bench::HeapTotals heap = ovra::bench::heapTotals();
        constexpr double kMb = 1024.0 * 1024.0;
        return {residentMegabytes(), residentFileMegabytes(), heap.usedMb,
                heap.freeMb,         heap.mappedMb,           ovra::mappedBytesInUse() / kMb};
    }
    QString text() const {
        return QStringLiteral("%1 MB (%6 MB of it files' pages; heap %2 MB in use, %3 MB free in "
                              "it, %4 MB mapped by it; %5 MB mapped for reports)")
            .arg(residentMb)
            .arg(heapUsedMb, 0, 'f', 1)
            .arg(heapFreeMb, 0, 'f', 1)
            .arg(heapMappedMb, 0, 'f', 1)
            .arg(programMappedMb, 0, 'f', 1)
            .arg(residentFileMb, 0, 'f', 1);
    }
};

// No gap of a report's life, from the user's last choice to the close, may hold more of the
// program's own time (on a processor or blocked, outside the event loop's wait) than this: the
// window then answers within it whatever the report does.
constexpr double kAimMs = 100;

// The gaps of one stretch of a report's life: how many, the longest, and the one with the most of
// the program's own time (on a processor or blocked; the wait for a processor is the machine's).
struct StretchGaps {
    int count = 0;
    Gap longest;
    Gap mostOwn;

    void add(const Gap& gap) {
        ++count;
        if (gap.ms > longest.ms) {
            longest = gap;
        }
        if (gap.ownMs() > mostOwn.ownMs()) {
            mostOwn = gap;
        }
    }
    void add(const StretchGaps& other) {
        count += other.count;
        if (other.longest.ms > longest.ms) {
            longest = other.longest;
        }
        if (other.mostOwn.ownMs() > mostOwn.ownMs()) {
            mostOwn = other.mostOwn;
        }
    }
    QString text() const {
        return QStringLiteral("%1, the most of its own %2 ms in %3; the longest %4")
            .arg(count == 1 ? QStringLiteral("1 gap") : QStringLiteral("%1 gaps").arg(count))
            .arg(mostOwn.ownMs(), 0, 'f', 1)
            .arg(mostOwn.text(), longest.text());
    }
};

// Whether the aim holds in a life's gaps, and where it fails what the display server's replies
// weigh in the gap that fails it.
QString aimText(const Gap& mostOwn) {
    if (mostOwn.ownMs() <= kAimMs) {
        return QStringLiteral("within the aim (at most %1 ms of its own in any gap)").arg(kAimMs);
    }
    const QString above = QStringLiteral("ABOVE the aim of %1 ms of its own in a gap: %2 ms")
                              .arg(kAimMs)
                              .arg(mostOwn.ownMs(), 0, 'f', 1);
    return mostOwn.ownMs() - mostOwn.displayServerMs <= kAimMs
               ? above + QStringLiteral(", within it but for the display server's replies")
               : above;
}

// A report's life as the user meets it, from the user's last choice to the close, as a clock on
// screen sees it that shows the time and repaints itself every millisecond, asking the heap for
// memory of many sizes each time, as a window's events do: every gap from the last choice to the
// first page painted (the fill, the pages laid out, the first one painted: the gap that holds the
// first page's paint is the last of them); every gap after it until the click that shows the home
// screen (for kStretchMs, and until what the display let go of is back); and every gap after the
// click (for kStretchMs, and until the report's memory is released). The memory is back once the
// program's size is within kBackWithinMb of its size at home.
struct ReportLife {
    double openingMs = 0; // from the last choice to the end of the gap that painted the first page
    StretchGaps opening;
    StretchGaps shown;
    StretchGaps closing;
    double click = 0;       // the click's own handling
    double memoryBack = -1; // after the click, -1 if not within the stretch
    HeldMemory shownMemory; // just before the click
    std::size_t shownHandBacks =
        0; // whole-heap hand-backs on any thread from the open to the click
    std::size_t closingHandBacks = 0; // and after the click

    StretchGaps whole() const {
        StretchGaps all = opening;
        all.add(shown);
        all.add(closing);
        return all;
    }
};

constexpr double kSettleMs = 100; // the clock's first turns, shown and painted for the first time
constexpr double kStretchMs = 2000;
constexpr long kBackWithinMb = 10;

// Calls its function as each widget of the application starts to paint, with the widget.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(std::function<void(const QObject* painted)> painting)
        : painting_(std::move(painting)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painting_(watched);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QObject* painted)> painting_;
};

ReportLife timeReportLife(ReportUser& user, const std::function<double(ReportUser&)>& show,
                          long homeMb) {
    QLabel clock;
    clock.resize(200, 30);
    clock.show();
    QEventLoop loop;
    ReportLife life;
    // Before the last choice the gaps are the preparation's (the window the report is asked from,
    // a dialog's own opening), not the report's.
    enum class Stretch { BeforeChoice, Opening, Shown, Closing };
    Stretch stretch = Stretch::BeforeChoice;
    qint64 choiceAtNs = 0;
    double shownAtMs = -1;
    double clickAtMs = -1;
    bool isFirstPagePainted = false;
    bool isRepaintAsked = false;
    bool isClickDue = true;
    bool released = false;
    std::size_t handBacksBefore = 0;
    std::optional<ovra::bench::WindowThreadTimes> lastTurn;
    const qint64 startNs = ovra::bench::WindowThreadTimes::now().all.wallNs;
    const auto msSinceStart = [startNs](const ovra::bench::WindowThreadTimes& times) {
        return (times.all.wallNs - startNs) / 1e6;
    };
    // Each choice starts the life again: the gap in progress starts from it.
    user.setChoiceWatch([&] {
        lastTurn = ovra::bench::WindowThreadTimes::now();
        choiceAtNs = lastTurn->all.wallNs;
        stretch = Stretch::Opening;
        life.opening = {};
        life.shown = {};
        isFirstPagePainted = false;
        isRepaintAsked = false;
    });
    const PaintWatch firstPage([&](const QObject* painted) {
        if (stretch == Stretch::Opening && user.isPaintOfReport(painted)) {
            isFirstPagePainted = true;
        }
    });
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    const auto clickHome = [&] {
        life.shownMemory = HeldMemory::now();
        life.shownHandBacks = ovra::wholeHeapHandBacks() - handBacksBefore;
        handBacksBefore = ovra::wholeHeapHandBacks();
        const ovra::bench::WindowThreadTimes click = ovra::bench::WindowThreadTimes::now();
        clickAtMs = msSinceStart(click);
        stretch = Stretch::Closing;
        user.showHomeScreen();
        life.click = msSinceStart(ovra::bench::WindowThreadTimes::now()) - clickAtMs;
    };
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const ovra::bench::WindowThreadTimes now = ovra::bench::WindowThreadTimes::now();
        const double nowMs = msSinceStart(now);
        if (lastTurn) {
            const Gap gap = Gap::between(*lastTurn, now);
            if (stretch == Stretch::Opening) {
                life.opening.add(gap);
                if (isFirstPagePainted) {
                    life.openingMs = (now.all.wallNs - choiceAtNs) / 1e6;
                    shownAtMs = nowMs;
                    stretch = Stretch::Shown;
                } else if (!isRepaintAsked && user.isReportDisplayed()) {
                    // The display is done and its pages may have been painted while the program
                    // was still busy with it: they are asked for again, which adds nothing to a
                    // paint still to come.
                    isRepaintAsked = true;
                    user.report()->viewer()->update();
                }
            } else if (stretch == Stretch::Shown) {
                life.shown.add(gap);
            } else if (stretch == Stretch::Closing) {
                life.closing.add(gap);
            }
        }
        // An event's own work asks the heap for memory of many sizes, more than the thread's
        // cache of freed blocks holds.
        QStringList work;
        for (int i = 0; i < 64; ++i) {
            work << QString(16 + (i * 37) % 2000, QLatin1Char('x'));
        }
        clock.setText(QString::number(nowMs, 'f', 1) + work.back().left(1));
        clock.repaint();
        if (stretch == Stretch::Shown && isClickDue && nowMs >= shownAtMs + kStretchMs &&
            !ovra::isReleasingMemory()) {
            isClickDue = false;
            QTimer::singleShot(0, clickHome);
        }
        if (stretch == Stretch::Closing) {
            released = released || !ovra::isReleasingMemory();
            if (life.memoryBack < 0 && residentMegabytes() <= homeMb + kBackWithinMb) {
                life.memoryBack = nowMs - clickAtMs;
            }
            if (released && nowMs >= clickAtMs + kStretchMs) {
                loop.quit();
            }
        }
        // The next gap starts after this turn's own work.
        lastTurn = ovra::bench::WindowThreadTimes::now();
    });
    QTimer::singleShot(int(kSettleMs), [&] {
        handBacksBefore = ovra::wholeHeapHandBacks();
        show(user);
    });
    tick.start();
    loop.exec();
    tick.stop();
    user.setChoiceWatch({});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    life.closingHandBacks = ovra::wholeHeapHandBacks() - handBacksBefore;
    return life;
}

// A report's life, opened as the user opens it and closed from the home screen's click, so many
// times alone and as many beside so many busy loops, in turn: each life's gaps with the load, and
// the most of each kind. The report is opened and closed once first, so that the program's size at
// home is what it is between reports; its size at home after the start is stated beside it. Home
// is read with every window the report needed closed (the transactions window that the account
// list is printed from included).
void timeReportLives(ReportUser& user, const QString& name,
                     const std::function<double(ReportUser&)>& show, int runs, int busyLoops) {
    const HeldMemory started = HeldMemory::now();
    show(user);
    user.closeReport();
    const QStringList open = user.openWindows();
    if (!open.isEmpty()) {
        std::printf("  (still open at home after %s: %s)\n", qPrintable(name),
                    qPrintable(open.join(QStringLiteral(", "))));
    }
    const HeldMemory home = HeldMemory::now();
    std::printf("The life of %s from the user's last choice to its close from the home screen: "
                "the gaps of the window's event loop from the last choice to the first page, "
                "after it (%.0f ms and until what the display let go of is back) and after the "
                "click (%.0f ms), %d lives alone and %d beside %d busy loops, in turn; at home "
                "after the start %s, after a first open and close %s:\n",
                qPrintable(name), kStretchMs, kStretchMs, runs, busyLoops > 0 ? runs : 0, busyLoops,
                qPrintable(started.text()), qPrintable(home.text()));
    std::vector<int> besides{0};
    if (busyLoops > 0) {
        besides.push_back(busyLoops);
    }
    const auto beside = [](int loops) {
        return loops > 0 ? QStringLiteral("beside %1 busy loops").arg(loops)
                         : QStringLiteral("alone");
    };
    const auto backText = [](double ms) {
        return ms < 0 ? QStringLiteral("not back within %1 MB of home in %2 ms")
                            .arg(kBackWithinMb)
                            .arg(kStretchMs)
                      : QStringLiteral("back within %1 MB of home %2 ms after the click")
                            .arg(kBackWithinMb)
                            .arg(ms, 0, 'f', 0);
    };
    std::vector<ReportLife> most(besides.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t kind = 0; kind < besides.size(); ++kind) {
            std::optional<ovra::bench::BusyLoops> loops;
            if (besides[kind] > 0) {
                loops.emplace(besides[kind]);
            }
            const ReportLife life = timeReportLife(user, show, home.residentMb);
            loops.reset();
            std::printf(
                "  %s: from the last choice to the first page %.1f ms in %s; after the "
                "first page %s, %zu whole-heap hand-backs; closing %s, the click's own "
                "handling %.1f ms, %zu hand-backs; %s; memory shown %s, %s, at the end %s "
                "(load %s)\n",
                qPrintable(beside(besides[kind])), life.openingMs, qPrintable(life.opening.text()),
                qPrintable(life.shown.text()), life.shownHandBacks, qPrintable(life.closing.text()),
                life.click, life.closingHandBacks, qPrintable(aimText(life.whole().mostOwn)),
                qPrintable(life.shownMemory.text()), qPrintable(backText(life.memoryBack)),
                qPrintable(HeldMemory::now().text()), qPrintable(ovra::bench::loadAverages()));
            ReportLife& worst = most[kind];
            worst.openingMs = std::max(worst.openingMs, life.openingMs);
            worst.opening.add(life.opening);
            worst.shown.add(life.shown);
            worst.closing.add(life.closing);
            worst.click = std::max(worst.click, life.click);
            worst.shownHandBacks += life.shownHandBacks;
            worst.closingHandBacks += life.closingHandBacks;
            // Never back in one close is never back in the latest.
            const bool neverBack = life.memoryBack < 0 || (run > 0 && worst.memoryBack < 0);
            worst.memoryBack = neverBack ? -1 : std::max(worst.memoryBack, life.memoryBack);
        }
    }
    for (std::size_t kind = 0; kind < besides.size(); ++kind) {
        std::printf(
            "  the most %s, over the gaps of all its lives: from the last choice to the "
            "first page at most %.1f ms, %s; after the first page %s, %zu whole-heap hand-backs; "
            "closing "
            "%s, the click's own handling %.1f ms, %zu hand-backs; %s; memory %s at the latest; "
            "at home at the end %s (load %s)\n",
            qPrintable(beside(besides[kind])), most[kind].openingMs,
            qPrintable(most[kind].opening.text()), qPrintable(most[kind].shown.text()),
            most[kind].shownHandBacks, qPrintable(most[kind].closing.text()), most[kind].click,
            most[kind].closingHandBacks, qPrintable(aimText(most[kind].whole().mostOwn)),
            qPrintable(backText(most[kind].memoryBack)), qPrintable(HeldMemory::now().text()),
            qPrintable(ovra::bench::loadAverages()));
    }
}

// What the user does from the home screen to have a report shown; the milliseconds from their
// last choice to its first page painted.
using ReportShowing = std::function<double(ReportUser&)>;

// The report a menu command opens, its dialog answered.
ReportShowing opened(const QString& command) {
    return [command](ReportUser& user) { return user.open(command); };
}

// The report a menu command opens, shown again after a box or button of its window is clicked.
ReportShowing clickedAfter(const QString& command, const char* button) {
    return [command, button](ReportUser& user) {
        user.open(command);
        return user.act([button](QWidget& shown) { clickButton(shown, button); });
    };
}

// One way for the tool to get a report's rows: what it runs first in the same session (connection
// settings, temporary tables), its statements (each printing one kind of the report's rows), and
// the report's rows, then its header fields' texts, made from the rows each statement printed.
struct ToolBaseline {
    QString name;
    QString setup;
    QStringList sql;
    std::function<QStringList(const std::vector<QStringList>&)> expectedRows;
};

// One report as the user waits for it, beside the tool's SQL for its rows: the first baseline,
// then any other candidates. The fastest of them in each round is the limit, since which one wins
// depends on the processor.
struct WaitedReport {
    QString name;
    ReportShowing show;
    // What the tool runs first in the same session: the connection settings the program reads
    // this report with, the temporary tables its statements read.
    QString setup;
    QStringList headerFields; // the header's fields compared after the rows: its totals
    QStringList sql;          // the tool's statements, each printing one kind of the report's rows
    // The report's rows, then its header fields' texts, made from the rows each statement printed.
    std::function<QStringList(const std::vector<QStringList>&)> expectedRows;
    std::vector<ToolBaseline> otherBaselines = {};
    QString baselineName = QStringLiteral("the SQL below");

    std::vector<ToolBaseline> baselines() const {
        std::vector<ToolBaseline> all{{baselineName, setup, sql, expectedRows}};
        all.insert(all.end(), otherBaselines.begin(), otherBaselines.end());
        return all;
    }
};

// The rows (and totals) shown beside the rows each baseline's tool run printed, made into the
// report's texts; the report is closed.
void compareRows(ReportUser& user, const QString& path, const WaitedReport& report) {
    const ovra::ReportData& data = user.report()->lastData();
    QStringList shown = shownRows(data);
    for (const QString& field : report.headerFields) {
        shown << data.header.value(field);
    }
    user.closeReport();
    for (const ToolBaseline& baseline : report.baselines()) {
        std::vector<QStringList> printed;
        for (const QString& statement : baseline.sql) {
            printed.push_back(ovra::bench::sqliteToolRows(path, baseline.setup + statement));
        }
        std::printf("    ");
        QString compared = report.headerFields.isEmpty()
                               ? report.name
                               : report.name + QStringLiteral(", its rows and totals");
        if (!report.otherBaselines.empty()) {
            compared += QStringLiteral(" (") + baseline.name + QLatin1Char(')');
        }
        ovra::bench::sameRows(qPrintable(compared), shown, baseline.expectedRows(printed));
    }
}

// `eachRound`: each round's two times are printed too, with the load they met.
void timeWaitedReport(const ovra::bench::BenchmarkCompany& company, const QString& path,
                      const WaitedReport& report, int runs, bool showStatements,
                      bool eachRound = false) {
    ReportUser user(company);
    // What the benchmark compared for the report before is handed back first, so that the
    // program's own memory shows.
    ovra::releaseFreedMemory();
    const long homeMb = residentMegabytes();
    const std::vector<ToolBaseline> baselines = report.baselines();
    std::vector<double> baselineBest(baselines.size(), std::numeric_limits<double>::max());
    long shownMb = 0;
    qsizetype rowCount = 0;
    int pages = 0;
    int run = 0;
    QStringList rounds;
    const ovra::bench::InterleavedBest best = ovra::bench::interleavedBest(
        runs,
        [&] {
            const double ms = report.show(user);
            rounds << QStringLiteral("%1 ms").arg(ms, 0, 'f', 1);
            if (run == 0) {
                rowCount = user.report()->lastData().rowCount();
                pages = user.report()->viewer()->pageCount();
                compareRows(user, path, report);
                // The compared rows are let go, so that the later runs' memory is the program's.
                ovra::releaseFreedMemory();
            } else {
                if (run == runs - 1) {
                    // What the display let go of is back first (a rebuild hands back the rows it
                    // replaced between events).
                    ovra::finishMemoryReleases();
                    shownMb = residentMegabytes();
                }
                user.closeReport();
            }
            ++run;
            return ms;
        },
        [&] {
            // Every candidate in turn; the round's fastest is the limit.
            double fastest = std::numeric_limits<double>::max();
            for (std::size_t i = 0; i < baselines.size(); ++i) {
                const double ms = ovra::bench::sqliteToolRunMilliseconds(
                    path, baselines[i].setup + baselines[i].sql.join(QLatin1Char('\n')));
                baselineBest[i] = std::min(baselineBest[i], ms);
                fastest = std::min(fastest, ms);
            }
            rounds.back() += QStringLiteral(" beside %1 ms (load %2)")
                                 .arg(fastest, 0, 'f', 1)
                                 .arg(ovra::bench::loadAverages());
            return fastest;
        });
    const long closedMb = residentMegabytes();
    const double toolMs = best.tool;
    std::printf("  %-40s %8lld rows, %6d pages: %8.1f ms beside sqlite3 %8.1f ms: %.2fx "
                "(load %s); memory %ld MB at home, %ld MB shown, %ld MB closed\n",
                qPrintable(report.name), static_cast<long long>(rowCount), pages, best.program,
                toolMs, best.ratio(), qPrintable(ovra::bench::loadAverages()), homeMb, shownMb,
                closedMb);
    if (eachRound) {
        for (qsizetype i = 0; i < rounds.size(); ++i) {
            std::printf("      round %lld: %s\n", static_cast<long long>(i + 1),
                        qPrintable(rounds[i]));
        }
    }
    if (baselines.size() > 1) {
        for (std::size_t i = 0; i < baselines.size(); ++i) {
            std::printf("      baseline %s: best %.1f ms (%.2fx)\n", qPrintable(baselines[i].name),
                        baselineBest[i], best.program / baselineBest[i]);
        }
    }
    if (showStatements) {
        for (const ToolBaseline& baseline : baselines) {
            std::printf("-- %s\n%s\n", qPrintable(baseline.name),
                        qPrintable(baseline.setup + baseline.sql.join(QLatin1Char('\n'))));
        }
    }
}

// "a|b|c" of the tool as its fields.
QStringList fieldsOf(const QString& row) {
    return row.split(QLatin1Char('|'));
}

ovra::Currency money(const QString& stored) {
    return ovra::Currency::fromStored(stored.toLongLong());
}

const QString kAmountPicture = QStringLiteral("###,###,##0.00");
const QString kQuantityPicture = QStringLiteral("#,###,##0");

// An item as the sales reports name it: its style, colour and, when it has one, its size.
const QString kItemDescription = QStringLiteral(
    "st.Description || ' ' || c.Description || CASE WHEN i.SizeNumber > 1 THEN ' ' || "
    "z.Description ELSE '' END");
const QString kItemJoins = QStringLiteral(
    " JOIN Item i ON i.ItemNumber = s.ItemNumber LEFT JOIN Style st ON st.StyleNumber = "
    "i.StyleNumber LEFT JOIN Color c ON c.ColorNumber = i.ColorNumber LEFT JOIN Size z ON "
    "z.SizeNumber = i.SizeNumber");

// The items in the order the reports list them, each with its place in that order and its name:
// a table keyed by item number, which each of a million lines finds its item in at one lookup.
// The sort of the million lines by day and place stays in memory.
const QString kShownItems =
    QStringLiteral(
        "PRAGMA temp_store = MEMORY;\n"
        "CREATE TEMP TABLE Shown (ItemNumber INTEGER PRIMARY KEY, Place INTEGER, Description "
        "TEXT);\n"
        "INSERT INTO Shown SELECT i.ItemNumber, row_number() OVER (ORDER BY i.DisplayItemNumber,"
        " i.ItemNumber), %1 FROM Item i LEFT JOIN Style st ON st.StyleNumber = i.StyleNumber"
        " LEFT JOIN Color c ON c.ColorNumber = i.ColorNumber LEFT JOIN Size z ON"
        " z.SizeNumber = i.SizeNumber;\n")
        .arg(kItemDescription);

// A line's date as the reports read it: its copy of its order's date or, where an older program
// saved the line without one, its order's, looked up by the order's key for such a line only.
const QString kLineDate = QStringLiteral(
    "(CASE WHEN d.OrderDate <> '' THEN d.OrderDate ELSE (SELECT o.OrderDate FROM OrderHeader o"
    " WHERE o.OrderNumber = d.OrderNumber) END)");

// The lines of the period by their dates, for after WHERE.
QString linesOfPeriod(const QString& from, const QString& to) {
    return QStringLiteral(" %1 >= %2 AND %1 < %3").arg(kLineDate, from, to);
}

// The charges of the orders with a counted line in the period: each order's own lines looked for
// through their key.
QString chargesStatement(const QString& period) {
    return QStringLiteral("SELECT sum(h.ShippingCharge), sum(h.Tax) FROM OrderHeader h WHERE EXISTS"
                          " (SELECT 1 FROM OrderDetail d JOIN Item i ON i.ItemNumber ="
                          " d.ItemNumber WHERE d.OrderNumber = h.OrderNumber AND%1);")
        .arg(period);
}

// The Sales report's statements. With its days: the items' sums by day in one pass over the
// lines, each line's item found in the shown items (the days' sums and the items' sums over the
// period are added up from them), and the charges. Without: the items' sums over the period from
// the lines read in the table's order (the period covers most of them), and the charges.
QStringList salesStatements(const QString& from, const QString& to, bool withDays) {
    const QString period = linesOfPeriod(from, to);
    if (withDays) {
        return {QStringLiteral("SELECT substr(%2, 1, 10) AS Day, t.Place, t.Description,"
                               " sum(d.Quantity), sum(d.Quantity * d.Price) FROM OrderDetail d"
                               " JOIN Shown t ON t.ItemNumber = d.ItemNumber WHERE%1"
                               " GROUP BY Day, t.Place;")
                    .arg(period, kLineDate),
                chargesStatement(period)};
    }
    return {QStringLiteral("WITH s AS (SELECT d.ItemNumber, sum(d.Quantity) AS Quantity,"
                           " sum(d.Quantity * d.Price) AS Sales FROM OrderDetail d NOT INDEXED"
                           " WHERE%1 GROUP BY d.ItemNumber) SELECT %2, s.Quantity, s.Sales FROM s%3"
                           " ORDER BY i.DisplayItemNumber, i.ItemNumber;")
                .arg(period, kItemDescription, kItemJoins),
            chargesStatement(period)};
}

QString itemRow(const QStringList& fields) {
    return QStringLiteral("   ") + fields[0] + QLatin1Char('|') +
           ovra::FormatPicture(fields[1].toLongLong(), kQuantityPicture) + QLatin1Char('|') +
           ovra::FormatPicture(money(fields[2]), kAmountPicture);
}

QStringList salesRows(const std::vector<QStringList>& printed, bool withDays) {
    QStringList rows;
    if (!withDays) {
        rows << QStringLiteral("Item Totals||");
        for (const QString& row : printed[0]) {
            rows << itemRow(fieldsOf(row));
        }
        return rows;
    }
    // Day|Place|Description|Quantity|Sales by day and place: each day's rows after its sums,
    // and each item's sums over the period by its place.
    struct Sums {
        QString description;
        qint64 quantity = 0;
        qint64 sales = 0;
    };
    std::map<qint64, Sums> items;
    const QStringList& lines = printed[0];
    for (qsizetype first = 0; first < lines.size();) {
        const QString day = fieldsOf(lines[first])[0];
        Sums daySums;
        QStringList dayItems;
        qsizetype next = first;
        for (; next < lines.size(); ++next) {
            const QStringList fields = fieldsOf(lines[next]);
            if (fields[0] != day) {
                break;
            }
            const qint64 quantity = fields[3].toLongLong();
            const qint64 sales = fields[4].toLongLong();
            daySums.quantity += quantity;
            daySums.sales += sales;
            Sums& item = items[fields[1].toLongLong()];
            item.description = fields[2];
            item.quantity += quantity;
            item.sales += sales;
            dayItems << itemRow(fields.mid(2));
        }
        first = next;
        const QDate date = QDate::fromString(day, Qt::ISODate);
        if (!date.isValid() || ovra::isNoDateMarker(ovra::wallClockTime(date))) {
            continue;
        }
        if (!rows.isEmpty()) {
            rows << QStringLiteral("||");
        }
        rows << ovra::FormatShortDate(date) + QStringLiteral("  ") + ovra::GetDayName(date) +
                    QLatin1Char('|') + QString::number(daySums.quantity) + QLatin1Char('|') +
                    ovra::FormatPicture(money(QString::number(daySums.sales)), kAmountPicture);
        rows << dayItems;
    }
    rows << QStringLiteral("||") << QStringLiteral("||") << QStringLiteral("Item Totals||");
    for (const auto& [place, item] : items) {
        rows << itemRow(
            {item.description, QString::number(item.quantity), QString::number(item.sales)});
    }
    return rows;
}

// The one-pass form: the items in display order in one statement, the sums by day (or over the
// period) and item number in one grouping pass over the lines, and the charges; each group finds
// its item's place and description in the client, which drops a line whose item is gone.
QStringList onePassStatements(const QString& from, const QString& to, bool withDays) {
    const QString period = linesOfPeriod(from, to);
    return {QStringLiteral("SELECT i.ItemNumber, %1 FROM Item i LEFT JOIN Style st ON"
                           " st.StyleNumber = i.StyleNumber LEFT JOIN Color c ON c.ColorNumber ="
                           " i.ColorNumber LEFT JOIN Size z ON z.SizeNumber = i.SizeNumber ORDER BY"
                           " i.DisplayItemNumber, i.ItemNumber;")
                .arg(kItemDescription),
            withDays ? QStringLiteral("SELECT substr(%2, 1, 10), d.ItemNumber,"
                                      " sum(d.Quantity), sum(d.Quantity * d.Price) FROM"
                                      " OrderDetail d WHERE%1 GROUP BY 1, 2;")
                           .arg(period, kLineDate)
                     : QStringLiteral("SELECT d.ItemNumber, sum(d.Quantity), sum(d.Quantity *"
                                      " d.Price) FROM OrderDetail d NOT INDEXED WHERE%1 GROUP BY"
                                      " 1;")
                           .arg(period),
            chargesStatement(period)};
}

// The one-pass form's rows as the keyed table's statements print them: Day|Place|Description|
// Quantity|Sales by day and place, or Description|Quantity|Sales in the items' order.
std::vector<QStringList> asKeyedTableRows(const std::vector<QStringList>& printed, bool withDays) {
    struct Shown {
        qint64 place;
        QString description;
    };
    std::map<qint64, Shown> items;
    qint64 place = 0;
    for (const QString& row : printed[0]) {
        const QString number = row.section(QLatin1Char('|'), 0, 0);
        items[number.toLongLong()] = {++place, row.mid(number.size() + 1)};
    }
    QStringList rows;
    if (!withDays) {
        std::map<qint64, QString> byPlace;
        for (const QString& row : printed[1]) {
            const QStringList fields = fieldsOf(row);
            const auto item = items.find(fields[0].toLongLong());
            if (item != items.end()) {
                byPlace[item->second.place] = item->second.description + QLatin1Char('|') +
                                              fields[1] + QLatin1Char('|') + fields[2];
            }
        }
        for (const auto& [at, row] : byPlace) {
            rows << row;
        }
        return {rows, printed[2]};
    }
    std::map<std::pair<QString, qint64>, QString> byDayAndPlace;
    for (const QString& row : printed[1]) {
        const QStringList fields = fieldsOf(row);
        const auto item = items.find(fields[1].toLongLong());
        if (item != items.end()) {
            byDayAndPlace[{fields[0], item->second.place}] =
                QStringList{fields[0], QString::number(item->second.place),
                            item->second.description, fields[2], fields[3]}
                    .join(QLatin1Char('|'));
        }
    }
    for (const auto& [at, row] : byDayAndPlace) {
        rows << row;
    }
    return {rows, printed[2]};
}

WaitedReport salesReport(const QString& from, const QString& to, bool withDays) {
    const QString command = QStringLiteral("mnuSalesReport");
    WaitedReport report{withDays ? QStringLiteral("Sales, items by day")
                                 : QStringLiteral("Sales, item totals (Dates unticked)"),
                        withDays ? opened(command) : clickedAfter(command, "chkShowDates"),
                        withDays ? kShownItems : QString(),
                        {},
                        salesStatements(from, to, withDays),
                        [withDays](const std::vector<QStringList>& printed) {
                            return salesRows(printed, withDays);
                        }};
    report.baselineName = withDays ? QStringLiteral("keyed table Shown, temp_store = MEMORY")
                                   : QStringLiteral("sums by item joined to the names");
    report.otherBaselines.push_back({QStringLiteral("one pass, items apart"),
                                     {},
                                     onePassStatements(from, to, withDays),
                                     [withDays](const std::vector<QStringList>& printed) {
                                         return salesRows(asKeyedTableRows(printed, withDays),
                                                          withDays);
                                     }});
    return report;
}

// The same with Dates unticked after another program changed the company since the read: the
// click reads the lines again.
WaitedReport salesReportAfterAChange(const QString& from, const QString& to) {
    WaitedReport report = salesReport(from, to, false);
    report.name = QStringLiteral("Sales, item totals after a change");
    report.show = [](ReportUser& user) {
        user.open(QStringLiteral("mnuSalesReport"));
        user.changeInAnotherProgram();
        return user.act([](QWidget& shown) { clickButton(shown, "chkShowDates"); });
    };
    return report;
}

// The Sales report read afresh with one box unticked: the window shown with every box, the box
// unticked (a view of the sums already read), then Select and the OK of the criteria, which reads
// the lines again for the view as it stands. Timed from that OK.
ReportShowing readAfreshWithout(const char* box) {
    return [box](ReportUser& user) {
        user.open(QStringLiteral("mnuSalesReport"));
        user.act([box](QWidget& shown) { clickButton(shown, box); });
        return user.act([](QWidget& shown) { clickButton(shown, "cmdSelect"); });
    };
}

// Sales with Dates unticked, read afresh: the item totals, beside the baselines of the same rows.
WaitedReport salesItemTotalsAfresh(const QString& from, const QString& to) {
    WaitedReport report = salesReport(from, to, false);
    report.name = QStringLiteral("Sales, item totals read afresh (Dates unticked)");
    report.show = readAfreshWithout("chkShowDates");
    return report;
}

// Sales with Details unticked, read afresh: a row per day with counted lines (its quantity a plain
// number), no totals block; and the charges. The tool sums the period's lines by day, each line
// finding its item (a line whose item is gone counts nowhere): through the item key's index, or
// in a table of the items' keys keyed by them.
WaitedReport salesDaysAfresh(const QString& from, const QString& to) {
    const QString period = linesOfPeriod(from, to);
    const QString days = QStringLiteral("SELECT substr(%4, 1, 10), sum(d.Quantity),"
                                        " sum(d.Quantity * d.Price) FROM OrderDetail d JOIN %1"
                                        " ON %2.ItemNumber = d.ItemNumber WHERE%3 GROUP BY 1;");
    const auto rows = [](const std::vector<QStringList>& printed) {
        QStringList rows;
        for (const QString& row : printed[0]) {
            const QStringList fields = fieldsOf(row);
            const QDate date = QDate::fromString(fields[0], Qt::ISODate);
            if (!date.isValid() || ovra::isNoDateMarker(ovra::wallClockTime(date))) {
                continue;
            }
            rows << ovra::FormatShortDate(date) + QStringLiteral("  ") + ovra::GetDayName(date) +
                        QLatin1Char('|') + fields[1] + QLatin1Char('|') +
                        ovra::FormatPicture(money(fields[2]), kAmountPicture);
        }
        return rows;
    };
    WaitedReport report{QStringLiteral("Sales, days alone read afresh (Details unticked)"),
                        readAfreshWithout("chkShowItems"),
                        {},
                        {},
                        {days.arg(QStringLiteral("Item i"), QStringLiteral("i"), period, kLineDate),
                         chargesStatement(period)},
                        rows};
    report.baselineName = QStringLiteral("the lines joined to their items");
    report.otherBaselines.push_back(
        {QStringLiteral("keyed table of the items' keys"),
         QStringLiteral("CREATE TEMP TABLE Known (ItemNumber INTEGER PRIMARY KEY);\n"
                        "INSERT INTO Known SELECT ItemNumber FROM Item;\n"),
         {days.arg(QStringLiteral("Known k"), QStringLiteral("k"), period, kLineDate),
          chargesStatement(period)},
         rows});
    return report;
}

// Customers by Order Date: every order with a line in the period, by date, with its customer;
// and the totals of those orders. The period's orders are listed once, into a table keyed by
// order number, that both statements read (the tool with the page cache the program takes for
// this report).
WaitedReport customersReport(const QString& from, const QString& to, const QString& currency) {
    return {
        QStringLiteral("Customers by Order Date"),
        opened(QStringLiteral("mnuCustomerReport")),
        QStringLiteral("PRAGMA cache_size = -65536;\n"
                       "CREATE TEMP TABLE Period (OrderNumber INTEGER PRIMARY KEY);\n"
                       "INSERT OR IGNORE INTO Period SELECT d.OrderNumber FROM OrderDetail d"
                       " JOIN Item i ON i.ItemNumber = d.ItemNumber WHERE%1;\n")
            .arg(linesOfPeriod(from, to)),
        {},
        {QStringLiteral("SELECT h.OrderDate, h.OrderNumber, c.CustomerNumber, c.CompanyName,"
                        " c.FirstName, c.LastName, c.Status, h.OrderTotal FROM Period p JOIN"
                        " OrderHeader h ON h.OrderNumber = p.OrderNumber LEFT JOIN Customer c ON"
                        " c.CustomerNumber = h.CustomerNumber ORDER BY h.OrderDate,"
                        " h.OrderNumber;"),
         QStringLiteral("SELECT sum(h.OrderTotal), count(*), count(DISTINCT h.CustomerNumber) FROM"
                        " Period p JOIN OrderHeader h ON h.OrderNumber = p.OrderNumber;")},
        [currency](const std::vector<QStringList>& printed) {
            QStringList rows;
            QString day;
            for (const QString& row : printed[0]) {
                const QStringList fields = fieldsOf(row);
                if (fields[0].left(10) != day) {
                    day = fields[0].left(10);
                    rows << QStringLiteral("|||");
                }
                QString name = fields[2].isEmpty()
                                   ? QString()
                                   : ovra::customerReportName(fields[3], fields[4], fields[5]);
                if (fields[6] == QLatin1String("I")) {
                    name += QStringLiteral("   (Inactive)");
                }
                rows << ovra::FormatShortDate(QDate::fromString(day, Qt::ISODate)) +
                            QLatin1Char('|') +
                            ovra::FormatPicture(fields[1].toLongLong(),
                                                QStringLiteral("#######0")) +
                            QLatin1Char('|') + name + QLatin1Char('|') +
                            ovra::FormatAmount(money(fields[7]));
            }
            const QStringList totals = fieldsOf(printed[1].value(0));
            const qint64 orders = totals.value(1).toLongLong();
            const qint64 customers = totals.value(2).toLongLong();
            rows << QStringLiteral("|||")
                 << ovra::FormatPicture(money(totals.value(0)), kAmountPicture, currency) +
                        QStringLiteral(" Total Amount|||")
                 << (orders == 1 ? QStringLiteral("1 Order")
                                 : ovra::FormatCount(orders) + QStringLiteral(" Orders")) +
                        QStringLiteral("|||")
                 << (customers == 1
                         ? QStringLiteral("1 Unique Customer")
                         : ovra::FormatCount(customers) + QStringLiteral(" Unique Customers")) +
                        QStringLiteral("|||");
            return rows;
        }};
}

// Sales by Month or by Year by style: every style by its description, with its sums by month (or
// year) of the lines in the period, none where it sold nothing. Each line finds its item's style
// in a table of the items' styles keyed by item number, at one lookup.
WaitedReport comparisonReport(const QString& name, const QString& command, const QString& column,
                              int firstColumn, int columns, const QString& picture,
                              const QString& from, const QString& to) {
    const QString sums =
        QStringLiteral("SELECT st.StyleNumber, st.Description, st.Status, m.Period, m.Amount"
                       " FROM Style st LEFT JOIN (SELECT i.StyleNumber, CAST(%1 AS INTEGER)"
                       " AS Period, sum(d.Quantity * d.Price) AS Amount FROM OrderDetail d"
                       " JOIN %4 i ON i.ItemNumber = d.ItemNumber WHERE %5 >= %2"
                       " AND %5 < %3 GROUP BY 1, 2) m ON m.StyleNumber ="
                       " st.StyleNumber ORDER BY st.Description, st.StyleNumber, m.Period;");
    WaitedReport report{
        name,
        opened(command),
        QStringLiteral("CREATE TEMP TABLE ItemStyle (ItemNumber INTEGER PRIMARY KEY,"
                       " StyleNumber INTEGER);\n"
                       "INSERT INTO ItemStyle SELECT ItemNumber, StyleNumber FROM Item;\n"),
        {},
        {sums.arg(column, from, to, QStringLiteral("ItemStyle"), kLineDate)},
        [=](const std::vector<QStringList>& printed) {
            QStringList rows;
            QString style;
            QString description;
            std::vector<ovra::Currency> sums;
            const auto finish = [&] {
                if (style.isEmpty()) {
                    return;
                }
                QString row = description;
                for (const ovra::Currency& sum : sums) {
                    row += QLatin1Char('|') + ovra::FormatPicture(sum, picture);
                }
                rows << row;
            };
            for (const QString& line : printed[0]) {
                const QStringList fields = fieldsOf(line);
                if (fields[0] != style) {
                    finish();
                    style = fields[0];
                    description = fields[1];
                    if (fields[2] != QLatin1String("A")) {
                        description += QStringLiteral(" (Inactive)");
                    }
                    sums.assign(std::size_t(columns), ovra::Currency());
                }
                if (!fields[3].isEmpty()) {
                    sums[std::size_t(fields[3].toInt() - firstColumn)] = money(fields[4]);
                }
            }
            finish();
            return rows;
        }};
    report.baselineName = QStringLiteral("keyed table ItemStyle");
    report.otherBaselines.push_back(
        {QStringLiteral("the items joined by their key"),
         {},
         {sums.arg(column, from, to, QStringLiteral("Item"), kLineDate)},
         report.expectedRows});
    return report;
}

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// What the program's process has cost so far, all its threads: its processor time in user and
// system mode, its minor page faults, and the processor time of the reports' fill thread alone.
struct ProcessUsage {
    double userMs = 0;
    double systemMs = 0;
    long minorFaults = 0;
    double fillThreadMs = 0;

    double cpuMs() const { return userMs + systemMs; }
    ProcessUsage since(const ProcessUsage& before) const {
        return {userMs - before.userMs, systemMs - before.systemMs,
                minorFaults - before.minorFaults, fillThreadMs - before.fillThreadMs};
    }
    static ProcessUsage now() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return {usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3,
                usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3, usage.ru_minflt,
                fillThreadCpuMs()};
    }

private:
    // The fill thread's processor time as its scheduler statistics hold it: up to date while the
    // thread waits between fills, which is when it is read. None before its first fill.
    static double fillThreadCpuMs() {
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name(tasks.filePath(task + QStringLiteral("/comm")));
            if (!name.open(QIODevice::ReadOnly) ||
                name.readAll().trimmed() != QByteArray(ovra::kFillThreadName)) {
                continue;
            }
            QFile stats(tasks.filePath(task + QStringLiteral("/schedstat")));
            if (stats.open(QIODevice::ReadOnly)) {
                return stats.readAll().split(' ').value(0).toLongLong() / 1e6;
            }
        }
        return 0;
    }
};

// A smaller report in processor time: the program's process from the user's last choice to the
// first page painted (every thread: the window's and the fill's) beside the tool's process for
// its baselines' statements (the round's least the limit), in turn, so many rounds, each printed
// with its load, its system time and its minor page faults; then the least of each side and the
// best wall times. The report is shown and compared once first, so that what a first showing makes
// once is made.
void timeProcessorTime(const ovra::bench::BenchmarkCompany& company, const QString& path,
                       const WaitedReport& report, int rounds) {
    ReportUser user(company);
    report.show(user);
    compareRows(user, path, report);
    ovra::releaseFreedMemory();
    const std::vector<ToolBaseline> baselines = report.baselines();
    ProcessUsage atChoice;
    user.setChoiceWatch([&atChoice] { atChoice = ProcessUsage::now(); });
    constexpr double kNone = std::numeric_limits<double>::max();
    double leastProgram = kNone;
    double leastTool = kNone;
    double bestProgramWall = kNone;
    double bestToolWall = kNone;
    std::printf("  %s in processor time, from the last choice to the first page painted, the "
                "program's process beside the tool's, in turn:\n",
                qPrintable(report.name));
    for (int round = 0; round < rounds; ++round) {
        const double wallMs = report.show(user);
        const ProcessUsage program = ProcessUsage::now().since(atChoice);
        user.closeReport();
        ovra::bench::ToolUsage tool{kNone, 0, 0, kNone};
        for (const ToolBaseline& baseline : baselines) {
            const ovra::bench::ToolUsage usage = ovra::bench::sqliteToolRunUsage(
                path, baseline.setup + baseline.sql.join(QLatin1Char('\n')));
            if (usage.cpuMs() < tool.cpuMs()) {
                tool = usage;
            }
        }
        leastProgram = std::min(leastProgram, program.cpuMs());
        leastTool = std::min(leastTool, tool.cpuMs());
        bestProgramWall = std::min(bestProgramWall, wallMs);
        bestToolWall = std::min(bestToolWall, tool.wallMs);
        std::printf("      round %d: %.1f ms (user %.1f, system %.1f; the fill thread %.1f; %ld "
                    "minor faults; wall %.1f ms) beside %.1f ms (user %.1f, system %.1f; %ld "
                    "minor faults; wall %.1f ms): %.2fx (load %s)\n",
                    round + 1, program.cpuMs(), program.userMs, program.systemMs,
                    program.fillThreadMs, program.minorFaults, wallMs, tool.cpuMs(), tool.userMs,
                    tool.systemMs, tool.minorFaults, tool.wallMs, program.cpuMs() / tool.cpuMs(),
                    qPrintable(ovra::bench::loadAverages()));
    }
    user.setChoiceWatch({});
    std::printf("  %s: the least processor time of %d rounds %.1f ms beside the tool's %.1f ms: "
                "%.2fx; the best wall times %.1f ms beside %.1f ms: %.2fx (load %s)\n",
                qPrintable(report.name), rounds, leastProgram, leastTool, leastProgram / leastTool,
                bestProgramWall, bestToolWall, bestProgramWall / bestToolWall,
                qPrintable(ovra::bench::loadAverages()));
}

// A plain day's work in one program: every report once, in the order this benchmark times them,
// then the three that hold the most again (Sales, items by day; Customers by Order Date; the
// account list), each looked at for a second and closed by the user's click that shows the home
// screen. The memory at home after the start and after each close, once the releases the close
// asked for are done (the window's event loop running meanwhile, as for the user, for a tenth of
// a second at least), with the heaps one by one: within how
// much of home each close leaves the program, and whether the three again leave more than the
// most the first round left.
constexpr qint64 kLookMs = 1000;
constexpr qint64 kAtHomeMs = 100;

void timeDay(const ovra::bench::BenchmarkCompany& company, const std::vector<WaitedReport>& once,
             const std::vector<WaitedReport>& again) {
    ReportUser user(company);
    const HeldMemory home = HeldMemory::now();
    std::printf("A day's work, each report closed from the home screen: at home after the start "
                "%s; %s (load %s)\n",
                qPrintable(home.text()), qPrintable(ovra::bench::heapArenasText()),
                qPrintable(ovra::bench::loadAverages()));
    long most = 0;
    long mostOnce = 0;
    long mostAgain = 0;
    const auto day = [&](const std::vector<WaitedReport>& reports, bool isAgain) {
        // The event loop runs as the user looks: for a moment at least, and until every release
        // asked for is done.
        const auto look = [](qint64 ms) {
            QElapsedTimer looked;
            looked.start();
            while (ovra::isReleasingMemory() || looked.elapsed() < ms) {
                QApplication::processEvents(QEventLoop::AllEvents, 10);
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        };
        for (const WaitedReport& report : reports) {
            report.show(user);
            look(kLookMs);
            user.showHomeScreen();
            look(kAtHomeMs);
            const HeldMemory closed = HeldMemory::now();
            const long above = closed.residentMb - home.residentMb;
            most = std::max(most, above);
            long& mostOfRound = isAgain ? mostAgain : mostOnce;
            mostOfRound = std::max(mostOfRound, above);
            std::printf("  after %s%s: %s, %+ld MB from home; %s (load %s)\n",
                        qPrintable(report.name), isAgain ? " again" : "", qPrintable(closed.text()),
                        above, qPrintable(ovra::bench::heapArenasText()),
                        qPrintable(ovra::bench::loadAverages()));
        }
    };
    day(once, false);
    day(again, true);
    std::printf("  the day at most %ld MB above home after a close (%s the aim of %ld MB); the "
                "largest again at most %+ld MB beside the most after the first round (load %s)\n",
                most, most <= kBackWithinMb ? "within" : "ABOVE", kBackWithinMb,
                mostAgain - mostOnce, qPrintable(ovra::bench::loadAverages()));
}

// The Sales report's fill alone (buildSalesReport over the whole span with every box ticked: the
// read and the rows kept, no layout or paint), as processor time of the thread that runs it,
// beside the tool's processor time for each of the report's baselines, taken in turn, best of the
// runs: on a busy machine processor time says what each costs where wall time scatters. Also
// what the fill's rows hold (the resident memory they add once the freed memory is handed back)
// and the page faults of the fill.
void timeSalesFill(const ovra::bench::BenchmarkCompany& company, const QString& path,
                   const ovra::OptionValues& options, const QString& from, const QString& to) {
    auto db = ovra::Database::open(path);
    ovra::ReportCriteria criteria;
    criteria.startDate = company.firstDay;
    criteria.endDate = company.lastDay;
    const std::vector<ToolBaseline> baselines = salesReport(from, to, true).baselines();
    double program = std::numeric_limits<double>::max();
    std::vector<double> tool(baselines.size(), std::numeric_limits<double>::max());
    long addedMb = 0;
    long faults = 0;
    qsizetype rows = 0;
    for (int run = 0; run < kOpenRuns; ++run) {
        ovra::releaseFreedMemory();
        const long beforeMb = residentMegabytes();
        const long faultsBefore = minorFaults();
        const double cpuBefore = threadCpuMilliseconds();
        ovra::ReportData data = ovra::buildSalesReport(*db, criteria, {}, options);
        program = std::min(program, threadCpuMilliseconds() - cpuBefore);
        faults = minorFaults() - faultsBefore;
        // What the engine's sort freed is handed back, so that what stays is the rows'.
        ovra::releaseFreedMemory();
        addedMb = residentMegabytes() - beforeMb;
        rows = data.rowCount();
        data = {};
        for (std::size_t i = 0; i < baselines.size(); ++i) {
            tool[i] = std::min(
                tool[i], ovra::bench::sqliteToolRunCpuMilliseconds(
                             path, baselines[i].setup + baselines[i].sql.join(QLatin1Char('\n'))));
        }
    }
    const double fastest = *std::min_element(tool.begin(), tool.end());
    std::printf(
        "  Sales fill alone, items by day (%lld rows): %.1f ms of processor time beside the "
        "tool's fastest baseline %.1f ms: %.2fx; the rows add %ld MB, %ld page faults "
        "(load %s)\n",
        static_cast<long long>(rows), program, fastest, program / fastest, addedMb, faults,
        qPrintable(ovra::bench::loadAverages()));
    for (std::size_t i = 0; i < baselines.size(); ++i) {
        std::printf("      baseline %s: %.1f ms of processor time (%.2fx)\n",
                    qPrintable(baselines[i].name), tool[i], program / tool[i]);
    }
}

// The fills whose lines' prices the guard looks at (Sales by day with every box ticked, Sales by
// Month and by Year by style, over the company's whole span), each in processor time of the thread
// that runs it, the better of two runs, printed on one line: what `--guard-fills` does, in this
// program and in its twin built without the guard. `salesOnce`: the Sales fill alone, once, for
// `salesView` (every box ticked: Sales by day).
void printGuardedFills(const QString& path, const QDate& firstDay, const QDate& lastDay,
                       bool salesOnce, const ovra::SalesReportView& salesView) {
    auto db = ovra::Database::open(path);
    ovra::OptionValues options;
    ovra::OptionValues asStored;
    ovra::OptionsStore(*db, options, asStored).loadAll();
    ovra::ReportCriteria criteria;
    criteria.startDate = firstDay;
    criteria.endDate = lastDay;
    const int runs = salesOnce ? 1 : 2;
    const auto cpu = [runs](const std::function<void()>& fill) {
        double best = std::numeric_limits<double>::max();
        for (int run = 0; run < runs; ++run) {
            const double before = threadCpuMilliseconds();
            fill();
            best = std::min(best, threadCpuMilliseconds() - before);
        }
        return best;
    };
    const double sales = cpu([&] { ovra::buildSalesReport(*db, criteria, salesView, options); });
    if (salesOnce) {
        std::printf("%.1f\n", sales);
        return;
    }
    const double month = cpu([&] { ovra::buildSalesByMonthReport(*db, criteria, {}, options); });
    const double year =
        cpu([&] { ovra::buildSalesByYearReport(*db, criteria, {}, options, lastDay); });
    std::printf("%.1f %.1f %.1f\n", sales, month, year);
}

// What the guard on the lines' prices costs the fills: this program's fills beside its twin's
// (ReportBenchUnguarded, built beside it: the same program linked with a guard that reads no price
// and meets none), each run as a process of its own, in turn, the least of kGuardRounds rounds on
// each side.
void timeGuardCost(const ovra::bench::BenchmarkCompany& company, const QString& path) {
    using Fills = std::array<double, 3>;
    const auto fills = [&](const QString& program) {
        QProcess process;
        process.start(QDir(QCoreApplication::applicationDirPath()).filePath(program),
                      {QStringLiteral("--guard-fills"), path,
                       company.firstDay.toString(Qt::ISODate),
                       company.lastDay.toString(Qt::ISODate)});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            throw std::runtime_error(qPrintable(program + QStringLiteral(" failed")));
        }
        const QStringList figures =
            QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        return Fills{figures.value(0).toDouble(), figures.value(1).toDouble(),
                     figures.value(2).toDouble()};
    };
    Fills guarded;
    Fills unguarded;
    guarded.fill(std::numeric_limits<double>::max());
    unguarded.fill(std::numeric_limits<double>::max());
    for (int round = 0; round < kGuardRounds; ++round) {
        const Fills withGuard =
            fills(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        const Fills withoutGuard = fills(QStringLiteral("ReportBenchUnguarded"));
        for (std::size_t i = 0; i < guarded.size(); ++i) {
            guarded[i] = std::min(guarded[i], withGuard[i]);
            unguarded[i] = std::min(unguarded[i], withoutGuard[i]);
        }
    }
    const std::array<const char*, 3> names = {"Sales by day", "Sales by Month, by style",
                                              "Sales by Year, by style"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::printf("  %s fill alone, the least of %d rounds each: %.1f ms of processor time with "
                    "the guard on the lines' prices, %.1f ms without it: the guard costs %+.1f%% "
                    "(load %s)\n",
                    names[i], kGuardRounds, guarded[i], unguarded[i],
                    100 * (guarded[i] / unguarded[i] - 1), qPrintable(ovra::bench::loadAverages()));
    }
}

// Qt painting the pages by itself: the same texts at the same places in the same fonts, each font
// made once and each text drawn at its baseline, measured only where it is aligned right or
// centred. What the toolkit takes to write these pages, without the report layer.
double paintWithQtAlone(const ovra::ReportLayout& layout, const ovra::ReportData& data,
                        const ovra::LaidOutPages& pages, const QString& path) {
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(layout.paper, layout.orientation, QMarginsF()));
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / 1440.0, writer.logicalDpiY() / 1440.0);
    struct Prepared {
        QFont font;
        QFontMetricsF metrics;
        qsizetype column;
    };
    std::vector<std::vector<Prepared>> sections;
    for (const ovra::ReportSection& section : layout.sections) {
        sections.emplace_back();
        for (const ovra::ReportObject& object : section.objects) {
            const QFont font = object.font.toQFont();
            sections.back().push_back(
                {font, QFontMetricsF(font), data.detailFields.indexOf(object.source)});
        }
    }
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0) {
            writer.newPage();
        }
        for (const ovra::PlacedBand& band : pages[page].bands) {
            const ovra::ReportSection& section = layout.sections[std::size_t(band.section)];
            for (std::size_t i = 0; i < section.objects.size(); ++i) {
                const ovra::ReportObject& object = section.objects[i];
                const Prepared& prepared = sections[std::size_t(band.section)][i];
                const QRectF box = object.rect.translated(band.position);
                if (!object.visible) {
                    continue;
                }
                if (object.kind == ovra::ObjectKind::Line) {
                    painter.setPen(QPen(object.colour, object.lineWidth));
                    painter.drawLine(box.topLeft(), box.bottomRight());
                    continue;
                }
                QString text = object.source;
                if (object.kind == ovra::ObjectKind::Field) {
                    text = band.row >= 0 && prepared.column >= 0
                               ? data.value(band.row, object.source)
                               : data.header.value(object.source);
                }
                if (object.kind == ovra::ObjectKind::Picture || text.isEmpty()) {
                    continue;
                }
                double x = box.left();
                if (object.alignment & Qt::AlignRight) {
                    x = box.right() - prepared.metrics.horizontalAdvance(text);
                } else if (object.alignment & Qt::AlignHCenter) {
                    x += (box.width() - prepared.metrics.horizontalAdvance(text)) / 2;
                }
                painter.setFont(prepared.font);
                painter.setPen(object.colour);
                painter.drawText(QPointF(x, box.top() + prepared.metrics.ascent()), text);
            }
        }
    }
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

// The five-year Sales report as a PDF file through Export PDF, beside Qt painting its pages alone.
void timeSalesPdf(ReportUser& user) {
    user.open(QStringLiteral("mnuSalesReport"));
    ovra::ReportWindow* report = user.report();
    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("sales.pdf"));
    const QString painted = folder.filePath(QStringLiteral("qt.pdf"));
    const long beforeMb = residentMegabytes();
    ovra::ReportOutcome outcome;
    const double exportMs =
        ovra::bench::milliseconds([&] { outcome = report->exportPdf(exported); });
    const long afterMb = residentMegabytes();
    const double qtMs = paintWithQtAlone(report->reportLayout(), report->lastData(),
                                         report->viewer()->laidOutPages(), painted);
    std::printf("Sales PDF, five years at item level, %d pages: Export PDF %.1f s (%.0f pages/s, "
                "%lld bytes, %ld MB before, %ld MB after) beside Qt painting the same pages alone "
                "%.1f s (%lld bytes): %.2fx (load %s)\n",
                outcome.pages, exportMs / 1000, outcome.pages / (exportMs / 1000),
                static_cast<long long>(QFileInfo(exported).size()), beforeMb, afterMb, qtMs / 1000,
                static_cast<long long>(QFileInfo(painted).size()), exportMs / qtMs,
                qPrintable(ovra::bench::loadAverages()));
    user.closeReport();
}

// The active, tracked items by item number with their stock and its value: at retail or wholesale
// the stock times the price; at cost, the stock's receipts newest first (on one date the higher
// number first), whole while the stock covers them, the oldest one reached in proportion rounded
// to the cent, stock below zero at the newest receipt's unit cost. The window opens at retail; the
// other bases are timed from their choice in its list.
WaitedReport inventoryReport(const ovra::OptionValues& options, int basis) {
    static const QString kItems =
        QStringLiteral(" FROM Item i JOIN Style st ON st.StyleNumber = i.StyleNumber"
                       " JOIN Color c ON c.ColorNumber = i.ColorNumber JOIN Size z ON z.SizeNumber "
                       "= i.SizeNumber");
    static const QString kListed = QStringLiteral(" WHERE i.TrackInventory <> 0 AND i.Status = 'A'"
                                                  " ORDER BY i.DisplayItemNumber;");
    static const QString kColumns = QStringLiteral(
        "SELECT i.DisplayItemNumber, st.Description, CASE WHEN i.ColorNumber > 1 THEN"
        " c.Description END, CASE WHEN i.SizeNumber > 1 THEN z.Description END, i.Inventory, ");
    QString sql;
    switch (basis) {
    case 0:
        sql = kColumns + QStringLiteral("i.Inventory * i.RetailPrice") + kItems + kListed;
        break;
    case 1:
        sql = kColumns + QStringLiteral("i.Inventory * i.WholesalePrice") + kItems + kListed;
        break;
    default:
        sql = QStringLiteral(
                  "WITH Receipt AS (SELECT t.ItemNumber, t.Quantity, t.Cost,"
                  " i.Inventory - coalesce(sum(t.Quantity) OVER Newer, 0) AS Remaining,"
                  " count(*) OVER Newer AS NewerCount FROM InventoryTran t JOIN Item i"
                  " ON i.ItemNumber = t.ItemNumber WHERE i.TrackInventory <> 0"
                  " AND i.Status = 'A' AND t.Quantity > 0 WINDOW Newer AS (PARTITION BY"
                  " t.ItemNumber ORDER BY t.TransactionDate DESC, t.TransactionNumber DESC"
                  " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING)),"
                  " StockCost AS (SELECT ItemNumber, sum(CASE WHEN Remaining >= Quantity THEN"
                  " Cost WHEN Remaining > 0 OR NewerCount = 0 THEN"
                  " CAST(round(Remaining * Cost / (100.0 * Quantity)) AS INTEGER) * 100"
                  " ELSE 0 END) AS Cost FROM Receipt GROUP BY ItemNumber) ") +
              kColumns + QStringLiteral("coalesce(sc.Cost, 0)") + kItems +
              QStringLiteral(" LEFT JOIN StockCost sc ON sc.ItemNumber = i.ItemNumber") + kListed;
        break;
    }
    const QString currency = options.currencySymbol;
    const QString command = QStringLiteral("mnuInventoryReport");
    ReportShowing show = opened(command);
    if (basis > 0) {
        show = [command, basis](ReportUser& user) {
            user.open(command);
            return user.act([basis](QWidget& shown) {
                auto* bases = shown.findChild<QComboBox*>(QStringLiteral("cmbRetailWholesale"));
                bases->setCurrentIndex(basis);
                emit bases->activated(basis);
            });
        };
    }
    return {QStringLiteral("Inventory, ") + ovra::inventoryValueEntries().value(basis),
            show,
            {},
            {QStringLiteral("TotalInventory"), QStringLiteral("TotalValue")},
            {sql},
            [currency](const std::vector<QStringList>& printed) {
                const QString quantityPicture = QStringLiteral("###,###,##0");
                QStringList rows;
                qint64 totalQuantity = 0;
                ovra::Currency totalValue;
                for (const QString& row : printed[0]) {
                    const QStringList fields = fieldsOf(row);
                    const qint64 onHand = fields[4].toLongLong();
                    const ovra::Currency value = money(fields[5]);
                    if (onHand > 0) {
                        totalQuantity += onHand;
                        totalValue += value;
                    }
                    rows << QStringList{fields[0].trimmed(),
                                        fields[1],
                                        fields[2],
                                        fields[3],
                                        ovra::FormatPicture(onHand, quantityPicture),
                                        ovra::FormatPicture(value, kAmountPicture)}
                                .join(QLatin1Char('|'));
                }
                rows << ovra::FormatPicture(totalQuantity, quantityPicture)
                     << ovra::FormatPicture(totalValue, kAmountPicture, currency);
                return rows;
            }};
}

// Profit and Loss over the company's whole span: the gross sales of the orders paid (or ordered)
// in it, split by payment, then each income and expense account's sum, by description, its own
// sum before its subaccounts', those by their first transaction. The window opens with its
// subaccounts; without them is timed from the click that unticks them.
WaitedReport profitLossReport(const ovra::bench::BenchmarkCompany& company,
                              const ovra::OptionValues& options, bool withSubaccounts) {
    const QString from = quoted(company.firstDay);
    const QString to = quoted(company.lastDay.addDays(1));
    const bool fromOrders = options.isGrossSalesFromOrderEntry;
    // `asStored`: the dates compared as stored (a unary plus), without the conversion the columns'
    // numeric affinity tries on the bound at every row; `onePass`: the transactions read in one
    // pass over their table, not sought through the index of their type.
    const auto statements = [&](bool asStored, bool onePass) {
        const QString plus = asStored ? QStringLiteral("+") : QString();
        QStringList sql;
        if (fromOrders) {
            sql << QStringLiteral("SELECT sum(OrderTotal), sum(CASE WHEN PaymentType = 2 THEN"
                                  " OrderTotal ELSE 0 END), sum(CASE WHEN PaymentType = 1 THEN"
                                  " OrderTotal ELSE 0 END) FROM OrderHeader WHERE %4%1 >= %2"
                                  " AND %4%1 < %3;")
                       .arg(options.isGrossSalesByPaidDate ? QStringLiteral("PaidDate")
                                                           : QStringLiteral("OrderDate"),
                            from, to, plus);
        }
        // Each type's sums per account (and subaccount), grouped before the names are joined to
        // them. Without subaccounts each account is one row, its subaccounts' transactions in its
        // sum.
        for (const int type : {1, 2}) {
            sql << QStringLiteral("WITH Sums AS (SELECT AccountNumber%1, sum(Amount) AS Amount,"
                                  " min(TransactionNumber) AS FirstNumber FROM [Transaction]%9"
                                  " WHERE AccountType = %2 AND %10TransactionDate >= %3 AND"
                                  " %10TransactionDate < %4%5 GROUP BY AccountNumber%1) SELECT"
                                  " g.AccountNumber, a.Description, %6 FROM Sums g JOIN Account a"
                                  " ON a.AccountNumber = g.AccountNumber AND a.AccountType = %2%7"
                                  " ORDER BY a.Description, g.AccountNumber%8, g.FirstNumber;")
                       .arg(withSubaccounts ? QStringLiteral(", SubaccountNumber") : QString())
                       .arg(type)
                       .arg(from, to,
                            fromOrders && type == 1 ? QStringLiteral(" AND AccountNumber <> 1")
                                                    : QString(),
                            withSubaccounts
                                ? QStringLiteral("g.SubaccountNumber, s.Description, g.Amount")
                                : QStringLiteral("0, NULL, g.Amount"),
                            withSubaccounts ? QStringLiteral(" LEFT JOIN Subaccount s ON"
                                                             " s.AccountNumber = g.AccountNumber"
                                                             " AND s.SubaccountNumber ="
                                                             " g.SubaccountNumber")
                                            : QString(),
                            withSubaccounts ? QStringLiteral(", g.SubaccountNumber > 0")
                                            : QString(),
                            onePass ? QStringLiteral(" NOT INDEXED") : QString(), plus);
        }
        return sql;
    };
    const QStringList sql = statements(false, false);
    const QString currency = options.currencySymbol;
    const QString command = QStringLiteral("mnuProfitLoss");
    WaitedReport report{
        withSubaccounts ? QStringLiteral("Profit and Loss, with subaccounts")
                        : QStringLiteral("Profit and Loss, without subaccounts"),
        withSubaccounts ? opened(command) : clickedAfter(command, "chkShowSubaccounts"),
        {},
        {},
        sql,
        [=](const std::vector<QStringList>& printed) {
            QStringList rows;
            const int shift = withSubaccounts ? 0 : 1;
            const auto add = [&](int level, const QString& text, int column,
                                 const QString& amount) {
                QStringList row(7);
                row[level - 1 + shift] = text;
                if (column > 0) {
                    row[column - 1 - shift] = amount;
                }
                rows << row.join(QLatin1Char('|'));
            };
            const auto amount = [&](int level, const QString& text, int column,
                                    ovra::Currency value) {
                add(level, text, column, ovra::FormatPicture(value, kAmountPicture));
            };
            const auto blank = [&] { rows << QString(6, QLatin1Char('|')); };
            // One type's accounts; returns their total.
            const auto section = [&](const QStringList& printedAccounts) {
                ovra::Currency sectionTotal;
                QString account;
                QString description;
                bool hasSubaccounts = false;
                ovra::Currency accountTotal;
                const auto finish = [&] {
                    if (hasSubaccounts) {
                        amount(3, description + QStringLiteral(" Total"), 6, accountTotal);
                    }
                };
                for (const QString& row : printedAccounts) {
                    const QStringList fields = fieldsOf(row);
                    const ovra::Currency sum = money(fields[4]);
                    sectionTotal += sum;
                    if (fields[0] != account) {
                        finish();
                        account = fields[0];
                        description = fields[1];
                        hasSubaccounts = false;
                        accountTotal = ovra::Currency();
                        if (fields[2] != QLatin1String("0")) {
                            add(3, description, 0, {});
                        }
                    }
                    accountTotal += sum;
                    if (fields[2] == QLatin1String("0")) {
                        amount(3, description, 6, sum);
                    } else {
                        amount(4, fields[3], 5, sum);
                        hasSubaccounts = true;
                    }
                }
                finish();
                return sectionTotal;
            };
            add(1, QStringLiteral("Ordinary Income/Expense"), 0, {});
            blank();
            add(2, QStringLiteral("Income"), 0, {});
            ovra::Currency income;
            if (fromOrders) {
                const QStringList sales = fieldsOf(printed[0].value(0));
                const ovra::Currency total = money(sales.value(0));
                if (withSubaccounts) {
                    add(3, QStringLiteral("Gross Sales"), 0, {});
                    if (money(sales.value(1)) > ovra::Currency()) {
                        amount(4, QStringLiteral("Cash or Check Sales"), 5, money(sales.value(1)));
                    }
                    if (money(sales.value(2)) > ovra::Currency()) {
                        amount(4, QStringLiteral("Charge Sales"), 5, money(sales.value(2)));
                    }
                    amount(3, QStringLiteral("Gross Sales Total"), 6, total);
                } else {
                    amount(3, QStringLiteral("Gross Sales"), 6, total);
                }
                income += total;
            }
            income += section(printed[printed.size() - 2]);
            amount(2, QStringLiteral("Total Income"), 7, income);
            blank();
            add(2, QStringLiteral("Expense"), 0, {});
            const ovra::Currency expense = section(printed.back());
            amount(2, QStringLiteral("Total Expense"), 7, expense);
            blank();
            add(1, QStringLiteral("Net Income"), 7,
                ovra::FormatPicture(income - expense, kAmountPicture, currency));
            return rows;
        }};
    report.otherBaselines = {
        {QStringLiteral("the dates as stored"), {}, statements(true, false), report.expectedRows},
        {QStringLiteral("the dates as stored, one pass"),
         {},
         statements(true, true),
         report.expectedRows}};
    return report;
}

// The Profit and Loss fill alone (buildProfitLoss on the program's connection, no window, layout
// or paint) over the company's whole span, in each arrangement, in turn with the tool's candidates
// for the same rows (the round's fastest the limit), best of kRuns, each round with its load.
void timeProfitLossFill(const ovra::bench::BenchmarkCompany& company, const QString& path,
                        const ovra::OptionValues& options) {
    ReportUser user(company);
    ovra::Database& db = user.company();
    for (const bool withSubaccounts : {true, false}) {
        const WaitedReport report = profitLossReport(company, options, withSubaccounts);
        QStringList rounds;
        const ovra::bench::InterleavedBest best = ovra::bench::interleavedBest(
            kRuns,
            [&] {
                QElapsedTimer timer;
                timer.start();
                ovra::buildProfitLoss(db, company.firstDay, company.lastDay, withSubaccounts,
                                      options);
                const double ms = timer.nsecsElapsed() / 1e6;
                rounds << QStringLiteral("%1 ms").arg(ms, 0, 'f', 1);
                return ms;
            },
            [&] {
                // Every candidate in turn; the round's fastest is the limit.
                double ms = std::numeric_limits<double>::max();
                for (const ToolBaseline& baseline : report.baselines()) {
                    ms = std::min(ms, ovra::bench::sqliteToolRunMilliseconds(
                                          path, baseline.sql.join(QLatin1Char('\n'))));
                }
                rounds.back() += QStringLiteral(" beside %1 ms (load %2)")
                                     .arg(ms, 0, 'f', 1)
                                     .arg(ovra::bench::loadAverages());
                return ms;
            });
        std::printf("  %s, the fill alone: %.1f ms beside sqlite3 %.1f ms: %.2fx (load %s)\n",
                    qPrintable(report.name), best.program, best.tool, best.ratio(),
                    qPrintable(ovra::bench::loadAverages()));
        for (qsizetype i = 0; i < rounds.size(); ++i) {
            std::printf("      round %lld: %s\n", static_cast<long long>(i + 1),
                        qPrintable(rounds[i]));
        }
    }
}

// A smaller report shown again after a first showing (so that what a first showing makes once is
// made), in a function of its own, for an instruction count of the user's whole wait: valgrind
// --tool=callgrind --toggle-collect='*showCounted*' ReportBench --once NAME, where the menu
// command (ReportUser::open, its dialog's answer included) or the act in the window
// (ReportUser::act) holds the job and the report's build its fill.
[[gnu::noinline]] double showCounted(ReportUser& user, const WaitedReport& report) {
    return report.show(user);
}

// The busy year's expenses as the transactions window lists them with Show Notes ticked: each
// transaction with its payee, account, subaccount and amount by date and number, its notes on a
// line below it when it has some. Timed from the click on Printable, the window showing its year
// (the company's last) of all expense accounts with Show Notes ticked.
WaitedReport accountListReport(const ovra::bench::BenchmarkCompany& company,
                               const ovra::OptionValues& options) {
    const QString currency = options.currencySymbol;
    return {QStringLiteral("Account list, %1 expenses with notes").arg(company.busyYear),
            [](ReportUser& user) {
                user.open(QStringLiteral("mnuAccountTransactions"));
                auto* notes = user.shown().findChild<QCheckBox*>(QStringLiteral("chkShowNotes"));
                if (!notes->isChecked()) {
                    notes->click();
                }
                return user.act([](QWidget& shown) { clickButton(shown, "cmdPrintableReport"); });
            },
            {},
            {QStringLiteral("TotalAmount")},
            {QStringLiteral("SELECT t.TransactionDate, p.Description, a.Description, s.Description,"
                            " t.Amount, t.Notes FROM [Transaction] t LEFT JOIN Payee p ON"
                            " p.PayeeNumber = t.PayeeNumber LEFT JOIN Account a ON"
                            " a.AccountNumber = t.AccountNumber LEFT JOIN Subaccount s ON"
                            " s.AccountNumber = t.AccountNumber AND s.SubaccountNumber ="
                            " t.SubaccountNumber WHERE t.AccountType = 2 AND t.TransactionDate"
                            " >= '%1-01-01' AND t.TransactionDate < '%2-01-01' ORDER BY"
                            " t.TransactionDate, t.TransactionNumber;")
                 .arg(company.busyYear)
                 .arg(company.busyYear + 1)},
            [currency](const std::vector<QStringList>& printed) {
                QStringList rows;
                ovra::Currency total;
                for (const QString& row : printed[0]) {
                    const QStringList fields = fieldsOf(row);
                    const QDate day = QDate::fromString(fields[0].left(10), Qt::ISODate);
                    QString dayOfMonth = QString::number(day.day());
                    const ovra::Currency amount = money(fields[4]);
                    total += amount;
                    rows << QStringList{ovra::GetMonthName(day.month(), QStringLiteral("S")) +
                                            QLatin1Char(' ') +
                                            ovra::PadText(dayOfMonth, 2, QStringLiteral("L")),
                                        fields[1],
                                        fields[2],
                                        fields[3],
                                        ovra::FormatPicture(amount, kAmountPicture),
                                        QString()}
                                .join(QLatin1Char('|'));
                    const QString notes = fields.mid(5).join(QLatin1Char('|'));
                    if (!notes.isEmpty()) {
                        rows << QStringLiteral("|||||") + notes;
                    }
                }
                rows << ovra::FormatPicture(total, kAmountPicture, currency);
                return rows;
            }};
}

// The orders of the company's span not yet paid (or not shipped), by date and number, each with
// its age on the company's last day, invoice, customer, amount and, for an invoiced unpaid order,
// its purchase order and invoice notes; for an order not shipped its shipping notes.
WaitedReport receivablesReport(const ovra::bench::BenchmarkCompany& company,
                               const ovra::OptionValues& options, ovra::ReceivablesKind kind) {
    const bool unpaid = kind == ovra::ReceivablesKind::Unpaid;
    const QString sql =
        QStringLiteral("SELECT h.OrderDate, h.OrderNumber, CASE WHEN h.InvoiceCustomer <> 0 THEN"
                       " v.InvoiceNumber END, c.CustomerNumber, c.CompanyName, c.FirstName,"
                       " c.LastName, h.OrderTotal, %1 FROM OrderHeader h LEFT JOIN Customer c ON"
                       " c.CustomerNumber = h.CustomerNumber LEFT JOIN Invoice v ON v.OrderNumber"
                       " = h.OrderNumber WHERE %2 AND h.OrderDate >= %3 AND h.OrderDate < %4"
                       " ORDER BY h.OrderDate, h.OrderNumber;")
            .arg(unpaid ? QStringLiteral("CASE WHEN h.InvoiceCustomer <> 0 THEN"
                                         " v.CustomerPONumber END, CASE WHEN h.InvoiceCustomer"
                                         " <> 0 THEN v.Notes END")
                        : QStringLiteral("NULL, h.ShippingNotes"),
                 unpaid ? QStringLiteral("h.PaidDate = '%1'")
                              .arg(ovra::storedDateTime(ovra::noDateMarker()))
                        : QStringLiteral("h.ShippedStatus = 2"),
                 quoted(company.firstDay), quoted(company.lastDay.addDays(1)));
    const QDate today = company.lastDay;
    const QString currency = options.currencySymbol;
    return {
        unpaid ? QStringLiteral("Accounts Receivable") : QStringLiteral("Orders Not Shipped"),
        opened(unpaid ? QStringLiteral("mnuUnpaidOrders") : QStringLiteral("mnuOrdersNotShipped")),
        {},
        {QStringLiteral("TotalLine"), QStringLiteral("Total")},
        {sql},
        [=](const std::vector<QStringList>& printed) {
            QStringList rows;
            ovra::Currency total;
            for (const QString& row : printed[0]) {
                const QStringList fields = fieldsOf(row);
                const QDate day = QDate::fromString(fields[0].left(10), Qt::ISODate);
                const ovra::Currency amount = money(fields[7]);
                total += amount;
                rows << QStringList{ovra::FormatShortDate(day),
                                    ovra::FormatCount(day.daysTo(today)),
                                    fields[1],
                                    fields[2],
                                    fields[3].isEmpty() ? QString()
                                                        : ovra::receivablesCustomerName(
                                                              fields[4], fields[5], fields[6]),
                                    ovra::FormatAmount(amount),
                                    fields[8].isEmpty()
                                        ? QString()
                                        : QStringLiteral("PO Number:  ") + fields[8],
                                    fields.mid(9).join(QLatin1Char('|'))}
                            .join(QLatin1Char('|'));
            }
            const qsizetype count = printed[0].size();
            rows << (count == 1 ? QStringLiteral("Total for 1 ") +
                                      (unpaid ? QStringLiteral("Unpaid Order")
                                              : QStringLiteral("Order Not Shipped"))
                                : QStringLiteral("Total for %1 ").arg(count) +
                                      (unpaid ? QStringLiteral("Unpaid Orders")
                                              : QStringLiteral("Orders Not Shipped")))
                 << ovra::FormatPicture(total, kAmountPicture, currency);
            return rows;
        }};
}

} // namespace

int main(int argc, char** argv) {
    ovra::Application app(argc, argv);
    ovra::bench::watchWindowThread();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int scale = ovra::bench::benchmarkScale(app.arguments());
    const bool showStatements = app.arguments().contains(QStringLiteral("--statements"));
    const QStringList arguments = app.arguments();
    const qsizetype busyLoopsAt = arguments.indexOf(QStringLiteral("--busy-loops"));
    const int busyLoops = busyLoopsAt > 0 ? arguments.value(busyLoopsAt + 1).toInt() : 4;
    const qsizetype roundsAt = arguments.indexOf(QStringLiteral("--rounds"));
    const int openRounds =
        roundsAt > 0 ? std::max(1, arguments.value(roundsAt + 1).toInt()) : kOpenRuns;
    const qsizetype onlyAt = arguments.indexOf(QStringLiteral("--only"));
    const QStringList only =
        onlyAt > 0 ? arguments.value(onlyAt + 1).split(QLatin1Char('|')) : QStringList{QString()};
    const auto chosen = [&only](const QString& name) {
        return std::any_of(only.begin(), only.end(),
                           [&name](const QString& start) { return name.startsWith(start); });
    };
    // Long runs only when asked for by name.
    const auto named = [&only](const QString& name) {
        return std::any_of(only.begin(), only.end(), [&name](const QString& start) {
            return !start.isEmpty() && name.startsWith(start);
        });
    };
    if (const qsizetype guardAt = arguments.indexOf(QStringLiteral("--guard-fills")); guardAt > 0) {
        printGuardedFills(arguments.value(guardAt + 1),
                          QDate::fromString(arguments.value(guardAt + 2), Qt::ISODate),
                          QDate::fromString(arguments.value(guardAt + 3), Qt::ISODate),
                          arguments.contains(QStringLiteral("--sales-once")),
                          {.showDates = !arguments.contains(QStringLiteral("--without-dates"))});
        return 0;
    }
    const ovra::bench::BenchmarkDataFolder folder;
    const QString path = folder.companyDatabasePath();
    const ovra::bench::BenchmarkCompany company = ovra::bench::keptBenchmarkCompany(
        path, ovra::bench::reportBenchmarkOptions().scaledBy(scale));
    auto db = ovra::Database::open(path);
    std::printf("The benchmark company x%d: %lld customers, %lld orders, %lld order lines, %lld "
                "items, %lld MB (load %s)\n",
                scale, company.customerCount, company.orderCount, company.orderLineCount,
                company.itemCount, QFileInfo(path).size() / (1024 * 1024),
                qPrintable(ovra::bench::loadAverages()));
    ovra::OptionValues options;
    ovra::OptionValues asStored;
    ovra::OptionsStore(*db, options, asStored).loadAll();
    // What making the company took is handed back, so that the program's own memory shows.
    db.reset();
    ovra::releaseFreedMemory();

    std::printf("The smaller reports from the user's last choice (the OK of the dates, %s to %s; "
                "Inventory's basis; Subaccounts unticked; Printable) to the first page painted, "
                "best of %d, beside the tool's SQL for the same rows, best of %d; the memory of "
                "the program started for the report, at its home screen, with the report shown, "
                "and once it is closed:\n",
                qPrintable(company.firstDay.toString(Qt::ISODate)),
                qPrintable(company.lastDay.toString(Qt::ISODate)), kRuns, kRuns);
    std::vector<WaitedReport> smaller;
    for (const int basis : {0, 1, 2}) {
        smaller.push_back(inventoryReport(options, basis));
    }
    for (const bool withSubaccounts : {true, false}) {
        smaller.push_back(profitLossReport(company, options, withSubaccounts));
    }
    smaller.push_back(accountListReport(company, options));
    for (const auto kind : {ovra::ReceivablesKind::Unpaid, ovra::ReceivablesKind::NotShipped}) {
        smaller.push_back(receivablesReport(company, options, kind));
    }
    if (const qsizetype onceAt = arguments.indexOf(QStringLiteral("--once")); onceAt > 0) {
        for (const WaitedReport& report : smaller) {
            if (report.name.startsWith(arguments.value(onceAt + 1))) {
                ReportUser user(company);
                report.show(user);
                user.closeReport();
                std::printf("%s: %.1f ms\n", qPrintable(report.name), showCounted(user, report));
                user.closeReport();
            }
        }
        return 0;
    }
    for (const WaitedReport& report : smaller) {
        if (!chosen(report.name)) {
            continue;
        }
        // Profit and Loss with each round's times and load.
        timeWaitedReport(company, path, report, kRuns, showStatements,
                         report.name.startsWith(QStringLiteral("Profit and Loss")));
    }
    // Each smaller report in processor time ("CPU NAME" those whose name begins with NAME).
    for (const WaitedReport& report : smaller) {
        if (named(QStringLiteral("CPU ") + report.name)) {
            timeProcessorTime(company, path, report, roundsAt > 0 ? openRounds : kCpuRounds);
        }
    }
    if (chosen(QStringLiteral("Profit and Loss fill"))) {
        timeProfitLossFill(company, path, options);
    }

    const QString from = quoted(company.firstDay);
    const QString to = quoted(company.lastDay.addDays(1));
    std::printf("The large reports from the OK of their criteria (%s to %s; Dates unticked) to the "
                "first page painted, best of %d, beside the tool's SQL for the same rows, best of "
                "%d; the memory as above:\n",
                qPrintable(company.firstDay.toString(Qt::ISODate)),
                qPrintable(company.lastDay.toString(Qt::ISODate)), openRounds, openRounds);
    const int firstYear = company.lastDay.year() - 4;
    const std::vector<WaitedReport> large{
        salesReport(from, to, true),
        salesReport(from, to, false),
        salesReportAfterAChange(from, to),
        salesItemTotalsAfresh(from, to),
        salesDaysAfresh(from, to),
        customersReport(from, to, options.currencySymbol),
        comparisonReport(QStringLiteral("Sales by Month, by style"),
                         QStringLiteral("mnuSalesByMonth"),
                         QStringLiteral("substr(%1, 6, 2)").arg(kLineDate), 1, 12,
                         QStringLiteral("##,###,##0"), from, to),
        comparisonReport(QStringLiteral("Sales by Year, by style"),
                         QStringLiteral("mnuSalesByYear"),
                         QStringLiteral("substr(%1, 1, 4)").arg(kLineDate), firstYear, 5,
                         QStringLiteral("##,###,##0.00"), from, to)};
    for (const WaitedReport& report : large) {
        if (!chosen(report.name)) {
            continue;
        }
        timeWaitedReport(company, path, report, openRounds, showStatements, true);
    }
    if (chosen(QStringLiteral("Sales fill"))) {
        timeSalesFill(company, path, options, from, to);
    }
    if (chosen(QStringLiteral("Guard"))) {
        timeGuardCost(company, path);
    }
    // The reports that hold the most at this company: Sales in its own compact rows, Inventory in
    // memory mapped for it, the rest as texts in the heap ("Close NAME" closes only those whose
    // name begins with NAME).
    for (const WaitedReport& report :
         {salesReport(from, to, true), customersReport(from, to, options.currencySymbol),
          inventoryReport(options, 0), accountListReport(company, options),
          receivablesReport(company, options, ovra::ReceivablesKind::Unpaid)}) {
        if (chosen(QStringLiteral("Close")) || chosen(QStringLiteral("Close ") + report.name)) {
            ReportUser user(company);
            timeReportLives(user, report.name, report.show, kOpenRuns, busyLoops);
        }
    }
    // Every report's life ("Life NAME" those whose name begins with NAME).
    for (const std::vector<WaitedReport>* reports : {&std::as_const(smaller), &large}) {
        for (const WaitedReport& report : *reports) {
            if (named(QStringLiteral("Life")) || named(QStringLiteral("Life ") + report.name)) {
                ReportUser user(company);
                timeReportLives(user, report.name, report.show, kOpenRuns, busyLoops);
            }
        }
    }
    if (named(QStringLiteral("Day"))) {
        std::vector<WaitedReport> once = smaller;
        once.insert(once.end(), large.begin(), large.end());
        timeDay(company, once,
                {salesReport(from, to, true), customersReport(from, to, options.currencySymbol),
                 accountListReport(company, options)});
    }
    if (chosen(QStringLiteral("Sales PDF"))) {
        ReportUser user(company);
        timeSalesPdf(user);
    }
    std::printf("(load %s)\n", qPrintable(ovra::bench::loadAverages()));
    return 0;
}
