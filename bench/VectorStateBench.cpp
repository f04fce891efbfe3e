// Times a statement through the program's database layer after Qt has filled an image, as a
// window's paint does between two events: the layer's own statement (it clears the upper halves
// of the vector registers before each step), beside the same statement stepped on the same
// connection without that clearing, and the same stepped with the registers cleared by hand. The
// statement is Profit and Loss's sum over the paid orders of the benchmark company's five years.
// Each figure is the best of the runs, the three taken in turn; the processor is named.
//
// Usage: VectorStateBench [runs]   (15 by default)

#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "KeptBenchmarkCompany.h"
#include "platform/Database.h"
#include "platform/VectorState.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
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

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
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
    for (int run = 0; run < runs; ++run) {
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
                "layer %.1f ms; stepped without clearing the registers %.1f ms (%.2fx); stepped "
                "with them cleared %.1f ms (load %s)\n",
                qPrintable(processorName()), company.orderCount, image.width(), image.height(),
                runs, layer, uncleared, uncleared / layer, cleared,
                qPrintable(ovra::bench::loadAverages()));
    return 0;
}
