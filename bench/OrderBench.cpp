// Times the order dialog's writes and its opening on the benchmark company (250,000 orders,
// 1,000,000 lines):
// - 200 new orders of ten lines of tracked items entered through the order store as the dialog
//   enters them (the header with its lock, ten lines each with its stock change, Close), beside
//   the sqlite3 tool running the very statements the store ran, with their values written in and
//   the program's connection settings (foreign keys on, DELETE journal, FULL sync);
// - 50 openings of the order dialog, each on another ten-line order with a ship-to and an
//   invoice, shown and painted offscreen, beside the SQL a skilled engineer would write for what
//   the dialog shows of those 50 orders (its options, the order with its invoice, ship-to and
//   card, its lines with their items, the customer with the tax rate of its state, the source
//   and order-method lists), run by the sqlite3 tool in one script and divided by 50, so that
//   the tool's start-up and the script's parsing weigh as little as the dialog's own; the lines
//   each opening showed are checked against the tool's.
// Each side works on a fresh copy of the same company; the best of three rounds counts.
//
// Usage: OrderBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchTiming.h"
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
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/LockedRecordKinds.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <algorithm>
#include <cstdio>

namespace {

using namespace ovra;

constexpr int kRounds = 3;
constexpr int kNewOrders = 200;
constexpr int kLinesEach = 10;
constexpr int kOpenings = 50;
const QString kConnectionSettings = QStringLiteral(
    "PRAGMA foreign_keys = ON;\nPRAGMA journal_mode = DELETE;\nPRAGMA synchronous = FULL;\n");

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
    const double elapsed = bench::milliseconds([&] {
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
    QStringList lineCounts; // of each order opened, in turn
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
        state.keys.orderDialogMode = OrderDialogMode::Update;
        state.keys.editMode = EditMode::Change;
        state.keys.orderNumber = company.firstOrderNumber + i % company.fullOrderCount;
        int lines = 0;
        const double elapsed = bench::milliseconds([&] {
            OrderDialog dialog(state, nullptr);
            dialog.load();
            dialog.show();
            QApplication::processEvents();
            lines = dialog.findChild<QListWidget*>(QStringLiteral("lstOrderLines"))->count();
        });
        opening.lineCounts << QString::number(lines);
        total += elapsed;
        opening.bestMs = std::min(opening.bestMs, elapsed);
    }
    opening.averageMs = total / kOpenings;
    return opening;
}

// What the order dialog shows of one order, as SQL.
QString openingSql(qint64 orderNumber) {
    return QStringLiteral(
               "SELECT OptionNumber, Option FROM NumberOptions;\n"
               "SELECT OptionNumber, Option FROM StringOptions;\n"
               "SELECT * FROM OrderHeader LEFT JOIN Invoice USING (OrderNumber)\n"
               " LEFT JOIN OrderShipTo USING (OrderNumber)\n"
               " LEFT JOIN OrderCard USING (OrderNumber) WHERE OrderNumber = %1;\n"
               "SELECT l.LineNumber, l.Quantity, l.Price, Item.DisplayItemNumber,\n"
               " Style.Description, Color.ColorCode, Size.Description, Item.Status,\n"
               " Item.Taxable, Item.TrackInventory FROM OrderDetail l\n"
               " LEFT JOIN Item USING (ItemNumber)\n"
               " LEFT JOIN Style ON Style.StyleNumber = Item.StyleNumber\n"
               " LEFT JOIN Color ON Color.ColorNumber = Item.ColorNumber\n"
               " LEFT JOIN Size ON Size.SizeNumber = Item.SizeNumber\n"
               " WHERE l.OrderNumber = %1 ORDER BY l.LineNumber;\n"
               "SELECT Customer.*, State.TaxRate FROM OrderHeader\n"
               " JOIN Customer USING (CustomerNumber)\n"
               " LEFT JOIN State ON State.StateCode = Customer.State WHERE OrderNumber = %1;\n"
               "SELECT SourceNumber, Description FROM Source WHERE Status = 'A'\n"
               " ORDER BY Description;\n"
               "SELECT OrderMethodNumber, Description FROM OrderMethod WHERE Status = 'A'\n"
               " ORDER BY Description;\n")
        .arg(orderNumber);
}

} // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    registerLockedRecordKinds();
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

    QString openings;
    QStringList toolLineCounts;
    for (int i = 0; i < kOpenings; ++i) {
        const qint64 order = generated.firstOrderNumber + i % generated.fullOrderCount;
        openings += openingSql(order);
        toolLineCounts << QString::number(
            bench::sqliteToolRows(
                company, QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = %1;")
                             .arg(order))
                .value(0)
                .toInt());
    }
    Opening best;
    double openingsToolMs = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const Opening opening = openOrders(company, folder.dataPath(), generated);
        if (opening.averageMs < best.averageMs || round == 0) {
            best = opening;
        }
        openingsToolMs =
            std::min(openingsToolMs, bench::sqliteToolRunMilliseconds(company, openings));
    }
    bench::sameRows("lines shown by each opening", best.lineCounts, toolLineCounts);

    std::printf("best of %d rounds (load %s)\n", kRounds, qPrintable(ovra::bench::loadAverages()));
    std::printf("%d new orders of %d lines, %d statements: %8.1f ms (%.1f ms an order), "
                "sqlite3 %8.1f ms: %.2fx\n",
                kNewOrders, kLinesEach, statementCount, programMs, programMs / kNewOrders, toolMs,
                programMs / toolMs);
    std::printf("order dialog opened and painted on each of %d ten-line orders: %.1f ms on "
                "average (best %.1f ms), sqlite3 %.2f ms for the same orders' rows: %.2fx\n",
                kOpenings, best.averageMs, best.bestMs, openingsToolMs / kOpenings,
                best.averageMs / (openingsToolMs / kOpenings));
    return 0;
}
