/*
 * Runs the ovra-test-order-writer helper as separate processes against the company database, to
 * check that order writes are all-or-nothing and that concurrent writers number orders apart.
 * killedWritersLeaveWholeWrites kills a looping writer at a random moment in each of 20 rounds.
 * After each kill it checks the file's integrity, foreign keys, that no detail lines are orphaned,
 * and each tracked item's inventory against its stored sale lines. fourUsersNumberTheirOrdersApart
 * starts four writers behind a gate file, each writing 50 orders. It then checks that the orders
 * fill one run of numbers, that each has a first line, that no locks remain, and that all sealed
 * card numbers open with the single key file the writers made. cleanup deletes that key file so
 * the next test starts without one.
 */
#include "DataFolderFixture.h"
#include "HelperProcesses.h"
#include "OrderFixture.h"
#include "TestRegistry.h"
#include "core/NextKeys.h"
#include "orders/CardVault.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <map>

using namespace ovra;
using namespace ovra::test::orders;

namespace {

// Well inside the test run's limit, even on a loaded machine where the writers take minutes.
constexpr std::chrono::seconds kWritersBound{240};

// The helper executable is looked up in the same directory as the running test binary.
QString writerTool() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ovra-test-order-writer");
}

// Reads a looping writer's reports until it has opened that many orders; false when it ends, or
// a minute passes, first.
bool waitForOpenedOrders(QProcess& writer, int orders) {
    // A writer may print several lines at once, so each wake-up drains every whole line before the
    // count is checked again.
    int opened = 0;
    const QDeadlineTimer deadline(std::chrono::minutes(1));
    while (opened < orders) {
        // A line already buffered is read without waiting. The remaining time is clamped to at
        // least 1 ms, so an expired deadline makes one short wait that then fails.
        if (!writer.canReadLine() &&
            !writer.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
            return false;
        }
        while (writer.canReadLine()) {
            // Only report lines beginning "opened " count; any other output from the writer is
            // skipped.
            if (writer.readLine().startsWith("opened ")) {
                ++opened;
            }
        }
    }
    return true;
}

} // namespace

class OrderAtomicityTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;

    // The file the writers are given and that verifyConsistent reopens after each kill.
    QString databasePath() const { return folder_.dataPath() + QStringLiteral("Ovra.mdb"); }

    // Each tracked item's count is its count at the start less what the stored lines took.
    void verifyConsistent(const std::map<qint64, qint64>& startCounts) {
        // Opens its own connection to the file after the writer has died.
        auto db = Database::open(databasePath());
        QCOMPARE(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        // foreign_key_check returns one row per violation, so an empty result means none.
        QVERIFY(db->query(QStringLiteral("PRAGMA foreign_key_check")).empty());
        // A detail line whose OrderNumber has no header would be part of an order that was only
        // partly written.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM OrderDetail d WHERE NOT EXISTS "
                                           "(SELECT 1 FROM OrderHeader h WHERE h.OrderNumber = "
                                           "d.OrderNumber)"))
                     .toInt(),
                 0);
        for (const auto& [item, start] : startCounts) {
            // Only lines with Price >= 0 count as taken; negative-price lines are left out here
            // and in the start counts alike.
            const qint64 taken =
                db->scalar(QStringLiteral("SELECT coalesce(sum(Quantity), 0) FROM OrderDetail "
                                          "WHERE ItemNumber = ? AND Price >= 0"),
                           {item})
                    .toLongLong();
            QCOMPARE(inventoryOf(*db, item), start - taken);
        }
    }

private slots:
    void init() {
        folder_.installCompanyDatabase();
        auto db = folder_.openCompany();
        addOrderFixture(*db);
    }
    void cleanup() { QFile::remove(folder_.dataPath() + QStringLiteral("Ovra.cardkey")); }

    void killedWritersLeaveWholeWrites() {
        // Each item's start count is taken with the same Quantity and Price >= 0 sum that
        // verifyConsistent uses.
        std::map<qint64, qint64> startCounts;
        {
            auto db = folder_.openCompany();
            for (const qint64 item : {kItemA, kJugItem}) {
                startCounts[item] = inventoryOf(*db, item) -
                                    db->scalar(QStringLiteral("SELECT coalesce(sum(Quantity), 0) "
                                                              "FROM OrderDetail WHERE ItemNumber "
                                                              "= ? AND Price >= 0"),
                                               {item})
                                        .toLongLong();
            }
        }
        // kItemB is handed to the writer as well, but it is not tracked in startCounts.
        const QString items = QStringLiteral("%1,%2,%3").arg(kItemA).arg(kJugItem).arg(kItemB);
        // A fixed seed makes the sleep before each kill the same from run to run.
        QRandomGenerator random(20240717);
        qint64 ordersBefore = 0;
        {
            auto db = folder_.openCompany();
            ordersBefore =
                db->scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong();
        }
        // Each round starts a new writer process and passes it the round number.
        for (int round = 0; round < 20; ++round) {
            QProcess writer;
            writer.start(writerTool(), {QStringLiteral("loop"), databasePath(), folder_.dataPath(),
                                        QString::number(round), items});
            QVERIFY(writer.waitForStarted());
            // The kill lands while the writer is at work, however slow the machine: after it
            // has finished one order and opened the next.
            QVERIFY2(waitForOpenedOrders(writer, 2), writer.readAllStandardError().constData());
            // Sleeps 100 to 599 ms (the upper bound is exclusive), so the kill falls at a
            // different point in the writer's work each round.
            QTest::qSleep(int(random.bounded(100, 600)));
            // If the writer had already exited, the kill would test nothing, so it must still be
            // running.
            QCOMPARE(writer.state(), QProcess::Running);
            writer.kill();
            QVERIFY(writer.waitForFinished());
            // Checking after every kill ties a torn write to the round that made it.
            verifyConsistent(startCounts);
        }
        auto db = folder_.openCompany();
        // Each round let the writer finish at least one order before the kill, so 20 rounds must
        // leave more than 20 new headers.
        QVERIFY(db->scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong() >
                ordersBefore + 20);
    }

    // The next order number is read under an immediate transaction that ends at the closing brace,
    // before any writer starts.
    void fourUsersNumberTheirOrdersApart() {
        qint64 proposed = 0;
        {
            auto db = folder_.openCompany();
            Transaction transaction(*db, Transaction::Kind::Immediate);
            proposed = NextOrderNumber(*db);
        }
        constexpr int kWriters = 4;
        constexpr int kOrdersEach = 50;
        const QString gate = folder_.root() + QStringLiteral("writers.go");
        // Deleted before the writers start, so no leftover gate file is present when they look for
        // it.
        QFile::remove(gate);
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int i = 0; i < kWriters; ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(writerTool(),
                           {QStringLiteral("count"), databasePath(), folder_.dataPath(),
                            QString::number(proposed), QString::number(kOrdersEach),
                            QString::number(2 + i), QString::number(kItemB), gate});
            writers.push_back(std::move(process));
        }
        // An empty string from openGateWhenReady or finishAll means success; otherwise it is the
        // failure text shown by QVERIFY2.
        const QString notReady = test::openGateWhenReady(writers, gate, kWritersBound);
        QVERIFY2(notReady.isEmpty(), qPrintable(notReady));
        const QString problems = test::finishAll(writers, kWritersBound);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        auto db = folder_.openCompany();
        const QString newOrders = QStringLiteral(" FROM OrderHeader WHERE OrderNumber >= ?");
        // 200 orders at or above proposed, with the highest at proposed + 199. Given distinct
        // numbers, they fill proposed through proposed + 199 with no gap.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*)") + newOrders, {proposed}).toInt(),
                 kWriters * kOrdersEach);
        QCOMPARE(db->scalar(QStringLiteral("SELECT max(OrderNumber)") + newOrders, {proposed})
                     .toLongLong(),
                 proposed + kWriters * kOrdersEach - 1);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber >= "
                                           "? AND LineNumber = 1"),
                            {proposed})
                     .toInt(),
                 kWriters * kOrdersEach);
        // Every writer released its record locks before finishing.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM RecordLock")).toInt(), 0);
        // The writers made one key between them: every sealed number opens with it.
        CardVault vault = CardVault::forDataFolder(folder_.dataPath());
        const std::vector<Row> sealed =
            db->query(QStringLiteral("SELECT SealedNumber FROM OrderCard WHERE OrderNumber >= ?"),
                      {proposed});
        // One sealed card per new order: 4 × 50 = 200.
        QCOMPARE(int(sealed.size()), kWriters * kOrdersEach);
        for (const Row& row : sealed) {
            QCOMPARE(vault.open(row.value(0).toString()), QStringLiteral("4111111111111111"));
        }
        // Exactly one file matches Ovra.cardkey*, so the writers did not each make their own key.
        QCOMPARE(QDir(folder_.dataPath()).entryList({QStringLiteral("Ovra.cardkey*")}).size(), 1);
    }
};

OVRA_TEST(OrderAtomicityTest)
#include "OrderAtomicityTest.moc"
