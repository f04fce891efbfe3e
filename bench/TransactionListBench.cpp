// Times the transactions window on the benchmark company with one busy year of 100,000 expense
// transactions: opening on the expense year, the income year with its days of sales, a search by
// amount range and payee, and Show Notes; each beside the same SELECT statements run by the
// sqlite3 tool on the same file.
//
// Usage: TransactionListBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "books/TransactionList.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "shell/ui/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 5;

// Nothing is asked on the way; a question would be answered No.
class QuietMessages final : public ovra::Messages {
public:
    void warning(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    void information(const QString&, const QString&) override {}
};

QString toolScript(const ovra::TransactionListRequest& request) {
    const ovra::TransactionListQueries queries = ovra::TransactionListQueriesOf(request);
    QString script;
    if (queries.grossSalesDays) {
        script += ovra::bench::sqlWithValues(queries.grossSalesDays->sql,
                                             queries.grossSalesDays->params) +
                  QLatin1Char('\n');
    }
    return script +
           ovra::bench::sqlWithValues(queries.transactions.sql, queries.transactions.params);
}

struct Result {
    const char* what;
    double windowMs;
    double toolMs;
    int lines;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    const auto lines = [&] {
        return shown()
            ->findChild<QListView*>(QStringLiteral("lstTransactions"))
            ->model()
            ->rowCount();
    };
    const auto open = [&] { window.runCommand(QStringLiteral("mnuAccountTransactions")); };
    const auto click = [&](const char* name) {
        static_cast<QAbstractButton*>(control(name))->click();
    };

    ovra::TransactionListRequest request;
    request.accountType = 2;
    request.period = {company.busyYear, 0};
    request.isGrossSalesFromOrderEntry = state.options.isGrossSalesFromOrderEntry;
    request.isGrossSalesByPaidDate = state.options.isGrossSalesByPaidDate;
    const QString path = folder.companyDatabasePath();
    std::vector<Result> results;

    const double openMs = ovra::bench::bestPaintedMilliseconds(
        kRuns, [] {}, open);
    results.push_back({"expense year opened", openMs,
                       ovra::bench::sqliteToolMilliseconds(path, toolScript(request)), lines()});

    ovra::TransactionListRequest income = request;
    income.accountType = 1;
    const double incomeMs = ovra::bench::bestPaintedMilliseconds(
        kRuns, [&] { open(); }, [&] { click("optAccountType_1"); });
    results.push_back({"income year with days of sales", incomeMs,
                       ovra::bench::sqliteToolMilliseconds(path, toolScript(income)), lines()});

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
    ovra::TransactionListRequest search = request;
    search.search = ovra::TransactionSearchCriteria{};
    search.search->amountMode = 2;
    search.search->amountFrom = ovra::Currency::fromCents(10'000);
    search.search->amountTo = ovra::Currency::fromCents(50'000);
    search.search->payeeNumber = payee;
    const double searchMs =
        ovra::bench::bestPaintedMilliseconds(kRuns, open, [&] { click("cmdSearch"); });
    results.push_back({"search by amount range and payee", searchMs,
                       ovra::bench::sqliteToolMilliseconds(path, toolScript(search)), lines()});

    ovra::TransactionListRequest notes = request;
    notes.showNotes = true;
    const double notesMs =
        ovra::bench::bestPaintedMilliseconds(kRuns, open, [&] { click("chkShowNotes"); });
    results.push_back({"Show Notes on the expense year", notesMs,
                       ovra::bench::sqliteToolMilliseconds(path, toolScript(notes)), lines()});

    std::printf("busy year %d: %d expense transactions added, best of %d runs\n", company.busyYear,
                options.busyYearExpenses, kRuns);
    std::printf("%-34s %8s %10s %8s %7s\n", "case", "lines", "window ms", "tool ms", "ratio");
    for (const Result& result : results) {
        std::printf("%-34s %8d %10.1f %8.1f %6.2fx\n", result.what, result.lines, result.windowMs,
                    result.toolMs, result.windowMs / result.toolMs);
    }
    window.close();
    return 0;
}
