// Times the transactions window on the benchmark company with one busy year of 100,000 expense
// transactions: opening on the expense year, Next from the year before to the busy year, one
// account chosen, the income year with its days of sales, a search by amount range and payee, and
// Show Notes; each from the user's click to the list painted, beside the SQL a skilled engineer
// would write for the same rows, run by the sqlite3 tool on the same file and checked to list the
// same transactions. Then each job again under a clock that ticks every millisecond: the gap
// between two turns of the window's event loop that holds the most of the window thread's own
// time (on a processor, or blocked outside the loop's own wait), and the longest gap.
//
// Usage: TransactionListBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "WindowThreadTimes.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/ui/Application.h"
#include "shell/ui/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 5;
constexpr int kGapRuns = 3;

// Nothing is asked on the way; a question would be answered No.
class QuietMessages final : public ovra::Messages {
public:
    void warning(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    void information(const QString&, const QString&) override {}
};

// A year's transactions of one type as SQL: each with its payee, account and subaccount names,
// amount and notes, by date and number; `also` narrows them further.
QString transactionsSql(int accountType, int year, const QString& also = {}) {
    return QStringLiteral("SELECT t.TransactionNumber, t.TransactionDate, Payee.Description,\n"
                          " Account.Description, Subaccount.Description, t.Amount, t.Notes\n"
                          " FROM [Transaction] t LEFT JOIN Payee USING (PayeeNumber)\n"
                          " LEFT JOIN Account USING (AccountNumber)\n"
                          " LEFT JOIN Subaccount USING (AccountNumber, SubaccountNumber)\n"
                          " WHERE t.AccountType = %1 AND t.TransactionDate >= '%2-01-01'\n"
                          " AND t.TransactionDate < '%3-01-01'%4\n"
                          " ORDER BY t.TransactionDate, t.TransactionNumber;")
        .arg(accountType)
        .arg(year)
        .arg(year + 1)
        .arg(also);
}

// A year's sales summed by day from the orders, by order or by paid date.
QString salesDaysSql(int year, bool byPaidDate) {
    return QStringLiteral("SELECT substr(%1, 1, 10) AS Day, count(*), sum(OrderTotal)\n"
                          " FROM OrderHeader WHERE %1 >= '%2-01-01' AND %1 < '%3-01-01'\n"
                          " GROUP BY Day ORDER BY Day;")
        .arg(byPaidDate ? QStringLiteral("PaidDate") : QStringLiteral("OrderDate"))
        .arg(year)
        .arg(year + 1);
}

// What the window lists: its transactions in their order, its days of sales and its notes lines.
struct Listed {
    QStringList transactions;
    int days = 0;
    int notes = 0;
};

// The window's list: a transaction's notes line follows it with the same number; a day of sales
// carries -1.
Listed listedByWindow(const QAbstractItemModel& model) {
    Listed listed;
    qint64 last = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const qint64 number = model.index(row, 0).data(Qt::UserRole).toLongLong();
        if (number == -1) {
            ++listed.days;
        } else if (number == last) {
            ++listed.notes;
        } else {
            listed.transactions << QString::number(number);
        }
        last = number;
    }
    return listed;
}

// The tool's rows: each transaction's notes last, listed below it when notes are shown.
Listed listedByTool(const QStringList& transactions, const QStringList& days, bool notesShown) {
    Listed listed;
    for (const QString& row : transactions) {
        listed.transactions << row.section(QLatin1Char('|'), 0, 0);
        listed.notes += notesShown && !row.section(QLatin1Char('|'), -1).isEmpty() ? 1 : 0;
    }
    listed.days = int(days.size());
    return listed;
}

// A gap between two turns of the window's event loop: its length, and the window thread's own
// time in it (on a processor, or blocked, outside the loop's own wait; its wait for a processor
// is the machine's).
struct Gap {
    double ms = 0;
    double onCpuMs = 0;
    double blockedMs = 0;
    double ownMs() const { return onCpuMs + blockedMs; }

    static Gap between(const ovra::bench::WindowThreadTimes& from,
                       const ovra::bench::WindowThreadTimes& to) {
        const auto ms = [](qint64 ns) { return ns / 1e6; };
        const double wall = ms(to.all.wallNs - from.all.wallNs);
        const double loopWait = ms(to.inLoopWaits.wallNs - from.inLoopWaits.wallNs);
        const double onCpu = ms(to.all.onCpuNs - from.all.onCpuNs) -
                             ms(to.inLoopWaits.onCpuNs - from.inLoopWaits.onCpuNs);
        const double waiting = ms(to.all.waitingNs - from.all.waitingNs) -
                               ms(to.inLoopWaits.waitingNs - from.inLoopWaits.waitingNs);
        // The clocks are read a microsecond apart: a gap with nothing blocked may come out a hair
        // below none.
        return {wall, onCpu, std::max(0.0, wall - loopWait - onCpu - waiting)};
    }
};

// The gaps of a job, from the click to the list painted, as a clock on screen that ticks every
// millisecond sees them: the one with the most of the window thread's own time, and the longest.
struct JobGaps {
    Gap mostOwn;
    Gap longest;

    void add(const Gap& gap) {
        if (gap.ownMs() > mostOwn.ownMs()) {
            mostOwn = gap;
        }
        if (gap.ms > longest.ms) {
            longest = gap;
        }
    }
};

JobGaps gapsOf(const std::function<void()>& prepare, const std::function<void()>& act) {
    prepare();
    QCoreApplication::processEvents();
    JobGaps gaps;
    ovra::bench::WindowThreadTimes last = ovra::bench::WindowThreadTimes::now();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        gaps.add(Gap::between(last, ovra::bench::WindowThreadTimes::now()));
        last = ovra::bench::WindowThreadTimes::now();
    });
    tick.start();
    act();
    QCoreApplication::processEvents();
    gaps.add(Gap::between(last, ovra::bench::WindowThreadTimes::now()));
    return gaps;
}

struct Result {
    const char* what;
    double windowMs;
    double toolMs;
    int lines;
    JobGaps gaps; // the worst of kGapRuns runs
};

} // namespace

int main(int argc, char** argv) {
    ovra::Application app(argc, argv);
    ovra::bench::watchWindowThread();
    const ovra::bench::BenchmarkDataFolder folder;
    ovra::bench::BenchmarkCompanyOptions options;
    options.busyYearExpenses = 100'000;
    ovra::bench::BenchmarkCompany company;
    {
        auto db = ovra::Database::open(folder.companyDatabasePath());
        company = ovra::bench::fillBenchmarkCompany(*db, options);
    }

    ovra::FixedClock clock(QDateTime(QDate(company.busyYear, 12, 31), QTime(10, 0)));
    QuietMessages messages;
    ovra::bench::BenchProgram program(messages, clock);
    ovra::AppState& state = program.state;
    ovra::MainWindow& window = program.window;

    const auto shown = [&] { return window.openChild(ovra::WindowId::Transactions); };
    const auto control = [&](const char* name) {
        return shown()->findChild<QWidget*>(QLatin1String(name));
    };
    const auto list = [&]() -> const QAbstractItemModel& {
        return *shown()->findChild<QListView*>(QStringLiteral("lstTransactions"))->model();
    };
    const auto open = [&] { window.runCommand(QStringLiteral("mnuAccountTransactions")); };
    const auto click = [&](const char* name) {
        static_cast<QAbstractButton*>(control(name))->click();
    };
    const QString path = folder.companyDatabasePath();
    const int year = company.busyYear;
    std::vector<Result> results;
    // Times the window's action and the tool's statements, and checks both list the same.
    const auto measure = [&](const char* what, const std::function<void()>& prepare,
                             const std::function<void()>& act, const QString& transactions,
                             const QString& days = {}, bool notesShown = false) {
        const ovra::bench::InterleavedBest best = ovra::bench::interleavedBest(
            kRuns, [&] { return ovra::bench::paintedMilliseconds(prepare, act); },
            [&] { return ovra::bench::sqliteToolRunMilliseconds(path, days + transactions); });
        const Listed byWindow = listedByWindow(list());
        const Listed byTool = listedByTool(
            ovra::bench::sqliteToolRows(path, transactions),
            days.isEmpty() ? QStringList() : ovra::bench::sqliteToolRows(path, days), notesShown);
        ovra::bench::sameRows(what, byWindow.transactions, byTool.transactions);
        if (byWindow.days != byTool.days || byWindow.notes != byTool.notes) {
            std::printf("%s: DAYS OR NOTES DIFFER: the window lists %d days of sales and %d notes, "
                        "the tool %d and %d\n",
                        what, byWindow.days, byWindow.notes, byTool.days, byTool.notes);
        }
        Result result{what, best.program, best.tool, list().rowCount(), {}};
        for (int run = 0; run < kGapRuns; ++run) {
            const JobGaps gaps = gapsOf(prepare, act);
            result.gaps.add(gaps.mostOwn);
            result.gaps.add(gaps.longest);
        }
        results.push_back(result);
    };

    measure(
        "expense year opened", [] {}, open, transactionsSql(2, year));

    measure(
        "Next to the busy year",
        [&] {
            open();
            click("cmdPrevious");
        },
        [&] { click("cmdNext"); }, transactionsSql(2, year));

    // The first account of the box, as a user picks it from the list.
    const auto accounts = [&] { return static_cast<QComboBox*>(control("cmbAccounts")); };
    open();
    const qint64 firstAccount = accounts()->itemData(1).toLongLong();
    measure(
        "the first account chosen", open, [&] { accounts()->setCurrentIndex(1); },
        transactionsSql(2, year, QStringLiteral(" AND t.AccountNumber = %1").arg(firstAccount)));

    const bool fromOrders = state.options.isGrossSalesFromOrderEntry;
    measure(
        "income year with days of sales", [&] { open(); }, [&] { click("optAccountType_1"); },
        transactionsSql(1, year,
                        fromOrders ? QStringLiteral(" AND t.AccountNumber <> 1") : QString()),
        fromOrders ? salesDaysSql(year, state.options.isGrossSalesByPaidDate) : QString());

    const qint64 payee = company.firstBusyYearPayee;
    state.runDialog = [payee](QDialog& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("optMode_2"))->click();
        dialog.findChild<QLineEdit*>(QStringLiteral("txtAmount_0"))->setText(QStringLiteral("100"));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtAmount_1"))->setText(QStringLiteral("500"));
        auto* payees = dialog.findChild<QComboBox*>(QStringLiteral("cmbPayees"));
        payees->setCurrentIndex(payees->findData(payee));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return dialog.result();
    };
    // Amounts are stored in ten-thousandths: 100.00 to 500.00.
    measure(
        "search by amount range and payee", open, [&] { click("cmdSearch"); },
        transactionsSql(2, year,
                        QStringLiteral(" AND t.Amount BETWEEN 1000000 AND 5000000"
                                       " AND t.PayeeNumber = %1")
                            .arg(payee)));

    measure(
        "Show Notes on the expense year", open, [&] { click("chkShowNotes"); },
        transactionsSql(2, year), {}, true);

    std::printf("busy year %d: %d expense transactions added, best of %d runs (load %s)\n", year,
                options.busyYearExpenses, kRuns, qPrintable(ovra::bench::loadAverages()));
    std::printf("%-34s %8s %10s %8s %7s\n", "case", "lines", "window ms", "tool ms", "ratio");
    for (const Result& result : results) {
        std::printf("%-34s %8d %10.1f %8.1f %6.2fx\n", result.what, result.lines, result.windowMs,
                    result.toolMs, result.windowMs / result.toolMs);
    }
    std::printf("\nthe gaps of the window's event loop from the click to the list painted, the "
                "worst of %d runs (ms; own: on a processor or blocked, outside the loop's wait)\n",
                kGapRuns);
    std::printf("%-34s %22s %22s\n", "case", "most own: own in gap", "longest: own in gap");
    for (const Result& result : results) {
        std::printf("%-34s %10.1f in %9.1f %10.1f in %9.1f\n", result.what,
                    result.gaps.mostOwn.ownMs(), result.gaps.mostOwn.ms,
                    result.gaps.longest.ownMs(), result.gaps.longest.ms);
    }
    window.close();
    return 0;
}
