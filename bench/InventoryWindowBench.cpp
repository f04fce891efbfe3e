// Times the inventory window's item list on the benchmark company's 100,000 items: "ALL LINES"
// in each of the five sorts, from the user's choice to the painted list (the rows read, their
// fixed-column texts built, the first item's transactions listed), beside the SQL a skilled
// engineer would write for the same rows, run by the sqlite3 tool and checked to list the same
// items, the window's runs and the tool's taken in turn. Also the rows alone, read and made into
// texts without the window.
//
// Usage: InventoryWindowBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxes.h"
#include "products/InventoryItems.h"
#include "shell/ui/MainWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr int kRuns = 5;
constexpr std::array kSorts{ovra::InventoryItemSort::ItemNumber, ovra::InventoryItemSort::Style,
                            ovra::InventoryItemSort::Color, ovra::InventoryItemSort::Size,
                            ovra::InventoryItemSort::Inventory};
constexpr std::array kSortNames{"item number", "style", "colour", "size", "inventory"};
// The orders of the window's sort box.
constexpr std::array kOrders{
    "Item.DisplayItemNumber",
    "Style.Description, Item.StyleNumber, Color.ColorCode, Item.SizeSortNumber, "
    "Item.DisplayItemNumber",
    "Color.ColorCode, Item.SizeSortNumber, Style.Description, Item.DisplayItemNumber",
    "Item.SizeSortNumber, Color.ColorCode, Style.Description, Item.DisplayItemNumber",
    "Item.TrackInventory, Item.Inventory DESC, Item.DisplayItemNumber"};

// Every active item with what its row shows (number, style, colour code, size, count), in the
// given order.
QString itemsSql(const char* order) {
    return QStringLiteral(
               "SELECT Item.ItemNumber, Item.DisplayItemNumber, Style.Description,\n"
               " Color.ColorCode, Size.Description, Item.TrackInventory, Item.Inventory FROM Item\n"
               " JOIN Style USING (StyleNumber) JOIN Color USING (ColorNumber)\n"
               " JOIN Size USING (SizeNumber) WHERE Item.Status = 'A' ORDER BY %1;")
        .arg(QLatin1String(order));
}

QStringList printedItems(const QStringList& rows) {
    QStringList items;
    for (const QString& row : rows) {
        items << row.section(QLatin1Char('|'), 0, 0);
    }
    return items;
}

struct WindowTimes {
    std::array<double, kSorts.size()> sortMs;
    std::array<double, kSorts.size()> toolMs;
    std::array<QStringList, kSorts.size()> listed;
};

// Opens the window, chooses "ALL LINES", then each sort in turn (from another sort, so that each
// choice lists afresh), the tool's statement for the same sort run after each choice; the best of
// the runs for each sort and for the tool, and the items each sort listed.
WindowTimes windowTimes(const QString& path) {
    WindowTimes times;
    times.sortMs.fill(1e300);
    times.toolMs.fill(1e300);
    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    ovra::MainWindow window(state);
    window.resize(1024, 700);
    window.show();
    window.load();
    window.runCommand(QStringLiteral("mnuInventory"));
    QApplication::processEvents();
    ovra::ChildWindow* inventory = window.openChild(ovra::WindowId::Inventory);
    auto* lines = inventory->findChild<QListWidget*>(QStringLiteral("lstLines"));
    auto* sort = inventory->findChild<QComboBox*>(QStringLiteral("cmbSortItem"));
    const QAbstractItemModel& items =
        *inventory->findChild<QListView*>(QStringLiteral("lstItems"))->model();
    lines->setCurrentRow(0);
    QApplication::processEvents();
    for (int run = 0; run < kRuns; ++run) {
        for (std::size_t s = 0; s < kSorts.size(); ++s) {
            sort->setCurrentIndex(int((s + 1) % kSorts.size()));
            QApplication::processEvents();
            times.sortMs[s] = std::min(times.sortMs[s], ovra::bench::milliseconds([&] {
                                           sort->setCurrentIndex(int(s));
                                           QApplication::processEvents();
                                       }));
            times.toolMs[s] =
                std::min(times.toolMs[s],
                         ovra::bench::sqliteToolRunMilliseconds(path, itemsSql(kOrders[s])));
            if (run == 0) {
                for (int row = 0; row < items.rowCount(); ++row) {
                    times.listed[s]
                        << QString::number(items.index(row, 0).data(Qt::UserRole).toLongLong());
                }
            }
        }
    }
    window.close();
    return times;
}

} // namespace

int main(int argc, char** argv) {
    ovra::Application app(argc, argv);
    const ovra::bench::BenchmarkDataFolder folder;
    auto db = ovra::Database::open(folder.companyDatabasePath());
    ovra::bench::fillBenchmarkCompany(*db, {});

    std::array<double, kSorts.size()> rowsMs{};
    for (std::size_t s = 0; s < kSorts.size(); ++s) {
        rowsMs[s] = ovra::bench::bestMilliseconds(kRuns, [&] {
            QStringList texts;
            for (const ovra::InventoryItemRow& row :
                 ovra::inventoryItems(*db, ovra::ItemScope::allLines(), kSorts[s])) {
                texts << ovra::inventoryItemRowText(row, true);
            }
        });
    }
    const QString path = db->path();
    db.reset();
    const WindowTimes window = windowTimes(path);
    const std::array<double, kSorts.size()>& toolMs = window.toolMs;
    for (std::size_t s = 0; s < kSorts.size(); ++s) {
        ovra::bench::sameRows(
            kSortNames[s], window.listed[s],
            printedItems(ovra::bench::sqliteToolRows(path, itemsSql(kOrders[s]))));
    }

    std::printf("\"ALL LINES\", %lld items, best of %d runs (load %s)\n",
                qint64(window.listed[0].size()), kRuns, qPrintable(ovra::bench::loadAverages()));
    for (std::size_t s = 0; s < kSorts.size(); ++s) {
        std::printf("%-12s window %7.1f ms, rows alone %7.1f ms, sqlite3 %7.1f ms: %.2fx (rows "
                    "alone %.2fx)\n",
                    kSortNames[s], window.sortMs[s], rowsMs[s], toolMs[s],
                    window.sortMs[s] / toolMs[s], rowsMs[s] / toolMs[s]);
    }
    return 0;
}
