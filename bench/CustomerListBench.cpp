// Times the order-entry window's two big lists on the benchmark company with one busy day of
// 2,000 orders: the customer list filled from 100,000 customers, and the list of that day's
// orders; each beside the same query run by the sqlite3 tool. Also times the window's opening
// from its menu command, which fills the list and shows the first customer's orders.
//
// Usage: CustomerListBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "core/AppState.h"
#include "customers/CustomerList.h"
#include "customers/CustomerListing.h"
#include "customers/OrderList.h"
#include "customers/OrderListing.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

double openOrderEntryWindow() {
    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::bench::BenchProgram program(messages, clock);
    ovra::MainWindow& window = program.window;
    QElapsedTimer timer;
    timer.start();
    window.runCommand(QStringLiteral("mnuOrderEntry"));
    QApplication::processEvents();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    window.close();
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const ovra::bench::BenchmarkDataFolder folder;
    ovra::bench::BenchmarkCompanyOptions options;
    options.orders += 2'000;
    options.orderLines += 8'000;
    options.busyDayOrders = 2'000;
    ovra::bench::BenchmarkCompany company;
    auto db = ovra::Database::open(folder.companyDatabasePath());
    company = ovra::bench::fillBenchmarkCompany(*db, options);

    int customerLines = 0;
    const double customersMs = ovra::bench::bestMilliseconds(kRuns, [&] {
        ovra::CustomerList list;
        list.reset(
            ovra::ListCustomers(*db, ovra::CustomerSort::Company, false, std::nullopt).lines);
        customerLines = list.count();
    });
    int dayRows = 0;
    int dayOrders = 0;
    const double dayMs = ovra::bench::bestMilliseconds(kRuns, [&] {
        ovra::OrderList list;
        list.show(ovra::OrdersOfDay(*db, company.busyDay, QString(), QStringLiteral("$")));
        dayRows = list.count();
        dayOrders = list.listing().orderCount;
    });
    const QString path = db->path();
    db.reset();
    const double customersToolMs = ovra::bench::sqliteToolMilliseconds(
        path, ovra::bench::sqlWithValues(ovra::CustomerListingSql(false), {}));
    const ovra::OrderListingQuery day = ovra::DayOrdersQuery(company.busyDay, QString());
    const double dayToolMs =
        ovra::bench::sqliteToolMilliseconds(path, ovra::bench::sqlWithValues(day.sql, day.params));
    double windowMs = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        windowMs = std::min(windowMs, openOrderEntryWindow());
    }

    std::printf("best of %d runs\n", kRuns);
    std::printf("customer list, %d lines:        %8.1f ms, sqlite3 %8.1f ms: %.2fx\n",
                customerLines, customersMs, customersToolMs, customersMs / customersToolMs);
    std::printf("day list, %d orders, %d rows: %8.1f ms, sqlite3 %8.1f ms: %.2fx\n", dayOrders,
                dayRows, dayMs, dayToolMs, dayMs / dayToolMs);
    std::printf("order-entry window opened:       %8.1f ms\n", windowMs);
    return 0;
}
