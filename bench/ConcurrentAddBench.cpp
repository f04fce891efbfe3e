// Several programs adding orders to one company at once, each as Close of a new order writes it:
// the number proposed, the order opened under its lock, one line of an item, Close with a card
// number. Every program opens the company as the program does (its busy timeout and busy
// handler), so an order that fails is one a user would have seen fail; each failure is counted by
// the statement that gave up. Prints the orders stored per second over all programs and the load.
//
// Usage: ConcurrentAddBench [orders per program, 800 by default] [programs, 4 by default]
// The bench runs itself as each adding program (--work <database> <data folder> <orders> <item>).

#include "BenchTiming.h"
#include "BenchmarkDataFolder.h"
#include "core/NextKeys.h"
#include "orders/CardVault.h"
#include "orders/NewOrderDefaults.h"
#include "orders/OrderStore.h"
#include "platform/Database.h"
#include "shell/LockedRecordKinds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <map>
#include <memory>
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

// One adding program: prints "failed <statement>" for each order that failed and "stored <n>".
int work(const QStringList& args) {
    auto db = Database::open(args[0]);
    CardVault vault = CardVault::forDataFolder(args[1]);
    OrderStore store(*db, vault);
    const int orders = args[2].toInt();
    int stored = 0;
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
    }
    std::printf("stored %d\n", stored);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerLockedRecordKinds();
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--work")) {
        return work(args.mid(2));
    }
    const int orders = args.size() > 1 ? args[1].toInt() : kDefaultOrders;
    const int programs = args.size() > 2 ? args[2].toInt() : kDefaultPrograms;
    const bench::BenchmarkDataFolder folder;
    const QString item = Database::open(folder.companyDatabasePath())
                             ->scalar(QStringLiteral("SELECT min(ItemNumber) FROM Item"))
                             .toString();

    QElapsedTimer elapsed;
    elapsed.start();
    std::vector<std::unique_ptr<QProcess>> adders;
    for (int i = 0; i < programs; ++i) {
        auto adder = std::make_unique<QProcess>();
        adder->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--work"), folder.companyDatabasePath(), folder.dataPath(),
                      QString::number(orders), item});
        adders.push_back(std::move(adder));
    }
    int stored = 0;
    std::map<QString, int> failures;
    for (const auto& adder : adders) {
        adder->waitForFinished(-1);
        for (const QByteArray& line : adder->readAllStandardOutput().split('\n')) {
            if (line.startsWith("stored ")) {
                stored += line.mid(7).toInt();
            } else if (line.startsWith("failed ")) {
                std::printf("  %s\n", line.mid(7).constData());
                ++failures[QString::fromUtf8(line.mid(7, line.lastIndexOf(" after ") - 7))];
            }
        }
    }
    const double seconds = double(elapsed.elapsed()) / 1000;
    std::printf("%d programs, %d orders each: %d stored in %.1f s (%.1f orders/s), %d failed "
                "(load %s)\n",
                programs, orders, stored, seconds, stored / seconds, programs * orders - stored,
                qPrintable(bench::loadAverages()));
    for (const auto& [failure, count] : failures) {
        std::printf("  %d x %s\n", count, qPrintable(failure));
    }
    return 0;
}
