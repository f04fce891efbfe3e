#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ovra {
class Database;
}

namespace ovra::bench {

// The size of the benchmark company. The defaults are the size every window, report and save
// must handle without a visible pause; a benchmark that needs more of something adds a field
// here (and a step to the generator) rather than filling its own rows.
struct BenchmarkCompanyOptions {
    int customers = 100'000;
    int orders = 250'000;
    int orderLines = 1'000'000; // spread over the orders, one to seven lines each
    // Of the orders, this many fall on the last day of the span, a busy day for the lists of one
    // day's orders; the others spread evenly over the days before it. 0: every order spreads.
    int busyDayOrders = 0;
    // One order more, after the others on the span's last day, with this many lines (0: none):
    // the newest order, for the documents of a long order.
    int largeOrderLines = 0;
    // The first this many orders are full ones: ten lines each, an invoice and a ship-to address,
    // the fullest order the order dialog opens. Their lines come on top of orderLines.
    int fullOrders = 0;
    QDate firstDay = QDate(2020, 1, 1);
    int years = 5; // orders, inventory and bookkeeping are dated over these years
    int productLines = 20;
    int stylesPerLine = 100;
    int colorsPerStyle = 10; // a style's items: each of its colours in each of its sizes
    int sizesPerStyle = 5;
    int inventoryTransactions = 100'000; // over the tracked items: half the items
    int bookkeepingTransactions = 100'000;
    // One busy bookkeeping year on top of the rest (0: none): this many expense transactions
    // dated in the span's last year, over the expense accounts, this many new subaccounts under
    // them and this many new payees.
    int busyYearExpenses = 0;
    int busyYearSubaccounts = 50;
    int busyYearPayees = 500;
    quint64 seed = 20050406; // the same seed makes the same company, row for row

    // The company this many times its size: customers, orders and their lines, styles (and so
    // items) and the inventory and bookkeeping transactions, over the same five years.
    BenchmarkCompanyOptions scaledBy(int factor) const;
};

// The company the reports are timed on and the commands surveyed on: twice the inventory
// transactions and a busy bookkeeping year, so that the inventory and account reports have
// something to page through.
BenchmarkCompanyOptions reportBenchmarkOptions();

// The size a benchmark's command line asks for with "--scale N" (the company N times its size),
// 1 without it.
int benchmarkScale(const QStringList& arguments);

// Where the generated rows are, for benchmarks that pick keys out of them. Each range is
// first..first+count-1; the template's sample business keeps the numbers below.
struct BenchmarkCompany {
    qint64 firstCustomerNumber = 0;
    qint64 customerCount = 0;
    qint64 firstOrderNumber = 0;
    qint64 orderCount = 0;
    qint64 orderLineCount = 0;
    qint64 largeOrderNumber = 0; // the order of largeOrderLines lines, 0 without one
    qint64 fullOrderCount = 0;   // the first orders of the range: ten lines, invoice and ship-to
    qint64 firstProductLineNumber = 0;
    qint64 productLineCount = 0;
    qint64 firstStyleNumber = 0;
    qint64 styleCount = 0;
    qint64 firstItemNumber = 0;
    qint64 itemCount = 0;
    qint64 firstInventoryTransactionNumber = 0;
    qint64 inventoryTransactionCount = 0;
    qint64 firstBookkeepingTransactionNumber = 0;
    qint64 bookkeepingTransactionCount = 0;
    int busyYear = 0; // the year of the busy year's expenses, 0 without them
    qint64 firstBusyYearPayee = 0;
    qint64 busyYearPayeeCount = 0;
    int colorsPerStyle = 0;
    int sizesPerStyle = 0;
    QDate firstDay;
    QDate lastDay;
    QDate busyDay; // the day of the busy-day orders; invalid without them

    // The display number the generator gave an item of its range ("1001-RED-M").
    QString displayItemNumber(qint64 itemNumber) const;
};

// Adds the benchmark company to a company database made from the template, beside the template's
// sample business, in one transaction. The same options give the same rows.
BenchmarkCompany fillBenchmarkCompany(Database& db, const BenchmarkCompanyOptions& options = {});

} // namespace ovra::bench
