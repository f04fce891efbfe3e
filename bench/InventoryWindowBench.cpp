// Times the inventory window's item list on the benchmark company's 100,000 items: "ALL LINES"
// in each of the five sorts, from the user's choice to the painted list (the rows read, their
// fixed-column texts built, the first item's transactions listed), beside the same SELECT run by
// the sqlite3 tool. Also the rows alone, read and made into texts without the window.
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

struct WindowTimes {
    std::array<double, kSorts.size()> sortMs;
    int rows = 0;
};

// Opens the window, chooses "ALL LINES", then each sort in turn (from another sort, so that each
// choice lists afresh); the best of the runs for each sort.
WindowTimes windowTimes() {
    WindowTimes times;
    times.sortMs.fill(1e300);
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
    auto* items = inventory->findChild<QListView*>(QStringLiteral("lstItems"));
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
        }
    }
    times.rows = items->model()->rowCount();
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
    std::array<double, kSorts.size()> toolMs{};
    for (std::size_t s = 0; s < kSorts.size(); ++s) {
        const ovra::InventoryItemsQuery query =
            ovra::inventoryItemsQueryOf(ovra::ItemScope::allLines(), kSorts[s]);
        toolMs[s] = ovra::bench::sqliteToolMilliseconds(
            path, ovra::bench::sqlWithValues(query.sql, query.params));
    }
    const WindowTimes window = windowTimes();

    std::printf("\"ALL LINES\", %d items, best of %d runs\n", window.rows, kRuns);
    for (std::size_t s = 0; s < kSorts.size(); ++s) {
        std::printf("%-12s window %7.1f ms, rows alone %7.1f ms, sqlite3 %7.1f ms: %.2fx (rows "
                    "alone %.2fx)\n",
                    kSortNames[s], window.sortMs[s], rowsMs[s], toolMs[s],
                    window.sortMs[s] / toolMs[s], rowsMs[s] / toolMs[s]);
    }
    return 0;
}
