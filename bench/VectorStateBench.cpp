// Times a statement through the program's database layer after Qt has filled an image, as a
// window's paint does between two events: the layer's own statement (it clears the upper halves
// of the vector registers before each step), beside the same statement stepped on the same
// connection without that clearing, and the same stepped with the registers cleared by hand. The
// statement is Profit and Loss's sum over the paid orders of the benchmark company's five years.
// Beside them, the layer built without the clearing (VectorStateBenchUncleared, built beside it
// from this file, run for one timed statement per round). Each figure is the best of the runs,
// the four taken in turn; the processor is named.
//
// Usage: VectorStateBench [runs]   (15 by default)
//        VectorStateBenchUncleared --layer-once PATH FROM TO   (what VectorStateBench runs)

#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "KeptBenchmarkCompany.h"
#include "platform/Database.h"
#include "platform/VectorState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sqlite3.h>
#include <stdexcept>

namespace {

const QString kSum = QStringLiteral(
    "SELECT sum(OrderTotal), sum(CASE WHEN PaymentType = 2 THEN OrderTotal ELSE 0 END),"
    " sum(CASE WHEN PaymentType = 1 THEN OrderTotal ELSE 0 END) FROM OrderHeader"
    " WHERE PaidDate >= ? AND PaidDate < ?");

// The processor as the system names it, with its family and model.
QString processorName() {
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (!info.open(QIODevice::ReadOnly)) {
        return QStringLiteral("unknown");
    }
    QString name;
    QString family;
    QString model;
    for (QByteArray line = info.readLine(); !line.isEmpty(); line = info.readLine()) {
        const QString text = QString::fromLatin1(line);
        const QString value = text.section(QLatin1Char(':'), 1).trimmed();
        if (text.startsWith(QLatin1String("model name")) && name.isEmpty()) {
            name = value;
        } else if (text.startsWith(QLatin1String("cpu family")) && family.isEmpty()) {
            family = value;
        } else if (text.startsWith(QLatin1String("model\t")) && model.isEmpty()) {
            model = value;
        } else if (text.trimmed().isEmpty() && !name.isEmpty()) {
            break;
        }
    }
    return QStringLiteral("%1 (family %2, model %3)").arg(name, family, model);
}

// Fills a window-sized image, as the backing store of a window is filled before it paints.
void fillImage(QImage& image) {
    image.fill(Qt::white);
}

// The statement stepped on the engine's own connection, the registers as the caller left them.
void stepDirectly(sqlite3* connection, const QByteArray& from, const QByteArray& to) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = kSum.toUtf8();
    if (sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(connection));
    }
    sqlite3_bind_text(statement, 1, from.constData(), int(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, to.constData(), int(to.size()), SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_finalize(statement);
}

// The statement through the layer once after an image fill, its pages read once before: the
// program's own clearing as this build has it. Prints the milliseconds.
int timeLayerOnce(const QStringList& arguments) {
    auto db = ovra::Database::open(arguments.value(2));
    const QVariantList bounds{arguments.value(3), arguments.value(4)};
    QImage image(1024, 700, QImage::Format_ARGB32_Premultiplied);
    db->scalar(kSum, bounds);
    fillImage(image);
    std::printf("%.3f\n", ovra::bench::milliseconds([&] { db->scalar(kSum, bounds); }));
    return 0;
}

// One round of the layer built without the clearing, in its own process on the same file.
double unclearedLayerMilliseconds(const QString& path, const QString& from, const QString& to) {
    QProcess program;
    program.start(QDir(QCoreApplication::applicationDirPath())
                      .filePath(QStringLiteral("VectorStateBenchUncleared")),
                  {QStringLiteral("--layer-once"), path, from, to});
    if (!program.waitForFinished(-1) || program.exitCode() != 0) {
        throw std::runtime_error("VectorStateBenchUncleared failed");
    }
    return QString::fromLatin1(program.readAllStandardOutput()).trimmed().toDouble();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--layer-once")) {
        return timeLayerOnce(app.arguments());
    }
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const ovra::bench::BenchmarkDataFolder folder;
    const ovra::bench::BenchmarkCompany company =
        ovra::bench::keptBenchmarkCompany(folder.companyDatabasePath());
    auto db = ovra::Database::open(folder.companyDatabasePath());
    const QString from = company.firstDay.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const QString to =
        company.lastDay.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const QByteArray fromUtf8 = from.toUtf8();
    const QByteArray toUtf8 = to.toUtf8();
    sqlite3* connection = db->engineConnection();
    QImage image(1024, 700, QImage::Format_ARGB32_Premultiplied);

    double layer = std::numeric_limits<double>::max();
    double uncleared = layer;
    double cleared = layer;
    double layerUncleared = layer;
    for (int run = 0; run < runs; ++run) {
        layerUncleared = std::min(
            layerUncleared, unclearedLayerMilliseconds(folder.companyDatabasePath(), from, to));
        fillImage(image);
        layer = std::min(layer, ovra::bench::milliseconds([&] { db->scalar(kSum, {from, to}); }));
        fillImage(image);
        uncleared = std::min(uncleared, ovra::bench::milliseconds(
                                            [&] { stepDirectly(connection, fromUtf8, toUtf8); }));
        fillImage(image);
        cleared = std::min(cleared, ovra::bench::milliseconds([&] {
                               ovra::clearVectorUpperState();
                               stepDirectly(connection, fromUtf8, toUtf8);
                           }));
    }
    std::printf("%s\n%lld orders; after a %dx%d image fill, best of %d: through the database "
                "layer %.1f ms; the layer built without the clearing %.1f ms (%.2fx); stepped "
                "without clearing the registers %.1f ms (%.2fx); stepped with them cleared %.1f ms "
                "(load %s)\n",
                qPrintable(processorName()), company.orderCount, image.width(), image.height(),
                runs, layer, layerUncleared, layerUncleared / layer, uncleared, uncleared / layer,
                cleared, qPrintable(ovra::bench::loadAverages()));
    return 0;
}
