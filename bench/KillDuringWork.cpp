// Kills the program with SIGKILL at random moments while it backs up, restores, compacts and
// upgrades the company database, then checks that nothing was lost: the next start of the
// program recovers and runs, the company database passes SQLite's integrity check and holds the
// rows it held (for a restore: those it held or those of the restored file), and every copy left
// beside it (back-up, safety copy, compacted copy, pre-upgrade copy) is intact and complete.
// It also kills the program while it enters orders as the customer and order dialogs do (a new
// customer, then an order for it with lines added, changed and deleted, then Close), and checks
// after the next start that nothing is left half-entered or locked: no order without lines, every
// order's total equal to its lines plus its tax and shipping, no record lock and no customer
// placeholder of the killed program.
// Two more operations kill a restore at a chosen point rather than a random moment: the worker
// kills itself at the rename that ends a step. "wayback": the way back, the company as it was, is
// whole under its working name and about to take its own, before the company is written;
// "nestedcopy": inside the checked copy of the way back, whose working copy is whole but not yet
// renamed. After either, the next start must leave no working file and the company as it was, and
// after "wayback" keep the way back under a plain name with the company's rows.
//
// Usage: KillDuringWork [runs per operation, 20 by default] [operation ...]
// The operations are backup, restore, compaction, upgrade, orderentry, wayback and nestedcopy;
// all by default.
// The program runs itself as the worker that is killed (--work <operation>) and as the start
// that follows (--start), on a data folder of its own.

#include "AnswerYes.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "Version3Company.h"
#include "core/AppState.h"
#include "core/DataFileNames.h"
#include "core/NextKeys.h"
#include "core/SignIn.h"
#include "customers/CustomerNumbering.h"
#include "customers/CustomerSave.h"
#include "orders/CardVault.h"
#include "orders/NewOrderDefaults.h"
#include "orders/OrderCustomer.h"
#include "orders/OrderStore.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "platform/WorkingFiles.h"
#include "schema/LayoutVersion.h"
#include "shell/BackupRestore.h"
#include "shell/LockedRecordKinds.h"
#include "shell/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace ovra;

namespace {

// The point at which the worker kills itself, named by its operation; empty for a worker killed
// from outside.
QByteArray killPoint;

bool endsWith(const char* text, const char* end) {
    const std::size_t length = std::strlen(text);
    const std::size_t endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// The program renames a finished working file by its name in its working folder to the target's
// name in the target's folder.
bool killsBefore(const char* from, const char* to) {
    if (killPoint == "wayback") {
        return std::strcmp(to, "Ovra.before-restore") == 0;
    }
    if (killPoint == "nestedcopy") {
        return endsWith(from, ".partial") && std::strstr(to, "Ovra.before-restore.") == to &&
               endsWith(to, ".restoring");
    }
    return false;
}

} // namespace

// Every rename of a working file passes here: at the worker's kill point it is killed before the
// rename, as a kill from outside landing there would kill it.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    if (killsBefore(from, to)) {
        std::raise(SIGKILL);
    }
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept {
    if (killsBefore(from, to)) {
        std::raise(SIGKILL);
    }
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

namespace {

constexpr int kDefaultRuns = 20;
const QStringList kOperations = {QStringLiteral("backup"),     QStringLiteral("restore"),
                                 QStringLiteral("compaction"), QStringLiteral("upgrade"),
                                 QStringLiteral("orderentry"), QStringLiteral("wayback"),
                                 QStringLiteral("nestedcopy")};
// The operations killed at a chosen point of a restore, not at a random moment.
bool isKillPoint(const QString& operation) {
    return operation == QLatin1String("wayback") || operation == QLatin1String("nestedcopy");
}
// Orders the order-entry worker enters when it is not killed, each for a new customer.
constexpr int kEnteredOrders = 25;
constexpr int kLinesPerOrder = 4;
// The tables whose rows are counted: every layout since version 3 has them.
const QStringList kCountedTables = {QStringLiteral("Customer"), QStringLiteral("OrderHeader"),
                                    QStringLiteral("OrderDetail"), QStringLiteral("Item")};

using RowCounts = std::map<QString, qint64>;

RowCounts rowCounts(const QString& path) {
    RowCounts counts;
    auto db = Database::open(path, Database::OpenMode::ReadOnly);
    for (const QString& table : kCountedTables) {
        counts[table] = db->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }
    return counts;
}

std::optional<float> versionOf(const QString& path) {
    auto db = Database::open(path, Database::OpenMode::ReadOnly);
    return schema::readLayoutVersion(*db);
}

// Where the dialogs wait for the user between two writes: a kill lands there as often as a user's
// pause makes it likely.
void userPause() {
    QThread::msleep(5);
}

qint64 nextOrderProposal(Database& db) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    return NextOrderNumber(db);
}

// A new customer as the customer dialog adds one: its placeholder and lock, then OK.
qint64 addCustomer(AppState& state, int n) {
    Database& db = state.company();
    const QDateTime now = state.clock.nowToSecond();
    const OpenedAdd added = addCustomerPlaceholder(db, state.user.securityId, now);
    userPause();
    CustomerRecord customer;
    customer.customerNumber = added.placeholder.customerNumber;
    customer.displayCustomerNumber = added.proposedDisplayNumber;
    customer.firstName = QStringLiteral("Kill");
    customer.lastName = QStringLiteral("Run %1").arg(n);
    customer.state = QStringLiteral("ME");
    saveCustomer(db, CustomerEditMode::Add, customer, true, &added.placeholder, now.date());
    userPause();
    return customer.customerNumber;
}

// One order as the order dialog enters it: the header as it opens, each line as its OK is
// pressed (the header's amounts following), a line changed, a line deleted, then Close.
void enterOrder(AppState& state, OrderStore& store, qint64 customer,
                const std::vector<qint64>& items, QRandomGenerator& random) {
    Database& db = state.company();
    const QDateTime now = state.clock.nowToSecond();
    const NewOrderDefaults defaults = newOrderDefaults(state.options, true, now.date());
    const OrderStore::OpenedOrder opened =
        store.openNewOrder(nextOrderProposal(db), customer, defaults, state.user.securityId, now);
    userPause();
    const std::optional<OrderCustomer> buyer =
        readOrderCustomer(db, customer, state.options.homeCountryNumber);
    HeaderPricing pricing{buyer ? buyer->taxRate : Percentage(), Currency(), Currency(),
                          ShippingRules::fromOptions(state.options)};
    const HeaderCopies copies{now.date(), defaults.paidDate, 1, 0, 0, 1};
    const ReturnAnswers yes{true, true};
    HeaderAmounts amounts;
    const auto write = [&](std::optional<int> lineNumber) {
        const LineEntry entry{lineNumber, items[random.bounded(quint32(items.size()))],
                              qint64(1 + random.bounded(5)),
                              Currency::fromCents(100 + random.bounded(20000)), copies};
        if (const auto saved = store.saveLine(opened.orderNumber, entry, yes, pricing)) {
            amounts = saved->amounts;
        }
        pricing.taxShown = amounts.tax;
        pricing.shippingShown = amounts.shipping;
        userPause();
    };
    for (int line = 0; line < kLinesPerOrder; ++line) {
        write(std::nullopt);
    }
    write(2);
    if (const auto left = store.deleteLine(opened.orderNumber, 3, yes, pricing)) {
        amounts = *left;
    }
    userPause();
    ClosedOrder closed;
    closed.orderNumber = opened.orderNumber;
    closed.newNumber = opened.orderNumber;
    closed.header = copies;
    closed.shippedStatus = defaults.shippedStatus;
    closed.shipDate = defaults.shipDate;
    closed.tax = amounts.tax;
    closed.shippingCharge = amounts.shipping;
    closed.total = amounts.total;
    store.close(closed, opened.lock);
}

void enterOrders(AppState& state) {
    std::vector<qint64> items;
    for (const Row& row : state.company().query(
             QStringLiteral("SELECT ItemNumber FROM Item WHERE Status = 'A' LIMIT 200"))) {
        items.push_back(row.value(0).toLongLong());
    }
    CardVault vault = CardVault::forDataFolder(state.paths.dataPath);
    OrderStore store(state.company(), vault);
    QRandomGenerator random{quint32(QCoreApplication::applicationPid())};
    for (int n = 0; n < kEnteredOrders; ++n) {
        enterOrder(state, store, addCustomer(state, n), items, random);
    }
}

// The worker: the program doing one operation, announcing on standard output when it begins.
int work(const QString& operation) {
    if (isKillPoint(operation)) {
        killPoint = operation.toLatin1();
    }
    bench::AnswerYes messages;
    SystemClock clock;
    AppState state(messages, clock);
    state.startUp.startUpFlag = StartUpStage::Starting;
    const auto begin = [] {
        std::printf("working\n");
        std::fflush(stdout);
    };
    // Compaction and upgrade are part of the program start.
    if (operation == QLatin1String("compaction") || operation == QLatin1String("upgrade")) {
        begin();
        InitializeProgram(state);
        return state.companyDatabase ? 0 : 1;
    }
    InitializeProgram(state);
    signInUser(state);
    state.startUp.startUpFlag = StartUpStage::Started;
    const QString backupFolder = defaultBackupFolder(state.paths.dataPath);
    begin();
    if (operation == QLatin1String("backup")) {
        BackUpDatabase(state, backupFolder);
    } else if (operation == QLatin1String("orderentry")) {
        enterOrders(state);
    } else {
        RestoreDatabase(state, backupFolder);
    }
    return 0;
}

// The start that follows: the whole program start on the data folder.
int start() {
    bench::AnswerYes messages;
    SystemClock clock;
    AppState state(messages, clock);
    state.startUp.startUpFlag = StartUpStage::Starting;
    InitializeProgram(state);
    return state.companyDatabase ? 0 : 1;
}

struct Pristine {
    QString company;  // the company database before every operation but the upgrade
    QString restored; // the file a restore brings back: the company with fewer lines
    QString version3; // the database the upgrade meets
    RowCounts companyRows;
    RowCounts restoredRows;
    RowCounts version3Rows;
    qint64 lastOrder = 0; // of the company: the orders above it are the worker's
};

Pristine makePristine(const QString& folder, const QString& templatePath) {
    Pristine pristine{folder + QStringLiteral("/company.mdb"),
                      folder + QStringLiteral("/restored.mdb"),
                      folder + QStringLiteral("/version3.mdb"),
                      {},
                      {},
                      {}};
    QFile::copy(templatePath, pristine.company);
    {
        auto db = Database::open(pristine.company);
        bench::BenchmarkCompanyOptions options;
        options.customers = 20'000;
        options.orders = 50'000;
        options.orderLines = 200'000;
        options.stylesPerLine = 20;
        options.inventoryTransactions = 20'000;
        options.bookkeepingTransactions = 20'000;
        bench::fillBenchmarkCompany(*db, options);
    }
    QFile::copy(pristine.company, pristine.restored);
    Database::open(pristine.restored)
        ->exec(QStringLiteral("DELETE FROM OrderDetail WHERE OrderNumber % 3 = 0"));
    bench::createVersion3Company(*Database::open(pristine.version3, Database::OpenMode::Create));
    pristine.companyRows = rowCounts(pristine.company);
    pristine.restoredRows = rowCounts(pristine.restored);
    pristine.version3Rows = rowCounts(pristine.version3);
    pristine.lastOrder = Database::open(pristine.company, Database::OpenMode::ReadOnly)
                             ->scalar(QStringLiteral("SELECT max(OrderNumber) FROM OrderHeader"))
                             .toLongLong();
    return pristine;
}

// Puts the data folder in the state the operation starts from.
void prepare(const QString& operation, const QString& data, const Pristine& pristine) {
    QDir folder(data);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name != kZipCodeDatabaseFile) {
            folder.remove(name);
        }
    }
    QDir(data + QStringLiteral("backup")).removeRecursively();
    const QString live = data + kCompanyDatabaseFile;
    QFile::copy(operation == QLatin1String("upgrade") ? pristine.version3 : pristine.company, live);
    if (operation == QLatin1String("restore") || isKillPoint(operation)) {
        folder.mkpath(QStringLiteral("backup"));
        QFile::copy(pristine.restored, data + QStringLiteral("backup/") + kCompanyDatabaseFile);
    }
    if (operation == QLatin1String("compaction")) {
        Database::open(live)->exec(QStringLiteral("UPDATE CompactCount SET CompactCounter = 8"));
    }
}

QProcess* startSelf(const QStringList& arguments) {
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), arguments);
    return process;
}

// Runs the worker to its end; the milliseconds from its announcement to its end.
qint64 unkilledDuration(const QString& operation) {
    std::unique_ptr<QProcess> worker(startSelf({QStringLiteral("--work"), operation}));
    worker->waitForReadyRead(-1);
    QElapsedTimer timer;
    timer.start();
    worker->waitForFinished(-1);
    return timer.elapsed();
}

// What the killed order entry left that it must not: empty when nothing.
QString leftOverOrderEntry(const QString& live, const Pristine& pristine) {
    auto db = Database::open(live, Database::OpenMode::ReadOnly);
    const QVariantList entered{pristine.lastOrder};
    const auto count = [&](const QString& sql, const QVariantList& params = {}) {
        return db->scalar(sql, params).toLongLong();
    };
    QStringList problems;
    if (const qint64 bare = count(QStringLiteral("SELECT count(*) FROM OrderHeader h WHERE "
                                                 "h.OrderNumber > ? AND NOT EXISTS (SELECT 1 "
                                                 "FROM OrderDetail d WHERE d.OrderNumber = "
                                                 "h.OrderNumber)"),
                                  entered)) {
        problems << QStringLiteral("%1 orders without lines").arg(bare);
    }
    if (const qint64 wrong =
            count(QStringLiteral("SELECT count(*) FROM OrderHeader h WHERE h.OrderNumber > ? AND "
                                 "h.OrderTotal <> h.Tax + h.ShippingCharge + (SELECT "
                                 "coalesce(sum(d.Quantity * d.Price), 0) FROM OrderDetail d WHERE "
                                 "d.OrderNumber = h.OrderNumber)"),
                  entered)) {
        problems << QStringLiteral("%1 totals unlike their lines").arg(wrong);
    }
    if (const qint64 locks = count(QStringLiteral("SELECT count(*) FROM RecordLock"))) {
        problems << QStringLiteral("%1 record locks").arg(locks);
    }
    if (const qint64 placeholders = count(
            QStringLiteral("SELECT count(*) FROM Customer WHERE DisplayCustomerNumber = 0"))) {
        problems << QStringLiteral("%1 customer placeholders").arg(placeholders);
    }
    return problems.join(QStringLiteral(", "));
}

// What the restore killed at its kill point left that it must not: empty when nothing. Either way
// the company is as it was and no working file stays. Killed before the way back's rename, the
// way back must be kept, whole, under a plain name; killed inside the way back's copy, there is no
// way back to keep.
QString leftOverRestore(const QString& operation, const QString& data, const Pristine& pristine,
                        const RowCounts& liveRows) {
    const QDir folder(data);
    if (const QStringList working =
            folder.entryList({kWorkingFolderPrefix + QLatin1Char('*'), QStringLiteral("*~*")},
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        !working.isEmpty()) {
        return QStringLiteral("working files left: ") + working.join(QStringLiteral(", "));
    }
    const QStringList kept =
        folder.entryList({kBeforeRestoreFile + QStringLiteral(".2*")}, QDir::Files);
    if (liveRows != pristine.companyRows) {
        return QStringLiteral("the company was written before its way back was kept");
    }
    if (operation == QLatin1String("nestedcopy")) {
        return kept.isEmpty() ? QString() : QStringLiteral("a way back kept from nothing");
    }
    if (kept.size() != 1) {
        return QStringLiteral("%1 way backs kept").arg(kept.size());
    }
    const QString wayBack = data + kept.front();
    if (const QString problem = databaseFileProblem(wayBack); !problem.isEmpty()) {
        return QStringLiteral("the kept way back: ") + problem;
    }
    return rowCounts(wayBack) == pristine.companyRows
               ? QString()
               : QStringLiteral("the kept way back is not the company as it was");
}

// What is wrong after a kill and the start that followed it; empty when nothing is.
QString checkAfterKill(const QString& operation, const QString& data, const Pristine& pristine) {
    std::unique_ptr<QProcess> next(startSelf({QStringLiteral("--start")}));
    if (!next->waitForFinished(-1) || next->exitStatus() != QProcess::NormalExit ||
        next->exitCode() != 0) {
        return QStringLiteral("the next start did not run");
    }
    const QString live = data + kCompanyDatabaseFile;
    if (const QString problem = databaseFileProblem(live); !problem.isEmpty()) {
        return QStringLiteral("live database: ") + problem;
    }
    if (versionOf(live) != 6.0f) {
        return QStringLiteral("live database not at version 6");
    }
    if (operation == QLatin1String("orderentry")) {
        return leftOverOrderEntry(live, pristine);
    }
    const RowCounts rows = rowCounts(live);
    const bool isUpgrade = operation == QLatin1String("upgrade");
    const bool isRestore = operation == QLatin1String("restore") || isKillPoint(operation);
    const RowCounts& expected = isUpgrade ? pristine.version3Rows : pristine.companyRows;
    if (rows != expected && !(isRestore && rows == pristine.restoredRows)) {
        return QStringLiteral("rows lost or changed in the live database");
    }
    if (isKillPoint(operation)) {
        return leftOverRestore(operation, data, pristine, rows);
    }
    // Each copy the operation leaves must be whole: the copy of the database as it was.
    const std::map<QString, QString> copies = {
        {QStringLiteral("backup"), QStringLiteral("backup/") + kCompanyDatabaseFile},
        {QStringLiteral("restore"), QStringLiteral("Ovra.before-restore")},
        {QStringLiteral("compaction"), kBackupFile},
        {QStringLiteral("upgrade"), QStringLiteral("Ovra.pre-upgrade")}};
    const QString copy = data + copies.at(operation);
    if (QFile::exists(copy)) {
        if (const QString problem = databaseFileProblem(copy); !problem.isEmpty()) {
            return copies.at(operation) + QStringLiteral(": ") + problem;
        }
        if (rowCounts(copy) != expected) {
            return copies.at(operation) + QStringLiteral(": rows lost");
        }
        if (isUpgrade && versionOf(copy) != 3.0f) {
            return QStringLiteral("the pre-upgrade copy is not the version-3 database");
        }
    }
    return {};
}

struct Tally {
    int runs = 0;
    int killedWhileWorking = 0;
    int recovered = 0;
    qint64 unkilledMs = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerLockedRecordKinds();
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--work")) {
        return work(args[2]);
    }
    if (args.size() == 2 && args[1] == QLatin1String("--start")) {
        return start();
    }
    const int runs = args.size() > 1 ? args[1].toInt() : kDefaultRuns;
    const QStringList operations = args.size() > 2 ? args.mid(2) : kOperations;
    for (const QString& operation : operations) {
        if (!kOperations.contains(operation)) {
            std::fprintf(stderr, "unknown operation %s\n", qPrintable(operation));
            return 2;
        }
    }

    const bench::BenchmarkDataFolder folder;
    const QTemporaryDir pristineFolder;
    const QString data = folder.dataPath();
    const Pristine pristine = makePristine(pristineFolder.path(), folder.companyDatabasePath());
    QRandomGenerator random(20050406);

    std::map<QString, Tally> tallies;
    int failures = 0;
    for (const QString& operation : operations) {
        Tally& tally = tallies[operation];
        const bool atKillPoint = isKillPoint(operation);
        if (!atKillPoint) {
            prepare(operation, data, pristine);
            tally.unkilledMs = unkilledDuration(operation);
        }
        for (int run = 0; run < runs; ++run) {
            prepare(operation, data, pristine);
            std::unique_ptr<QProcess> worker(startSelf({QStringLiteral("--work"), operation}));
            worker->waitForReadyRead(-1);
            if (atKillPoint) {
                worker->waitForFinished(-1);
                if (worker->exitStatus() == QProcess::CrashExit) {
                    ++tally.killedWhileWorking;
                }
            } else {
                QThread::msleep(random.bounded(quint32(tally.unkilledMs + 1)));
                if (worker->state() == QProcess::Running) {
                    ++tally.killedWhileWorking;
                }
                worker->kill();
                worker->waitForFinished(-1);
            }
            ++tally.runs;
            const QString problem = checkAfterKill(operation, data, pristine);
            if (problem.isEmpty()) {
                ++tally.recovered;
            } else {
                ++failures;
                std::printf("%s run %d: %s\n", qPrintable(operation), run + 1, qPrintable(problem));
            }
        }
    }
    std::printf("%-11s %6s %8s %17s %10s\n", "operation", "runs", "unkilled", "killed mid-work",
                "recovered");
    for (const QString& operation : operations) {
        const Tally& tally = tallies[operation];
        std::printf("%-11s %6d %6lld ms %17d %10d\n", qPrintable(operation), tally.runs,
                    tally.unkilledMs, tally.killedWhileWorking, tally.recovered);
    }
    return failures == 0 ? 0 : 1;
}
