#include "GatedStart.h"
#include "core/NextKeys.h"
#include "orders/CardVault.h"
#include "orders/OrderStore.h"
#include "platform/Database.h"
#include "shell/LockedRecordKinds.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

// Enters orders through the order store, as one user of a shared company database would.
//   ovra-test-order-writer loop <database> <data folder> <seed> <item,item,...>
//     enters ten-line orders until it is killed: ten lines, one changed, one deleted, Close,
//     now and then under a new number; every return is added to stock. Prints "opened <number>"
//     once each order is stored.
//   ovra-test-order-writer count <database> <data folder> <proposed number> <orders> <user> <item>
//                               <gate file>
//     once the database is open and the gate file exists, opens and closes the given number of
//     orders from one proposed number, each with one line of the item and a card number.
//   ovra-test-order-writer hold <database> <data folder> <item> <gate file>
//     opens a new order for customer 1 under its lock, then once the gate file exists writes a
//     line of the item to it, prints what became of the line: "saved", "lock lost" or "gone",
//     and releases its lock as the order's window does when it closes.
namespace {

using namespace ovra;

const QDate kDay(2024, 7, 17);

ClosedOrder closedAs(qint64 order, qint64 newNumber) {
    ClosedOrder closed;
    closed.orderNumber = order;
    closed.newNumber = newNumber;
    closed.header = {kDay, kDay, 1, 1, 1, 1};
    closed.shippedStatus = 2;
    closed.total = Currency::fromCents(100);
    return closed;
}

LineEntry line(std::optional<int> number, qint64 item, qint64 quantity, qint64 cents) {
    return {number, item, quantity, Currency::fromCents(cents), {kDay, kDay, 1, 1, 1, 1}};
}

qint64 proposal(Database& db) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    return NextOrderNumber(db);
}

void enterOrdersUntilKilled(OrderStore& store, Database& db, quint32 seed,
                            const QList<qint64>& items) {
    QRandomGenerator random(seed);
    NewOrderDefaults defaults;
    defaults.orderDate = kDay;
    const ReturnAnswers yes{true, true};
    for (;;) {
        const qint64 order =
            store.openNewOrder(proposal(db), 1, defaults, 2, QDateTime(kDay, QTime())).orderNumber;
        std::printf("opened %lld\n", order);
        std::fflush(stdout);
        for (int i = 0; i < 10; ++i) {
            const qint64 item = items[random.bounded(items.size())];
            const qint64 quantity = random.bounded(9) - 2; // returns too
            const qint64 cents = i == 9 ? -500 : 1000 + random.bounded(5000);
            store.saveLine(order, line(std::nullopt, item, quantity == 0 ? 1 : quantity, cents),
                           yes, {});
        }
        store.saveLine(order, line(2, items[random.bounded(items.size())], 4, 2500), yes, {});
        store.deleteLine(order, 3, yes, {});
        qint64 number = order;
        if (random.bounded(4) == 0) {
            number = 600000 + random.bounded(90000);
            if (store.isNumberTaken(number)) {
                number = order;
            }
        }
        store.close(closedAs(order, number), std::nullopt);
    }
}

int openAndClose(OrderStore& store, qint64 proposed, int orders, int user, qint64 item) {
    NewOrderDefaults defaults;
    defaults.orderDate = kDay;
    for (int i = 0; i < orders; ++i) {
        const OrderStore::OpenedOrder opened =
            store.openNewOrder(proposed, 1, defaults, user, QDateTime(kDay, QTime()));
        if (!store.saveLine(opened.orderNumber, line(std::nullopt, item, 1, 1000), {}, {})) {
            return 3;
        }
        ClosedOrder closed = closedAs(opened.orderNumber, opened.orderNumber);
        closed.cardNumber = QStringLiteral("4111111111111111");
        if (store.close(closed, opened.lock) != OrderStore::CloseOutcome::Saved) {
            return 4;
        }
    }
    return 0;
}

int holdThenWrite(OrderStore& store, Database& db, qint64 item, const QString& gate) {
    NewOrderDefaults defaults;
    defaults.orderDate = kDay;
    const OrderStore::OpenedOrder opened =
        store.openNewOrder(proposal(db), 1, defaults, 1, QDateTime(kDay, QTime()));
    const qint64 order = opened.orderNumber;
    test::waitAtGate(gate);
    const char* outcome = "gone";
    try {
        if (store.saveLine(order, line(std::nullopt, item, 1, 1000), {}, {})) {
            outcome = "saved";
        }
    } catch (const RecordLockLost&) {
        outcome = "lock lost";
    }
    releaseRecordLock(db, opened.lock);
    std::printf("%s\n", outcome);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerLockedRecordKinds();
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        return 2;
    }
    try {
        auto db = Database::open(args[2]);
        test::waitForLocksPatiently(*db);
        CardVault vault = CardVault::forDataFolder(args[3]);
        OrderStore store(*db, vault);
        if (args[1] == QLatin1String("loop") && args.size() == 6) {
            QList<qint64> items;
            for (const QString& item : args[5].split(QLatin1Char(','))) {
                items << item.toLongLong();
            }
            enterOrdersUntilKilled(store, *db, args[4].toUInt(), items);
        }
        if (args[1] == QLatin1String("hold") && args.size() == 6) {
            return holdThenWrite(store, *db, args[4].toLongLong(), args[5]);
        }
        if (args[1] == QLatin1String("count") && args.size() == 9) {
            test::waitAtGate(args[8]);
            return openAndClose(store, args[4].toLongLong(), args[5].toInt(), args[6].toInt(),
                                args[7].toLongLong());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 2;
}
