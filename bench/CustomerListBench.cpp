// Times the order-entry window's two big lists on the benchmark company (or, with --scale N, on
// that company N times its size) with one busy day of 2,000 more orders: the customer list filled
// from 100,000 customers, and the list of that day's orders; each beside the SQL a skilled
// engineer would write for the same rows, run by the sqlite3 tool and checked to list the same
// rows. Also times the window's opening from its menu command, which fills the list and shows the
// first customer's orders. Then, in the real program with its date pinned to the busy day, the
// window's commands that read a list, each driven as the user drives it, from the command to what
// it showed painted: the window thread's gaps (WindowGaps.h), the most of its own processor time
// and of its own work in one gap (the aim: 100 ms), over three rounds of every command in turn.
//
// Usage: CustomerListBench [--scale N] [--gaps]   (--gaps times the commands' gaps alone;
//        OVRA_BENCH_COMPANIES=FOLDER keeps the made company for later runs;
//        QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "KeptBenchmarkCompany.h"
#include "SqliteTool.h"
#include "WindowGaps.h"
#include "WindowThreadTimes.h"
#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "core/ui/ChildWindow.h"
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
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kCommandRounds = 3;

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

template <typename Control> Control* control(QWidget* window, const char* name) {
    auto* found = window->findChild<Control*>(QLatin1String(name));
    if (!found) {
        qFatal("no control %s", name);
    }
    return found;
}

// A press and a release in the middle of a row of a list, as a mouse clicks it.
void clickRow(QListView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QApplication::processEvents();
    const QPointF at = list->visualRect(index).center();
    const QPointF global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(list->viewport(), &release);
}

void pressKey(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, {});
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, {});
    QApplication::sendEvent(widget, &release);
}

// One command of the order-entry window as the user gives it: what comes before it (not timed),
// and the command itself, each given the window (the main window while none is open).
struct OrderEntryCommand {
    const char* name;
    std::function<void(QWidget& window)> prepare;
    std::function<void(QWidget& window)> act;
};

// The window's commands that read a list, in an order that leaves the window as it found it, so
// that the rounds meet the same lists.
std::vector<OrderEntryCommand> orderEntryCommands(ovra::MainWindow& main,
                                                  const ovra::bench::BenchmarkCompany& company) {
    const auto click = [](const char* name) {
        return [name](QWidget& window) { control<QPushButton>(&window, name)->click(); };
    };
    const auto none = [](QWidget&) {};
    const qint64 lastOrder = company.firstOrderNumber + company.orderCount - 1;
    return {
        {"Order Entry opened from its menu command (list, first customer's orders)",
         [&main](QWidget& window) {
             static_cast<ovra::ChildWindow&>(window).closeWindow();
             QApplication::processEvents();
             QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             main.showHomeScreen();
         },
         [&main](QWidget&) { main.runCommand(QStringLiteral("mnuOrderEntry")); }},
        {"a customer clicked (its orders)", none,
         [](QWidget& window) { clickRow(control<QListView>(&window, "lstCustomers"), 3); }},
        {"a last name typed in the search box (\"M\")",
         [](QWidget& window) { control<QLineEdit>(&window, "txtFindLastName")->clear(); },
         [](QWidget& window) {
             control<QLineEdit>(&window, "txtFindLastName")->insert(QStringLiteral("M"));
         }},
        {"End in the customer list", none,
         [](QWidget& window) {
             pressKey(control<QListView>(&window, "lstCustomers"), Qt::Key_End);
         }},
        {"Home, then Page Down in the customer list",
         [](QWidget& window) {
             pressKey(control<QListView>(&window, "lstCustomers"), Qt::Key_Home);
         },
         [](QWidget& window) {
             pressKey(control<QListView>(&window, "lstCustomers"), Qt::Key_PageDown);
         }},
        {"Sort: Last Name", none,
         [](QWidget& window) { control<QComboBox>(&window, "cmbSort")->setCurrentIndex(1); }},
        {"Sort: Customer Number", none,
         [](QWidget& window) { control<QComboBox>(&window, "cmbSort")->setCurrentIndex(2); }},
        {"Sort: Company", none,
         [](QWidget& window) { control<QComboBox>(&window, "cmbSort")->setCurrentIndex(0); }},
        {"Inactive Customers ticked", none,
         [](QWidget& window) { control<QCheckBox>(&window, "chkInactive")->click(); }},
        {"Inactive Customers unticked", none,
         [](QWidget& window) { control<QCheckBox>(&window, "chkInactive")->click(); }},
        {"Show Find unticked", none,
         [](QWidget& window) { control<QCheckBox>(&window, "chkShowFind")->click(); }},
        {"Show Find ticked", none,
         [](QWidget& window) { control<QCheckBox>(&window, "chkShowFind")->click(); }},
        {"Find by last name (\"SM\")",
         [](QWidget& window) {
             control<QLineEdit>(&window, "txtFilterLastName")->setText(QStringLiteral("SM"));
         },
         click("cmdFilter")},
        {"Find by order number",
         [lastOrder](QWidget& window) {
             control<QPushButton>(&window, "cmdClearFilter")->click();
             control<QComboBox>(&window, "cmbFind")->setCurrentIndex(1);
             control<QLineEdit>(&window, "txtFind")->setText(QString::number(lastOrder));
         },
         click("cmdFilter")},
        {"All", [](QWidget& window) { control<QComboBox>(&window, "cmbFind")->setCurrentIndex(0); },
         click("cmdShowAll")},
        {"By Date (the busy day)", none, click("cmdByDate")},
        {"a day earlier (the day before the busy one)", none,
         [](QWidget& window) {
             control<QScrollBar>(&window, "vscDay")
                 ->triggerAction(QAbstractSlider::SliderSingleStepSub);
         }},
        {"a day later (the busy day again)", none,
         [](QWidget& window) {
             control<QScrollBar>(&window, "vscDay")
                 ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         }},
        {"By Customer (the list again, the selected order's customer)", none,
         click("cmdByCustomer")},
    };
}

// The window's commands in the real program, its date pinned to the busy day: each one's gaps,
// the worst of the rounds.
void timeOrderEntryCommands(const ovra::bench::BenchmarkCompany& company) {
    ovra::FixedClock clock(QDateTime(company.busyDay, QTime(12, 0)));
    ovra::MessageBoxes messages;
    ovra::bench::BenchProgram program(messages, clock);
    ovra::MainWindow& main = program.window;
    program.state.options.isListAllCustomers = true;
    program.state.options.isShowFind = true;
    program.state.options.customerSortOption = 1;
    ovra::OptionsStore(program.state).saveNumberOptions();
    main.runCommand(QStringLiteral("mnuOrderEntry"));
    QApplication::processEvents();
    const std::vector<OrderEntryCommand> commands = orderEntryCommands(main, company);
    std::vector<ovra::bench::WindowGaps> worst(commands.size());
    for (int round = 0; round < kCommandRounds; ++round) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const auto window = [&main]() -> QWidget& {
                QWidget* open = main.openChild(ovra::WindowId::OrderEntry);
                return open ? *open : main;
            };
            commands[i].prepare(window());
            QApplication::processEvents();
            worst[i].add(ovra::bench::timeWindowGaps(
                [&command = commands[i], &shown = window()] { command.act(shown); }));
        }
    }
    std::printf("Order Entry's commands, from the command to what it showed painted, the worst of "
                "%d rounds (load %s):\n",
                kCommandRounds, qPrintable(ovra::bench::loadAverages()));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        std::printf("  %-66s %s\n", commands[i].name, qPrintable(worst[i].text()));
    }
}

} // namespace

int main(int argc, char** argv) {
    ovra::Application app(argc, argv);
    ovra::bench::watchWindowThread();
    const ovra::bench::BenchmarkDataFolder folder;
    const int scale = ovra::bench::benchmarkScale(app.arguments());
    ovra::bench::BenchmarkCompanyOptions options =
        ovra::bench::BenchmarkCompanyOptions{}.scaledBy(scale);
    options.orders += 2'000;
    options.orderLines += 8'000;
    options.busyDayOrders = 2'000;
    const ovra::bench::BenchmarkCompany company =
        ovra::bench::keptBenchmarkCompany(folder.companyDatabasePath(), options);
    if (app.arguments().contains(QStringLiteral("--gaps"))) {
        timeOrderEntryCommands(company);
        return 0;
    }
    auto db = ovra::Database::open(folder.companyDatabasePath());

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

    std::printf("x%d: best of %d runs, the program's and the tool's taken in turn (load %s)\n",
                scale, kRuns, qPrintable(ovra::bench::loadAverages()));
    std::printf("customer list, %d lines: %8.1f ms, sqlite3 %8.1f ms: %.2fx\n", customers.count(),
                customersMs.program, customersMs.tool, customersMs.ratio());
    std::printf("day list, %d orders in %d rows (%lld order lines): %8.1f ms, sqlite3 %8.1f ms: "
                "%.2fx\n",
                day.listing().orderCount, day.count(), qint64(dayRows.size()), dayMs.program,
                dayMs.tool, dayMs.ratio());
    std::printf("order-entry window opened from its menu command: %8.1f ms\n", windowMs);
    timeOrderEntryCommands(company);
    return 0;
}
