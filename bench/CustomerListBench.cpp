// Times the order-entry window's two big lists on the benchmark company with one busy day of
// 2,000 orders: the customer list filled from 100,000 customers, and the list of that day's
// orders; each beside the SQL a skilled engineer would write for the same rows, run by the
// sqlite3 tool and checked to list the same rows. Also times the window's opening from its menu
// command, which fills the list and shows the first customer's orders.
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
#include "platform/StoredValues.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

// The customer list as SQL: the active customers, each line made as the list shows it in the
// company sort (the name, the display number, the place), in the order of the line's text
// without apostrophes and case (the names are plain ASCII, which the engine's NOCASE folds as
// the program folds them), customers of the same text in the order they were added.
const QString kCustomerLines = QStringLiteral(
    "SELECT CASE WHEN CompanyName <> LastName COLLATE BINARY THEN CompanyName\n"
    " ELSE LastName || ', ' || FirstName END || ' (' || CAST(DisplayCustomerNumber AS INTEGER)\n"
    " || ') ' || city || ', ' || CASE WHEN State IN ('A1', 'A2', 'A3', 'A4') THEN 'AE'\n"
    " ELSE State END || ' ' || zip AS line FROM Customer WHERE Status <> 'I'\n"
    " ORDER BY trim(replace(line, '''', '')) COLLATE NOCASE, rowid;");

// The day's orders with their customer, invoice and lines, each line with its item's style,
// colour and size, as the day list shows them: one row per order line (one for an order
// without lines), the orders by number.
QString dayOrdersSql(const QDate& day) {
    return QStringLiteral(
               "SELECT h.OrderNumber, h.OrderDate, h.PaidDate, h.ShipDate, h.ShippedStatus,\n"
               " h.OrderTotal, h.ShippingCharge, h.Tax, h.InvoiceCustomer, Invoice.InvoiceNumber,\n"
               " Customer.DisplayCustomerNumber, Customer.CompanyName, Customer.FirstName,\n"
               " Customer.LastName, l.Quantity, Style.Description, Color.ColorCode,\n"
               " Size.Description, l.Price FROM OrderHeader h\n"
               " LEFT JOIN Customer USING (CustomerNumber) LEFT JOIN Invoice USING (OrderNumber)\n"
               " LEFT JOIN OrderDetail l USING (OrderNumber)\n"
               " LEFT JOIN Item ON Item.ItemNumber = l.ItemNumber\n"
               " LEFT JOIN Style ON Style.StyleNumber = Item.StyleNumber\n"
               " LEFT JOIN Color ON Color.ColorNumber = Item.ColorNumber\n"
               " LEFT JOIN Size ON Size.SizeNumber = Item.SizeNumber\n"
               " WHERE h.OrderDate >= '%1' AND h.OrderDate < '%2'\n"
               " ORDER BY h.OrderNumber, l.LineNumber;")
        .arg(ovra::storedDate(day), ovra::storedDate(day.addDays(1)));
}

// The orders of the day list in their order, once each: every row of an order carries its
// number.
QStringList listedOrders(const ovra::OrderList& list) {
    QStringList orders;
    for (int row = 0; row < list.count(); ++row) {
        const QString order = QString::number(list.orderNumberAt(row));
        if (list.orderNumberAt(row) != 0 && (orders.isEmpty() || orders.last() != order)) {
            orders << order;
        }
    }
    return orders;
}

// The orders of the tool's rows in their order, once each.
QStringList printedOrders(const QStringList& rows) {
    QStringList orders;
    for (const QString& row : rows) {
        const QString order = row.section(QLatin1Char('|'), 0, 0);
        if (orders.isEmpty() || orders.last() != order) {
            orders << order;
        }
    }
    return orders;
}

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
    ovra::Application app(argc, argv);
    const ovra::bench::BenchmarkDataFolder folder;
    ovra::bench::BenchmarkCompanyOptions options;
    options.orders += 2'000;
    options.orderLines += 8'000;
    options.busyDayOrders = 2'000;
    ovra::bench::BenchmarkCompany company;
    auto db = ovra::Database::open(folder.companyDatabasePath());
    company = ovra::bench::fillBenchmarkCompany(*db, options);

    const QString path = db->path();
    const QString daySql = dayOrdersSql(company.busyDay);
    ovra::CustomerList customers;
    const ovra::bench::InterleavedBest customersMs = ovra::bench::interleavedBest(
        kRuns,
        [&] {
            return ovra::bench::milliseconds([&] {
                customers.reset(
                    ovra::ListCustomers(*db, ovra::CustomerSort::Company, false, std::nullopt)
                        .lines);
            });
        },
        [&] { return ovra::bench::sqliteToolRunMilliseconds(path, kCustomerLines); });
    ovra::OrderList day;
    const ovra::bench::InterleavedBest dayMs = ovra::bench::interleavedBest(
        kRuns,
        [&] {
            return ovra::bench::milliseconds([&] {
                day.show(ovra::OrdersOfDay(*db, company.busyDay, QString(), QStringLiteral("$")));
            });
        },
        [&] { return ovra::bench::sqliteToolRunMilliseconds(path, daySql); });
    db.reset();

    QStringList customerLines;
    for (int row = 0; row < customers.count(); ++row) {
        customerLines << customers.textAt(row);
    }
    ovra::bench::sameRows("customer list", customerLines,
                          ovra::bench::sqliteToolRows(path, kCustomerLines));
    const QStringList dayRows = ovra::bench::sqliteToolRows(path, daySql);
    ovra::bench::sameRows("day list's orders", listedOrders(day), printedOrders(dayRows));
    double windowMs = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        windowMs = std::min(windowMs, openOrderEntryWindow());
    }

    std::printf("best of %d runs, the program's and the tool's taken in turn (load %s)\n", kRuns,
                qPrintable(ovra::bench::loadAverages()));
    std::printf("customer list, %d lines: %8.1f ms, sqlite3 %8.1f ms: %.2fx\n", customers.count(),
                customersMs.program, customersMs.tool, customersMs.ratio());
    std::printf("day list, %d orders in %d rows (%lld order lines): %8.1f ms, sqlite3 %8.1f ms: "
                "%.2fx\n",
                day.listing().orderCount, day.count(), qint64(dayRows.size()), dayMs.program,
                dayMs.tool, dayMs.ratio());
    std::printf("order-entry window opened from its menu command: %8.1f ms\n", windowMs);
    return 0;
}
