// Upgrades a version-3 company database holding 100,000 orders to version 6 and reports the time
// beside the size of the database before and after.
#include "AnswerYes.h"
#include "Version3Company.h"
#include "platform/Database.h"
#include "schema/UpgradeDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace ovra;

namespace {

// Converts the file's size in bytes to mebibytes: 5,242,880 bytes gives 5.0.
double megabytes(const QString& path) {
    return double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bench::Version3CompanyOptions options;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ovra.mdb"));
    {
        // The connection that creates the version-3 data lives only in this block, so it goes out
        // of scope before the size is taken and the file is reopened.
        const auto db = Database::open(path, Database::OpenMode::Create);
        bench::createVersion3Company(*db, options);
    }
    const double before = megabytes(path);
    const auto db = Database::open(path);
    bench::AnswerYes messages;
    QElapsedTimer timer;
    // Only the upgrade call is timed, not the creation or the open.
    timer.start();
    schema::UpgradeDatabase(*db, path, messages);
    const qint64 elapsed = timer.elapsed();
    // The version is read from the database after the upgrade, and the after size is taken only
    // when this line runs.
    std::printf("Upgrade of a version-3 database with %d orders (%d lines, %d customers) to "
                "version %.1f: %lld ms; database %.1f MB before, %.1f MB after\n",
                options.orders, options.orders * options.linesPerOrder, options.customers,
                db->scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion")).toDouble(),
                elapsed, before, megabytes(path));
    return 0;
}
