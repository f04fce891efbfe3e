// Times what reading a report beside the window costs beyond the read itself, on the benchmark
// company: the fills' own connection opened (query only, set up as the program's connections are)
// with its first statement, which reads the company's schema; a fill's hop to the reader's thread
// and back on a connection kept open (the thread woken, the window's event loop waiting for it);
// and the same hop with the reader made afresh (its thread started, its connection opened, then
// closed and the thread ended), as a reader that kept nothing would pay at every fill. Each is the
// best and the median of many runs, with the load they were taken under.
//
// Usage: FillConnectionBench [--scale N]   (OVRA_BENCH_COMPANIES=FOLDER keeps the made company)

#include "BenchTiming.h"
#include "BenchmarkDataFolder.h"
#include "KeptBenchmarkCompany.h"
#include "platform/BackgroundReader.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace ovra;

namespace {

constexpr int kOpenings = 40;
constexpr int kHops = 400;

// A statement every fill's first read makes the connection prepare: it reads the schema.
const QString kFirstStatement = QStringLiteral("SELECT count(*) FROM OrderHeader WHERE 0");

struct Times {
    double best = 0;
    double median = 0;
};

Times timesOf(int runs, const std::function<void()>& run) {
    std::vector<double> ms;
    ms.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

void print(const char* what, const Times& times) {
    std::printf("%s: best %.3f ms, median %.3f ms (load %s)\n", what, times.best, times.median,
                qPrintable(bench::loadAverages()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::BenchmarkCompanyOptions options;
    const QStringList arguments = QCoreApplication::arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--scale"));
        at >= 0 && at + 1 < arguments.size()) {
        options = options.scaledBy(arguments.at(at + 1).toInt());
    }
    const bench::BenchmarkDataFolder folder;
    const QString path = folder.companyDatabasePath();
    bench::keptBenchmarkCompany(path, options);
    const std::unique_ptr<Database> company = Database::open(path);
    const BackgroundReader::Source source{path, *company->openedFile(),
                                          Database::kDefaultBusyTimeout};
    std::printf("The benchmark company at %s (load %s)\n", qPrintable(path),
                qPrintable(bench::loadAverages()));

    print("the fills' connection opened, with its first statement", timesOf(kOpenings, [&] {
              const std::unique_ptr<Database> reader =
                  Database::open(path, Database::OpenMode::QueryOnly);
              reader->scalar(kFirstStatement);
          }));

    BackgroundReader kept;
    kept.readAndWait(source, [](Database& db) { db.scalar(kFirstStatement); });
    print("a fill's hop on the kept connection", timesOf(kHops, [&] {
              kept.readAndWait(source, [](Database& db) { db.scalar(kFirstStatement); });
          }));

    print("a fill's hop with the reader made afresh", timesOf(kOpenings, [&] {
              BackgroundReader fresh;
              fresh.readAndWait(source, [](Database& db) { db.scalar(kFirstStatement); });
          }));
    return 0;
}
