// Times the products window on the benchmark company: its opening, "ALL LINES" (every item of
// the catalogue) in each of the five orders, and 1,000 look-ups of typed item numbers; each beside
// the SQL a skilled engineer would write for the same rows, run by the sqlite3 tool on the same
// file and checked to list the same items. The opening reads so little that the tool's time is
// taken over the opening's statements for many styles and divided among them.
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
#include "platform/ui/Application.h"
#include "products/CatalogueQueries.h"
#include "shell/ui/MainWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <array>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 5;
constexpr int kLookUps = 1000;
// The openings whose statements the tool runs in one script, so that its time is measurable.
constexpr int kToolOpenings = 500;

// Nothing is asked on the way; a question would be answered No.
class QuietMessages final : public ovra::Messages {
public:
    void warning(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    void information(const QString&, const QString&) override {}
};

// The active items with what their row shows (number, status, colour code, size, prices,
// taxable), in the given order; `where` chooses them.
QString itemsSql(const QString& where, const QString& order) {
    return QStringLiteral(
               "SELECT Item.ItemNumber, Item.DisplayItemNumber, Item.Status, Color.ColorCode,\n"
               " Size.Description, Item.WholesalePrice, Item.RetailPrice, Item.Taxable FROM Item\n"
               " JOIN Color USING (ColorNumber) LEFT JOIN Size USING (SizeNumber)\n"
               " WHERE %1Item.Status <> 'I' ORDER BY %2, Item.ItemNumber;")
        .arg(where, order);
}

// What the window shows as it opens on a style: the active lines, the active styles of the
// style's line, and the style's items.
QString openingSql(qint64 styleNumber) {
    return QStringLiteral("SELECT LineNumber, Description FROM Line WHERE Status <> 'I'\n"
                          " ORDER BY Description, LineNumber;\n"
                          "SELECT StyleNumber, Description FROM Style WHERE Status <> 'I' AND\n"
                          " LineNumber = (SELECT LineNumber FROM Style WHERE StyleNumber = %1)\n"
                          " ORDER BY Description, StyleNumber;\n")
               .arg(styleNumber) +
           itemsSql(QStringLiteral("Item.StyleNumber = %1 AND ").arg(styleNumber),
                    QStringLiteral("Item.DisplayItemNumber"));
}

// The item numbers of the window's item list, in its order.
QStringList listedItems(const QAbstractItemModel& model) {
    QStringList items;
    for (int row = 0; row < model.rowCount(); ++row) {
        items << QString::number(model.index(row, 0).data(Qt::UserRole).toLongLong());
    }
    return items;
}

QStringList printedItems(const QStringList& rows) {
    QStringList items;
    for (const QString& row : rows) {
        items << row.section(QLatin1Char('|'), 0, 0);
    }
    return items;
}

struct Result {
    QString what;
    double windowMs;
    double toolMs;
    int rows;
};

} // namespace

int main(int argc, char** argv) {
    ovra::Application app(argc, argv);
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
    const auto items = [&]() -> const QAbstractItemModel& {
        return *shown()->findChild<QListView*>(QStringLiteral("lstItems"))->model();
    };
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

    QString openings;
    for (int opening = 0; opening < kToolOpenings; ++opening) {
        openings +=
            openingSql(company.firstStyleNumber + opening % company.styleCount) + QLatin1Char('\n');
    }
    // The window opens on the first line's first style: one style's items.
    const ovra::bench::InterleavedBest opened = ovra::bench::interleavedBest(
        kRuns,
        [&] {
            return ovra::bench::paintedMilliseconds(
                close, [&] { window.runCommand(QStringLiteral("mnuProducts")); });
        },
        [&] { return ovra::bench::sqliteToolRunMilliseconds(path, openings) / kToolOpenings; });
    const qint64 firstStyle = state.keys.styleNumber;
    const QString firstOpening = openingSql(firstStyle);
    ovra::bench::sameRows(
        "window opened", listedItems(items()),
        printedItems(ovra::bench::sqliteToolRows(
            path, itemsSql(QStringLiteral("Item.StyleNumber = %1 AND ").arg(firstStyle),
                           QStringLiteral("Item.DisplayItemNumber")))));
    results.push_back(
        {QStringLiteral("window opened (tool: one of %1 openings)").arg(kToolOpenings),
         opened.program, opened.tool, items().rowCount()});

    const std::array<const char*, 5> sorts{"item number", "colour", "size", "wholesale", "retail"};
    const std::array<const char*, 5> orders{
        "Item.DisplayItemNumber", "Color.ColorCode, Item.SizeSortNumber",
        "Item.SizeSortNumber, Color.ColorCode", "Item.WholesalePrice, Item.DisplayItemNumber",
        "Item.RetailPrice, Item.DisplayItemNumber"};
    for (std::size_t sort = 0; sort < sorts.size(); ++sort) {
        const auto prepare = [&] {
            open();
            shown()
                ->findChild<QComboBox*>(QStringLiteral("cmbSortItem"))
                ->setCurrentIndex(int(sort));
        };
        const auto allLines = [&] {
            shown()->findChild<QListWidget*>(QStringLiteral("lstLines"))->setCurrentRow(0);
        };
        const QString what = QStringLiteral("ALL LINES by ") + QLatin1String(sorts[sort]);
        const QString sql = itemsSql({}, QLatin1String(orders[sort]));
        const ovra::bench::InterleavedBest best = ovra::bench::interleavedBest(
            kRuns, [&] { return ovra::bench::paintedMilliseconds(prepare, allLines); },
            [&] { return ovra::bench::sqliteToolRunMilliseconds(path, sql); });
        ovra::bench::sameRows(qPrintable(what), listedItems(items()),
                              printedItems(ovra::bench::sqliteToolRows(path, sql)));
        results.push_back({what, best.program, best.tool, items().rowCount()});
    }

    // Look-ups of typed numbers spread over the catalogue, a tenth of them unknown. Item numbers
    // are stored right-aligned in 20.
    QStringList typed;
    QString lookUpScript;
    for (int i = 0; i < kLookUps; ++i) {
        const qint64 item = company.firstItemNumber + (qint64(i) * 7919) % company.itemCount;
        QString number = i % 10 == 9 ? QStringLiteral("NO-%1").arg(i)
                                     : company.displayItemNumber(item).toLower();
        typed << number;
        lookUpScript += QStringLiteral("SELECT * FROM Item WHERE DisplayItemNumber = '%1';\n")
                            .arg(number.rightJustified(20));
    }
    int found = 0;
    const ovra::bench::InterleavedBest lookUps = ovra::bench::interleavedBest(
        kRuns,
        [&] {
            return ovra::bench::paintedMilliseconds(
                [&] { found = 0; },
                [&] {
                    for (const QString& number : typed) {
                        found += ovra::findItemByDisplayNumber(state.company(), number) ? 1 : 0;
                    }
                });
        },
        [&] { return ovra::bench::sqliteToolRunMilliseconds(path, lookUpScript); });
    results.push_back(
        {QStringLiteral("1,000 item-number look-ups"), lookUps.program, lookUps.tool, found});

    std::printf("%lld items in %lld styles, best of %d runs, the window's and the tool's taken in "
                "turn (load %s)\n",
                company.itemCount, company.styleCount, kRuns,
                qPrintable(ovra::bench::loadAverages()));
    std::printf("%-46s %8s %10s %8s %7s\n", "case", "rows", "window ms", "tool ms", "ratio");
    for (const Result& result : results) {
        std::printf("%-46s %8d %10.2f %8.2f %6.2fx\n", qPrintable(result.what), result.rows,
                    result.windowMs, result.toolMs, result.windowMs / result.toolMs);
    }
    window.close();
    return 0;
}
