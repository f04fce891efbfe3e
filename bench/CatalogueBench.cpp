// Times the products window on the benchmark company: its opening, "ALL LINES" (every item of
// the catalogue) in each of the five orders, and 1,000 look-ups of typed item numbers; each beside
// the same SELECT statements run by the sqlite3 tool on the same file.
//
// Usage: CatalogueBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "core/AppState.h"
#include "core/TextFormatting.h"
#include "core/ui/ChildWindow.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "products/CatalogueQueries.h"
#include "shell/ui/MainWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 5;
constexpr int kLookUps = 1000;

// Nothing is asked on the way; a question would be answered No.
class QuietMessages final : public ovra::Messages {
public:
    void warning(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    void information(const QString&, const QString&) override {}
};

QString toolScript(const ovra::CatalogueQuery& query) {
    return ovra::bench::sqlWithValues(query.sql, query.params);
}

struct Result {
    QString what;
    double windowMs;
    double toolMs;
    int rows;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const ovra::bench::BenchmarkDataFolder folder;
    ovra::bench::BenchmarkCompany company;
    {
        auto db = ovra::Database::open(folder.companyDatabasePath());
        company = ovra::bench::fillBenchmarkCompany(*db);
    }

    ovra::FixedClock clock(QDateTime(company.lastDay, QTime(10, 0)));
    QuietMessages messages;
    ovra::bench::BenchProgram program(messages, clock);
    ovra::AppState& state = program.state;
    ovra::MainWindow& window = program.window;

    const auto shown = [&] { return window.openChild(ovra::WindowId::Products); };
    const auto items = [&] { return shown()->findChild<QListView*>(QStringLiteral("lstItems")); };
    const auto close = [&] {
        if (ovra::ChildWindow* products = shown()) {
            products->closeWindow();
        }
    };
    const auto open = [&] {
        close();
        QApplication::processEvents();
        window.runCommand(QStringLiteral("mnuProducts"));
    };
    const QString path = folder.companyDatabasePath();
    std::vector<Result> results;

    // The window opens on the first line's first style: one style's items.
    const double openMs = ovra::bench::bestPaintedMilliseconds(
        kRuns, close, [&] { window.runCommand(QStringLiteral("mnuProducts")); });
    const qint64 firstStyle = state.keys.styleNumber;
    const ovra::CatalogueQuery firstLine = ovra::productItemsQuery(
        ovra::ItemScope::style(firstStyle), false, ovra::ProductItemSort::ItemNumber);
    results.push_back({QStringLiteral("window opened"), openMs,
                       ovra::bench::sqliteToolMilliseconds(path, toolScript(firstLine)),
                       items()->model()->rowCount()});

    const QStringList sorts{"item number", "colour", "size", "wholesale", "retail"};
    for (int sort = 0; sort < sorts.size(); ++sort) {
        const auto prepare = [&] {
            open();
            shown()->findChild<QComboBox*>(QStringLiteral("cmbSortItem"))->setCurrentIndex(sort);
        };
        const auto allLines = [&] {
            shown()->findChild<QListWidget*>(QStringLiteral("lstLines"))->setCurrentRow(0);
        };
        const double ms = ovra::bench::bestPaintedMilliseconds(kRuns, prepare, allLines);
        const ovra::CatalogueQuery query = ovra::productItemsQuery(
            ovra::ItemScope::allLines(), false, ovra::ProductItemSort(sort));
        results.push_back({QStringLiteral("ALL LINES by ") + sorts[sort], ms,
                           ovra::bench::sqliteToolMilliseconds(path, toolScript(query)),
                           items()->model()->rowCount()});
    }

    // Look-ups of typed numbers spread over the catalogue, a tenth of them unknown.
    QStringList typed;
    QString lookUpScript;
    for (int i = 0; i < kLookUps; ++i) {
        const qint64 item = company.firstItemNumber + (qint64(i) * 7919) % company.itemCount;
        QString number = i % 10 == 9 ? QStringLiteral("NO-%1").arg(i)
                                     : company.displayItemNumber(item).toLower();
        typed << number;
        lookUpScript +=
            ovra::bench::sqlWithValues(
                QStringLiteral("SELECT ItemNumber, LineNumber, StyleNumber, ColorNumber, "
                               "SizeNumber, SizeSortNumber, DisplayItemNumber, Status, "
                               "WholesalePrice, RetailPrice, Taxable, TrackInventory, Inventory "
                               "FROM Item WHERE DisplayItemNumber = ?"),
                {ovra::PadText(number, 20, QStringLiteral("L"))}) +
            QLatin1Char('\n');
    }
    int found = 0;
    const double lookUpMs = ovra::bench::bestPaintedMilliseconds(
        kRuns, [&] { found = 0; },
        [&] {
            for (const QString& number : typed) {
                found += ovra::findItemByDisplayNumber(state.company(), number) ? 1 : 0;
            }
        });
    results.push_back({QStringLiteral("1,000 item-number look-ups"), lookUpMs,
                       ovra::bench::sqliteToolMilliseconds(path, lookUpScript), found});

    std::printf("%lld items in %lld styles, best of %d runs\n", company.itemCount,
                company.styleCount, kRuns);
    std::printf("%-30s %8s %10s %8s %7s\n", "case", "rows", "window ms", "tool ms", "ratio");
    for (const Result& result : results) {
        std::printf("%-30s %8d %10.1f %8.1f %6.2fx\n", qPrintable(result.what), result.rows,
                    result.windowMs, result.toolMs, result.windowMs / result.toolMs);
    }
    window.close();
    return 0;
}
