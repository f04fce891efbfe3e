// Times the order dialog's writes and its opening on the benchmark company (250,000 orders,
// 1,000,000 lines):
// - 200 new orders of ten lines of tracked items entered through the order store as the dialog
//   enters them (the header with its lock, ten lines each with its stock change, Close), beside
//   the sqlite3 tool running the very statements the store ran, with their values written in and
//   the program's connection settings (foreign keys on, DELETE journal, FULL sync);
// - 50 openings of a ten-line order with a ship-to and an invoice in the order dialog, shown
//   offscreen, and the queries of one opening run by the program's database layer beside the
//   sqlite3 tool.
// Each side works on a fresh copy of the same company; the best of three rounds counts.
//
// Usage: OrderBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "StatementRecorder.h"
#include "core/AppState.h"
#include "core/NextKeys.h"
#include "core/OptionsStore.h"
#include "orders/CardVault.h"
#include "orders/OrderStore.h"
#include "orders/ui/OrderDialog.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace ovra;

constexpr int kRounds = 3;
constexpr int kNewOrders = 200;
constexpr int kLinesEach = 10;
constexpr int kOpenings = 50;
const QString kConnectionSettings = QStringLiteral(
    "PRAGMA foreign_keys = ON;\nPRAGMA journal_mode = DELETE;\nPRAGMA synchronous = FULL;\n");

double milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// A fresh copy of the filled company for one side of one round.
QString freshCopy(const QString& company, const QString& name) {
    const QString copy = company + QLatin1Char('.') + name;
    QFile::remove(copy);
    QFile::copy(company, copy);
    return copy;
}

// Enters the new orders as the order dialog does; the statements when asked for.
double enterOrders(const QString& path, const QString& dataPath,
                   const bench::BenchmarkCompany& company, QString* statements) {
    auto db = Database::open(path);
    CardVault vault = CardVault::forDataFolder(dataPath);
    OrderStore store(*db, vault);
    std::optional<bench::StatementRecorder> recorder;
    if (statements) {
        recorder.emplace(*db);
    }
    const QDate day = company.lastDay;
    const QDateTime now(day, QTime(10, 0));
    NewOrderDefaults defaults;
    defaults.orderDate = day;
    defaults.shippedStatus = 2;
    const HeaderCopies copies{day, day, 1, 1, 1, 1};
    const double elapsed = milliseconds([&] {
        for (int order = 0; order < kNewOrders; ++order) {
            qint64 proposal = 0;
            {
                Transaction transaction(*db, Transaction::Kind::Immediate);
                proposal = NextOrderNumber(*db);
            }
            const OrderStore::OpenedOrder opened =
                store.openNewOrder(proposal, company.firstCustomerNumber, defaults, 1, now);
            for (int line = 0; line < kLinesEach; ++line) {
                // Tracked items are those at an even distance from the first.
                const qint64 item =
                    company.firstItemNumber + 2 * ((order * kLinesEach + line) % 25'000);
                store.saveLine(
                    opened.orderNumber,
                    {std::nullopt, item, 1 + line % 3, Currency::fromCents(1250), copies}, {}, {});
            }
            ClosedOrder closed;
            closed.orderNumber = opened.orderNumber;
            closed.newNumber = opened.orderNumber;
            closed.header = copies;
            closed.shippedStatus = 2;
            closed.total = Currency::fromCents(25000);
            store.close(closed, opened.lock);
        }
    });
    if (statements) {
        *statements = recorder->script();
    }
    return elapsed;
}

struct Opening {
    double bestMs = 1e300;
    double averageMs = 0;
    QString statements;
};

// Opens the order dialog on each full order in turn, as order entry's Change does.
Opening openOrders(const QString& path, const QString& dataPath,
                   const bench::BenchmarkCompany& company) {
    SystemClock clock;
    MessageBoxes messages;
    AppState state(messages, clock);
    state.paths.dataPath = dataPath;
    state.companyDatabase = Database::open(path);
    state.user.rights.set(Right::AllowOrderEntry, true);
    OptionsStore(state).loadAll();
    Opening opening;
    double total = 0;
    for (int i = 0; i < kOpenings; ++i) {
        state.keys.orderDialogMode = QStringLiteral("U");
        state.keys.editMode = QStringLiteral("C");
        state.keys.orderNumber = company.firstOrderNumber + i % company.fullOrderCount;
        std::optional<bench::StatementRecorder> recorder;
        if (i == 0) {
            recorder.emplace(state.company());
        }
        const double elapsed = milliseconds([&] {
            OrderDialog dialog(state, nullptr);
            dialog.load();
            dialog.show();
            QApplication::processEvents();
        });
        if (recorder) {
            opening.statements = recorder->script();
        }
        total += elapsed;
        opening.bestMs = std::min(opening.bestMs, elapsed);
    }
    opening.averageMs = total / kOpenings;
    return opening;
}

// The opening's queries run by the program's database layer, as written out for the tool.
double runThroughLayer(const QString& path, const QString& script) {
    auto db = Database::open(path);
    const QStringList statements = script.split(QStringLiteral(";\n"), Qt::SkipEmptyParts);
    return milliseconds([&] {
        for (const QString& statement : statements) {
            db->query(statement);
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bench::BenchmarkDataFolder folder;
    bench::BenchmarkCompanyOptions options;
    options.fullOrders = kOpenings;
    const QString company = folder.companyDatabasePath();
    bench::BenchmarkCompany generated;
    {
        auto db = Database::open(company);
        generated = bench::fillBenchmarkCompany(*db, options);
    }

    double programMs = 1e300;
    double toolMs = 1e300;
    QString statements;
    for (int round = 0; round < kRounds; ++round) {
        programMs = std::min(programMs, enterOrders(freshCopy(company, QStringLiteral("program")),
                                                    folder.dataPath(), generated, &statements));
        toolMs = std::min(toolMs,
                          bench::sqliteToolMilliseconds(freshCopy(company, QStringLiteral("tool")),
                                                        kConnectionSettings + statements, 1));
    }
    const int statementCount = int(statements.count(QStringLiteral(";\n")));

    Opening best;
    for (int round = 0; round < kRounds; ++round) {
        const Opening opening = openOrders(company, folder.dataPath(), generated);
        if (opening.averageMs < best.averageMs || round == 0) {
            best = opening;
        }
    }
    double layerMs = 1e300;
    for (int run = 0; run < 5; ++run) {
        layerMs = std::min(layerMs, runThroughLayer(company, best.statements));
    }
    const double queriesToolMs = bench::sqliteToolMilliseconds(company, best.statements);

    std::printf("best of %d rounds\n", kRounds);
    std::printf("%d new orders of %d lines, %d statements: %8.1f ms (%.1f ms an order), "
                "sqlite3 %8.1f ms: %.2fx\n",
                kNewOrders, kLinesEach, statementCount, programMs, programMs / kNewOrders, toolMs,
                programMs / toolMs);
    std::printf("order dialog opened on a ten-line order, %d times: %.1f ms on average, best "
                "%.1f ms\n",
                kOpenings, best.averageMs, best.bestMs);
    std::printf("its %d queries: %.2f ms through the program's layer, sqlite3 %.2f ms: %.2fx\n",
                int(best.statements.count(QStringLiteral(";\n"))), layerMs, queriesToolMs,
                layerMs / queriesToolMs);
    return 0;
}
