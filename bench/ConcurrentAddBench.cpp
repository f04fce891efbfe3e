// Several programs adding orders to one company at once, each as Close of a new order writes it:
// the number proposed, the order opened under its lock, one line of an item, Close with a card
// number. Every program opens the company as the program does (its busy timeout and busy
// handler), so an order that fails is one a user would have seen fail; each failure is counted by
// the statement that gave up. Prints the orders stored per second over all programs, the longest
// add of one order, the processor time the adding programs took (their work and their waits for
// the lock), and the load at the start and the end.
//
// Usage: ConcurrentAddBench [orders per program, 800 by default] [programs, 4 by default]
//                           [--busy-loops N] [--beside-polling] [--rounds N]
// --busy-loops runs N processes spinning on the processors beside the programs. --beside-polling
// runs each round twice in turn: the programs with the program's own busy handler, then with a
// handler that tries every millisecond (the one the program had before), for comparison.
// The bench runs itself as each adding program
// (--work <database> <data folder> <orders> <item> <handler>).

#include "BenchOptions.h"
#include "BenchTiming.h"
#include "BenchmarkDataFolder.h"
#include "BusyLoops.h"
#include "core/NextKeys.h"
#include "orders/CardVault.h"
#include "orders/NewOrderDefaults.h"
#include "orders/OrderStore.h"
#include "platform/Database.h"
#include "shell/LockedRecordKinds.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

using namespace ovra;

namespace {

constexpr int kDefaultOrders = 800;
constexpr int kDefaultPrograms = 4;
const QDate kDay(2024, 7, 17);

void addOneOrder(Database& db, OrderStore& store, qint64 item) {
    qint64 proposed = 0;
    {
        Transaction transaction(db, Transaction::Kind::Immediate);
        proposed = NextOrderNumber(db);
    }
    NewOrderDefaults defaults;
    defaults.orderDate = kDay;
    const OrderStore::OpenedOrder opened =
        store.openNewOrder(proposed, 1, defaults, 1, QDateTime(kDay, QTime(9, 0)));
    store.saveLine(opened.orderNumber,
                   {std::nullopt, item, 1, Currency::fromCents(1000), {kDay, kDay, 1, 1, 1, 1}}, {},
                   {});
    ClosedOrder closed;
    closed.orderNumber = opened.orderNumber;
    closed.newNumber = opened.orderNumber;
    closed.header = {kDay, kDay, 1, 1, 1, 1};
    closed.shippedStatus = 2;
    closed.total = Currency::fromCents(1000);
    closed.cardNumber = QStringLiteral("4111111111111111");
    store.close(closed, opened.lock);
}

// The busy handler the program had before: a try every millisecond until the deadline.
struct PollingWait {
    std::chrono::milliseconds timeout{Database::kDefaultBusyTimeout};
    QDeadlineTimer deadline;
};

int pollEveryMillisecond(void* data, int attempts) {
    auto* wait = static_cast<PollingWait*>(data);
    if (attempts == 0) {
        wait->deadline = QDeadlineTimer(wait->timeout);
    }
    if (wait->deadline.hasExpired()) {
        return 0;
    }
    QThread::usleep(1000);
    return 1;
}

qint64 processorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// One adding program: prints "failed <statement>" for each order that failed, then "stored <n>",
// "longest <ms>" (the longest add, stored or failed) and "cpu <ms>" (its processor time).
int work(const QStringList& args) {
    auto db = Database::open(args[0]);
    PollingWait polling;
    if (args[4] == QLatin1String("polling")) {
        sqlite3_busy_handler(db->engineConnection(), pollEveryMillisecond, &polling);
    }
    CardVault vault = CardVault::forDataFolder(args[1]);
    OrderStore store(*db, vault);
    const int orders = args[2].toInt();
    int stored = 0;
    qint64 longest = 0;
    for (int i = 0; i < orders; ++i) {
        QElapsedTimer order;
        order.start();
        try {
            addOneOrder(*db, store, args[3].toLongLong());
            ++stored;
        } catch (const DatabaseError& error) {
            std::printf("failed %s: %s after %.1f s\n", qPrintable(error.statement().simplified()),
                        qPrintable(error.engineMessage()), double(order.elapsed()) / 1000);
        }
        longest = std::max(longest, order.elapsed());
    }
    std::printf("stored %d\nlongest %lld\ncpu %lld\n", stored, longest, processorMilliseconds());
    return 0;
}

// One run of all the programs on a fresh company, with the handler named ("program" or
// "polling").
void runPrograms(int orders, int programs, const QString& handler) {
    const bench::BenchmarkDataFolder folder;
    const QString item = Database::open(folder.companyDatabasePath())
                             ->scalar(QStringLiteral("SELECT min(ItemNumber) FROM Item"))
                             .toString();
    const QString loadAtStart = bench::loadAverages();
    QElapsedTimer elapsed;
    elapsed.start();
    std::vector<std::unique_ptr<QProcess>> adders;
    for (int i = 0; i < programs; ++i) {
        auto adder = std::make_unique<QProcess>();
        adder->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--work"), folder.companyDatabasePath(), folder.dataPath(),
                      QString::number(orders), item, handler});
        adders.push_back(std::move(adder));
    }
    int stored = 0;
    qint64 longest = 0;
    qint64 processor = 0;
    std::map<QString, int> failures;
    for (const auto& adder : adders) {
        adder->waitForFinished(-1);
        for (const QByteArray& line : adder->readAllStandardOutput().split('\n')) {
            if (line.startsWith("stored ")) {
                stored += line.mid(7).toInt();
            } else if (line.startsWith("longest ")) {
                longest = std::max(longest, line.mid(8).toLongLong());
            } else if (line.startsWith("cpu ")) {
                processor += line.mid(4).toLongLong();
            } else if (line.startsWith("failed ")) {
                std::printf("  %s\n", line.mid(7).constData());
                ++failures[QString::fromUtf8(line.mid(7, line.lastIndexOf(" after ") - 7))];
            }
        }
    }
    const double seconds = double(elapsed.elapsed()) / 1000;
    std::printf("%s handler, %d programs, %d orders each: %d stored in %.1f s (%.1f orders/s), "
                "%d failed, longest add %.2f s, the programs' processor time %.1f s (%.2f ms an "
                "order, %.2f processors) (load %s at the start, %s at the end)\n",
                qPrintable(handler), programs, orders, stored, seconds, stored / seconds,
                programs * orders - stored, double(longest) / 1000, double(processor) / 1000,
                stored > 0 ? double(processor) / stored : 0.0, double(processor) / 1000 / seconds,
                qPrintable(loadAtStart), qPrintable(bench::loadAverages()));
    for (const auto& [failure, count] : failures) {
        std::printf("  %d x %s\n", count, qPrintable(failure));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerLockedRecordKinds();
    QStringList args = app.arguments();
    if (args.size() == 7 && args[1] == QLatin1String("--work")) {
        return work(args.mid(2));
    }
    const int busyLoops =
        bench::takeOption(args, "--busy-loops").value_or(QStringLiteral("0")).toInt();
    const int rounds = bench::takeOption(args, "--rounds").value_or(QStringLiteral("1")).toInt();
    const bool besidePolling = args.removeAll(QStringLiteral("--beside-polling")) > 0;
    const int orders = args.size() > 1 ? args[1].toInt() : kDefaultOrders;
    const int programs = args.size() > 2 ? args[2].toInt() : kDefaultPrograms;
    std::optional<bench::BusyLoops> loops;
    if (busyLoops > 0) {
        std::printf("beside %d busy loops\n", busyLoops);
        loops.emplace(busyLoops);
    }
    for (int round = 0; round < rounds; ++round) {
        runPrograms(orders, programs, QStringLiteral("program"));
        if (besidePolling) {
            runPrograms(orders, programs, QStringLiteral("polling"));
        }
    }
    return 0;
}
