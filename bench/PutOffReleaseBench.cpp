// Record locks' releases that another program's hold put off, each done by its program's own
// retry once the hold ends, with programs as processes of their own on one company (the sample
// company), each opening it as the program does and trying again as the program does
// (PutOffWorkRetry, nothing else running in it).
//
// Beside a hold: several programs take a lock each, the holder begins its write, each program
// releases its lock (put off, as a Cancel during the hold puts it off), the holder ends its write
// after the hold's length. Printed for each round: when each program's row went after the hold's
// end, and how the programs' ticks fell during the hold (how many fell within 10 ms of another
// program's tick). Beside them, in turn, the same releases as plain SQL by the sqlite3 tool
// started during the hold, each waiting through the engine's own busy timeout: when each tool's
// DELETE ended after the hold's end.
//
// Beside a colleague's reading: a colleague reads statement after statement, each of about the
// length given, each its own read; one program's release is put off during a short hold and the
// time from the hold's end to the row's going is printed, beside the tool's DELETE in the same
// setting.
//
// Usage: PutOffReleaseBench [--rounds N] [--programs N] [--hold-ms N] [--statements 5,30,130]
//                           [--only hold|reading] [--beside-coarse]
// --beside-coarse runs each round again in turn with the retry the program had before: a coarse
// timer of a second and a try that waits for no lock.
// The bench runs itself as each program (--program <company> <customer> <retry>) and as the
// colleague (--read <company> <statement ms>).

#include "BenchOptions.h"
#include "BenchTiming.h"
#include "BenchmarkDataFolder.h"
#include "core/OwnedRecordLock.h"
#include "core/PutOffWorkRetry.h"
#include "core/RecordLocks.h"
#include "platform/Database.h"
#include "shell/LockedRecordKinds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace ovra;

namespace {

constexpr int kDefaultRounds = 3;
constexpr int kDefaultPrograms = 4;
constexpr int kDefaultHoldMs = 10000;
// How near two programs' ticks count as falling together: a try waits this long for the lock.
constexpr qint64 kTogetherNs = 10'000'000;
// How long a colleague reads beside a release put off before the bench stops the reading.
constexpr qint64 kLongestReadingNs = 30'000'000'000;

// The machine's monotonic clock, the same in every process.
qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// A line of a word and an instant of the monotonic clock, now.
void sayNow(const char* word) {
    std::printf("%s %lld\n", word, static_cast<long long>(nowNs()));
    std::fflush(stdout);
}

// One program: takes the lock of its customer, says "ready", waits for "release" on its input,
// releases the lock (put off while the company is held), then lets its retry tick until the row
// is gone: "tick <ns>" after each tick that did not finish it, "gone <ns>" once it did.
// With the retry "coarse", it tries as the program tried before: a coarse timer of a second and
// a try that waits for no lock.
int program(const QString& company, qint64 customer, const QString& retrying) {
    auto db = Database::open(company);
    PutOffWorkRetry retry([&db] { return db.get(); }, [] { return false; });
    QTimer coarse;
    if (retrying == QLatin1String("coarse")) {
        coarse.setTimerType(Qt::CoarseTimer);
        coarse.setInterval(1000);
        QObject::connect(&coarse, &QTimer::timeout, [&db] {
            if (db->isBetweenStatements()) {
                db->tryDeferredWork();
            }
        });
        db->setWhenWorkPutOff([&coarse] { coarse.start(); });
    } else {
        retry.follow(*db);
    }
    const std::optional<HeldRecordLock> lock = insertRecordLock(
        *db, 1, QDateTime(QDate(2024, 7, 17), QTime(9, 0)), LockedRecord::Customer, customer);
    if (!lock) {
        say("failed to lock");
        return 1;
    }
    say("ready");
    std::string line;
    std::getline(std::cin, line);
    OwnedRecordLock(*db, *lock, OwnedRecordLock::Holds::Record).release();
    if (!db->keepsDeferredWork()) {
        sayNow("released at once");
        return 0;
    }
    say("put off");
    while (db->keepsDeferredWork()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (db->keepsDeferredWork()) {
            sayNow("tick");
        }
    }
    sayNow("gone");
    return 0;
}

// The colleague's statement, reading the company for about `rows` steps.
const QString kColleaguesStatement =
    QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "SELECT count(*) FROM c JOIN Customer ON Customer.CustomerNumber > 0");

// The colleague: finds the steps that make a statement of about `milliseconds`, says "reading
// <ms>", then reads statement after statement until its input ends, and says "statements <n>,
// <ms> each" (on a loaded machine a statement lasts longer than it did alone).
int colleague(const QString& company, int milliseconds) {
    auto db = Database::open(company);
    qint64 steps = 1000;
    double took = 0;
    while ((took = bench::milliseconds([&] { db->scalar(kColleaguesStatement, {steps}); })) < 20) {
        steps *= 4;
    }
    // Scaled by the mean of a few runs rather than the best, as the reading will meet the load.
    constexpr int kRuns = 5;
    took = bench::milliseconds([&] {
               for (int run = 0; run < kRuns; ++run) {
                   db->scalar(kColleaguesStatement, {steps});
               }
           }) /
           kRuns;
    steps = std::max<qint64>(1, qint64(double(steps) * milliseconds / took));
    took = bench::bestMilliseconds(3, [&] { db->scalar(kColleaguesStatement, {steps}); });
    std::printf("reading %.1f\n", took);
    std::fflush(stdout);
    std::atomic<bool> reading{true};
    std::thread stopper([&reading] {
        std::string line;
        std::getline(std::cin, line);
        reading = false;
    });
    qint64 statements = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    while (reading) {
        db->scalar(kColleaguesStatement, {steps});
        ++statements;
    }
    const double mean =
        double(elapsed.nsecsElapsed()) / 1e6 / double(std::max<qint64>(1, statements));
    stopper.join();
    std::printf("statements %lld, %.1f ms each\n", static_cast<long long>(statements), mean);
    std::fflush(stdout);
    return 0;
}

// A line the process printed that starts with `word`, waited for.
QByteArray waitForLine(QProcess& process, const char* word) {
    while (true) {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(60000)) {
                throw std::runtime_error(std::string("no answer from a program: ") + word);
            }
        }
        const QByteArray line = process.readLine().trimmed();
        if (line.startsWith(word)) {
            return line;
        }
        if (line.startsWith("failed")) {
            throw std::runtime_error(line.toStdString());
        }
    }
}

std::unique_ptr<QProcess> start(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), args);
    return process;
}

// The holder: another program's write on the company, begun and ended by the bench.
class Holder {
public:
    explicit Holder(const QString& company) : db_(Database::open(company)) {}
    void begin() { db_->exec(QStringLiteral("BEGIN IMMEDIATE")); }
    // Ends the hold and says when.
    qint64 end() {
        db_->exec(QStringLiteral("COMMIT"));
        return nowNs();
    }
    Database& db() { return *db_; }

private:
    std::unique_ptr<Database> db_;
};

// The tool's releases: each a sqlite3 process deleting one lock row, waiting through the engine's
// own busy timeout, started during the hold. Returns when each ended after the hold's end, in s.
std::vector<double> toolReleases(const QString& company, Holder& holder,
                                 const std::vector<qint64>& customers, int holdMs) {
    for (qint64 customer : customers) {
        holder.db().exec(QStringLiteral("INSERT INTO RecordLock (LockNumber, SecurityIDNumber, "
                                        "DateAdded, RecordKey, Record) VALUES (?, 1, "
                                        "'2024-07-17 09:00:00', ?, 'Customer')"),
                         {1000 + customer, customer});
    }
    const qint64 began = nowNs();
    holder.begin();
    std::vector<std::unique_ptr<QProcess>> tools;
    std::vector<qint64> ended(customers.size(), 0);
    QEventLoop loop;
    int running = int(customers.size());
    for (std::size_t i = 0; i < customers.size(); ++i) {
        auto tool = std::make_unique<QProcess>();
        QObject::connect(tool.get(), &QProcess::finished, &loop, [&, i] {
            ended[i] = nowNs();
            if (--running == 0) {
                loop.quit();
            }
        });
        tool->start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-cmd"), QStringLiteral(".timeout 60000"), company,
                     QStringLiteral("DELETE FROM RecordLock WHERE LockNumber = %1")
                         .arg(1000 + customers[i])});
        tools.push_back(std::move(tool));
    }
    for (const auto& tool : tools) {
        tool->waitForStarted();
    }
    QThread::msleep(
        static_cast<unsigned long>(std::max<qint64>(0, holdMs - (nowNs() - began) / 1'000'000)));
    const qint64 holdEnded = holder.end();
    loop.exec();
    std::vector<double> after;
    for (qint64 at : ended) {
        after.push_back(double(at - holdEnded) / 1e9);
    }
    return after;
}

QString seconds(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    QStringList texts;
    for (double value : values) {
        texts << QString::number(value, 'f', 2);
    }
    return texts.join(QStringLiteral(", ")) + QStringLiteral(" s");
}

// Several programs put a release off during one hold, each trying again as `retrying` says.
void besideAHold(int programs, int holdMs, const QString& retrying) {
    const bench::BenchmarkDataFolder folder;
    const QString company = folder.companyDatabasePath();
    const QString loadAtStart = bench::loadAverages();
    std::vector<qint64> customers;
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < programs; ++i) {
        customers.push_back(i + 1);
        running.push_back(
            start({QStringLiteral("--program"), company, QString::number(i + 1), retrying}));
    }
    for (const auto& each : running) {
        waitForLine(*each, "ready");
    }
    Holder holder(company);
    const qint64 began = nowNs();
    holder.begin();
    for (const auto& each : running) {
        each->write("release\n");
    }
    for (const auto& each : running) {
        waitForLine(*each, "put off");
    }
    QThread::msleep(
        static_cast<unsigned long>(std::max<qint64>(0, holdMs - (nowNs() - began) / 1'000'000)));
    const qint64 holdEnded = holder.end();
    std::vector<double> gone;
    std::vector<std::vector<qint64>> ticks(running.size());
    for (std::size_t i = 0; i < running.size(); ++i) {
        while (true) {
            const QByteArray line = waitForLine(*running[i], "");
            if (line.startsWith("tick ")) {
                ticks[i].push_back(line.mid(5).toLongLong());
            } else if (line.startsWith("gone ")) {
                gone.push_back(double(line.mid(5).toLongLong() - holdEnded) / 1e9);
                break;
            }
        }
        running[i]->waitForFinished(-1);
    }
    int heldTicks = 0;
    int together = 0;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        for (qint64 tick : ticks[i]) {
            if (tick >= holdEnded) {
                continue;
            }
            ++heldTicks;
            bool near = false;
            for (std::size_t j = 0; j < ticks.size() && !near; ++j) {
                for (qint64 other : ticks[j]) {
                    near |= j != i && std::abs(other - tick) < kTogetherNs;
                }
            }
            together += near ? 1 : 0;
        }
    }
    const QString tool = retrying == QLatin1String("program")
                             ? QStringLiteral("; the tool's DELETEs ") +
                                   seconds(toolReleases(company, holder, customers, holdMs))
                             : QString();
    std::printf("%s retry, %d programs, a hold of %.1f s: rows gone %s after the hold's end; %d of "
                "%d ticks during the hold within 10 ms of another program's%s (load %s at the "
                "start, %s at the end)\n",
                qPrintable(retrying), programs, holdMs / 1000.0, qPrintable(seconds(gone)),
                together, heldTicks, qPrintable(tool), qPrintable(loadAtStart),
                qPrintable(bench::loadAverages()));
    std::fflush(stdout);
}

// One program's release put off beside a colleague reading statement after statement, trying
// again as `retrying` says.
void besideAColleaguesReading(int statementMs, const QString& retrying) {
    const bench::BenchmarkDataFolder folder;
    const QString company = folder.companyDatabasePath();
    const QString loadAtStart = bench::loadAverages();
    const auto reader = start({QStringLiteral("--read"), company, QString::number(statementMs)});
    const double statement = waitForLine(*reader, "reading").mid(8).toDouble();
    const auto releasing =
        start({QStringLiteral("--program"), company, QStringLiteral("1"), retrying});
    waitForLine(*releasing, "ready");
    Holder holder(company);
    holder.begin();
    releasing->write("release\n");
    waitForLine(*releasing, "put off");
    const qint64 holdEnded = holder.end();
    const auto stopReading = [&reader] {
        reader->write("stop\n");
        reader->closeWriteChannel();
        const QByteArray statements = waitForLine(*reader, "statements");
        reader->waitForFinished(-1);
        return statements;
    };
    int ticks = 0;
    double gone = 0;
    QByteArray statements;
    double readingStopped = 0;
    while (true) {
        const QByteArray line = waitForLine(*releasing, "");
        if (line.startsWith("tick ")) {
            const qint64 tick = line.mid(5).toLongLong();
            ticks += tick >= holdEnded ? 1 : 0;
            // A release the reading keeps out for good: the reading stops, and lets it through.
            if (statements.isEmpty() && tick - holdEnded > kLongestReadingNs) {
                statements = stopReading();
                readingStopped = double(nowNs() - holdEnded) / 1e9;
            }
        } else if (line.startsWith("gone ")) {
            gone = double(line.mid(5).toLongLong() - holdEnded) / 1e9;
            break;
        }
    }
    releasing->waitForFinished(-1);
    QString tool;
    if (statements.isEmpty() && retrying == QLatin1String("program")) {
        tool = QStringLiteral("; the tool's DELETE ") +
               seconds(toolReleases(company, holder, {2}, 1000));
    }
    if (statements.isEmpty()) {
        statements = stopReading();
    }
    const QString stopped =
        readingStopped > 0
            ? QStringLiteral(", once the reading stopped at %1 s").arg(readingStopped, 0, 'f', 2)
            : QString();
    std::printf("%s retry beside statements of %.1f ms alone: the row gone %.2f s after the hold's "
                "end%s, after %d refused tries%s (the colleague's %s) (load %s at the start, "
                "%s at the end)\n",
                qPrintable(retrying), statement, gone, qPrintable(stopped), ticks, qPrintable(tool),
                statements.constData(), qPrintable(loadAtStart), qPrintable(bench::loadAverages()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerLockedRecordKinds();
    QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--program")) {
        return program(args[2], args[3].toLongLong(), args[4]);
    }
    if (args.size() == 4 && args[1] == QLatin1String("--read")) {
        return colleague(args[2], args[3].toInt());
    }
    const int rounds =
        bench::takeOption(args, "--rounds").value_or(QString::number(kDefaultRounds)).toInt();
    const int programs =
        bench::takeOption(args, "--programs").value_or(QString::number(kDefaultPrograms)).toInt();
    const int holdMs =
        bench::takeOption(args, "--hold-ms").value_or(QString::number(kDefaultHoldMs)).toInt();
    const QStringList statements = bench::takeOption(args, "--statements")
                                       .value_or(QStringLiteral("5,30,130"))
                                       .split(QLatin1Char(','));
    const QString only = bench::takeOption(args, "--only").value_or(QString());
    QStringList retries{QStringLiteral("program")};
    if (args.contains(QLatin1String("--beside-coarse"))) {
        retries << QStringLiteral("coarse");
    }
    for (int round = 0; round < rounds; ++round) {
        if (only.isEmpty() || only == QLatin1String("hold")) {
            for (const QString& retrying : retries) {
                besideAHold(programs, holdMs, retrying);
            }
        }
        if (only.isEmpty() || only == QLatin1String("reading")) {
            for (const QString& statement : statements) {
                for (const QString& retrying : retries) {
                    besideAColleaguesReading(statement.toInt(), retrying);
                }
            }
        }
    }
    return 0;
}
