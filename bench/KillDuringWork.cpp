// Kills the program with SIGKILL at random moments while it backs up, restores, compacts and
// upgrades the company database, then checks that nothing was lost: the next start of the
// program recovers and runs, the company database passes SQLite's integrity check and holds the
// rows it held (for a restore: those it held or those of the restored file), and every copy left
// beside it (back-up, safety copy, compacted copy, pre-upgrade copy) is intact and complete.
//
// Usage: KillDuringWork [runs per operation, 20 by default]
// The program runs itself as the worker that is killed (--work <operation>) and as the start
// that follows (--start), on a data folder of its own.

#include "AnswerYes.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "Version3Company.h"
#include "core/AppState.h"
#include "core/DataFileNames.h"
#include "core/SignIn.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "schema/LayoutVersion.h"
#include "shell/BackupRestore.h"
#include "shell/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <map>
#include <optional>

using namespace ovra;

namespace {

constexpr int kDefaultRuns = 20;
const QStringList kOperations = {QStringLiteral("backup"), QStringLiteral("restore"),
                                 QStringLiteral("compaction"), QStringLiteral("upgrade")};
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

// The worker: the program doing one operation, announcing on standard output when it begins.
int work(const QString& operation) {
    bench::AnswerYes messages;
    SystemClock clock;
    AppState state(messages, clock);
    state.startUp.startUpFlag = QStringLiteral("Y");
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
    state.startUp.startUpFlag = QStringLiteral("N");
    const QString backupFolder = defaultBackupFolder(state.paths.dataPath);
    begin();
    if (operation == QLatin1String("backup")) {
        BackUpDatabase(state, backupFolder);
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
    state.startUp.startUpFlag = QStringLiteral("Y");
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
    if (operation == QLatin1String("restore")) {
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
    const RowCounts rows = rowCounts(live);
    const bool isUpgrade = operation == QLatin1String("upgrade");
    const RowCounts& expected = isUpgrade ? pristine.version3Rows : pristine.companyRows;
    if (rows != expected &&
        !(operation == QLatin1String("restore") && rows == pristine.restoredRows)) {
        return QStringLiteral("rows lost or changed in the live database");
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
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--work")) {
        return work(args[2]);
    }
    if (args.size() == 2 && args[1] == QLatin1String("--start")) {
        return start();
    }
    const int runs = args.size() > 1 ? args[1].toInt() : kDefaultRuns;

    const bench::BenchmarkDataFolder folder;
    const QTemporaryDir pristineFolder;
    const QString data = folder.dataPath();
    const Pristine pristine = makePristine(pristineFolder.path(), folder.companyDatabasePath());
    QRandomGenerator random(20050406);

    std::map<QString, Tally> tallies;
    int failures = 0;
    for (const QString& operation : kOperations) {
        Tally& tally = tallies[operation];
        prepare(operation, data, pristine);
        tally.unkilledMs = unkilledDuration(operation);
        for (int run = 0; run < runs; ++run) {
            prepare(operation, data, pristine);
            std::unique_ptr<QProcess> worker(startSelf({QStringLiteral("--work"), operation}));
            worker->waitForReadyRead(-1);
            QThread::msleep(random.bounded(quint32(tally.unkilledMs + 1)));
            if (worker->state() == QProcess::Running) {
                ++tally.killedWhileWorking;
            }
            worker->kill();
            worker->waitForFinished(-1);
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
    for (const QString& operation : kOperations) {
        const Tally& tally = tallies[operation];
        std::printf("%-11s %6d %6lld ms %17d %10d\n", qPrintable(operation), tally.runs,
                    tally.unkilledMs, tally.killedWhileWorking, tally.recovered);
    }
    return failures == 0 ? 0 : 1;
}
