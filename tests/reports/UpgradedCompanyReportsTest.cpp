/*
 * Builds companies in older saved layouts, plus a version 3 company, upgrades each with the
 * program's own upgrade, and then checks every date-driven read against plain SQL over the
 * upgraded rows. For each read, compare appends the figure the program shows and the figure
 * reckoned by SQL, under the read's name, to two parallel lists. One QCOMPARE at the end then
 * shows every read that differs at once. The SQL dates a line by its own date copy, or by its
 * order's date when the copy is null or empty, and counts only lines whose item exists.
 */
#include "OldDatabaseFixtures.h"
#include "ReportFill.h"
#include "ReportLines.h"
#include "ScriptedMessages.h"
#include "StoredOptions.h"
#include "TestRegistry.h"
#include "Version3Company.h"
#include "books/TransactionList.h"
#include "core/NumberFormatting.h"
#include "customers/OrderListing.h"
#include "mailing/EmailListBuilder.h"
#include "mailing/LabelBuilder.h"
#include "receipts/ReceiptPrintRange.h"
#include "reports/CustomersReport.h"
#include "reports/ProfitLossReport.h"
#include "reports/ReceivablesReport.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesReport.h"
#include "schema/DataModel.h"
#include "schema/UpgradeDatabase.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace ovra;
using ovra::schema::Layout;
using test::ReportFill;

namespace {

// Makes a company as an older program left it, at `path`.
using OldCompany = std::function<void(const QString& path)>;

// Wraps the layout in a callable so that layout fixtures and the version 3 maker can share one
// data column.
OldCompany oldFixture(Layout layout) {
    return [layout](const QString& path) { test::createOldCompanyDatabase(path, layout); };
}

// Orders of two lines each on 1 June 2004, with no paid date on any order and no date on any line.
OldCompany version3Company() {
    return [](const QString& path) {
        bench::Version3CompanyOptions options;
        // 40 orders, 7 customers and 5 items.
        options.orders = 40;
        options.customers = 7;
        options.items = 5;
        bench::createVersion3Company(*Database::open(path, Database::OpenMode::Create), options);
    };
}

// Every period of the reports: the whole span of both models.
const QDate kFirstDay(2000, 1, 1);
// The reads' criteria take this as their last day, while the SQL period below uses the day after
// it as an exclusive bound, so that times on the last day still count.
const QDate kLastDay(2009, 12, 31);

// A line's date as the statements below read it: its copy, or its order's where it has none.
QString lineDate(const char* column) {
    // For "OrderDate" this gives coalesce(nullif(d.OrderDate, ''), h.OrderDate): an empty copy
    // counts as missing, just as a null one does.
    return QStringLiteral("coalesce(nullif(d.%1, ''), h.%1)").arg(QLatin1String(column));
}

// The join to Item leaves out any line whose item row is gone.
const QString kCountedLines =
    QStringLiteral(" FROM OrderDetail d JOIN OrderHeader h ON h.OrderNumber = d.OrderNumber"
                   " JOIN Item i ON i.ItemNumber = d.ItemNumber");

// Formats a stored currency integer with two decimals and, optionally, a symbol.
QString money(const QVariant& stored, const QString& symbol = {}) {
    return FormatPicture(Currency::fromStored(stored.toLongLong()), QStringLiteral("#,###,##0.00"),
                         symbol);
}

// Strips the symbol and the grouping commas from a shown amount and formats it again through
// money. For example, "$1,234.50" becomes "1,234.50", so both sides compare in the same form.
QString moneyIn(const QString& text, const QString& symbol) {
    QString plain = text;
    return money(Currency::parse(plain.remove(symbol).remove(QLatin1Char(',')))->stored());
}

// Exactly one gives "1 Order"; any other count, zero included, gives the plural.
QString ordersText(const QVariant& count) {
    return count.toLongLong() == 1 ? QStringLiteral("1 Order")
                                   : FormatCount(count.toLongLong()) + QStringLiteral(" Orders");
}

} // namespace

Q_DECLARE_METATYPE(OldCompany)

// A company that older programs saved, with orders and lines that have no dates (an order without
// an order date, lines without their copies of their order's dates, orders without a paid date),
// upgraded by the program's own upgrade: every read by date runs, and its figures are the sums of
// the rows with each line at its order's date and an order without a date in no period, as plain
// SQL over the rows reckons them.
class UpgradedCompanyReportsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void everyReadByDateAddsUpTheRows_data() {
        QTest::addColumn<OldCompany>("make");
        QTest::addColumn<QDate>("busyDay"); // a day with orders
        QTest::newRow("layout 3") << oldFixture(Layout::V30) << QDate(2004, 3, 1);
        QTest::newRow("layout 4") << oldFixture(Layout::V40) << QDate(2004, 11, 2);
        QTest::newRow("layout 5") << oldFixture(Layout::V50) << QDate(2005, 1, 21);
        QTest::newRow("layout 5.1") << oldFixture(Layout::V51) << QDate(2005, 3, 2);
        QTest::newRow("a version 3 company") << version3Company() << QDate(2004, 6, 1);
    }
    void everyReadByDateAddsUpTheRows() {
        QFETCH(OldCompany, make);
        QFETCH(QDate, busyDay);
        // Each data row writes its own file inside dir_, which lives as long as the test object.
        const QString path =
            dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".mdb"));
        make(path);
        auto db = Database::open(path);
        schema::createConnectionWorkTables(*db);
        test::ScriptedMessages messages;
        schema::UpgradeDatabase(*db, path, messages);
        const OptionValues options = test::storedOptions(*db);
        const QString symbol = options.currencySymbol;
        // A half-open span from 1 January 2000 up to, but not including, 1 January 2010.
        const QVariantList period{QDate(kFirstDay), QDate(kLastDay.addDays(1))};
        const auto sql = [&](const QString& statement, const QVariantList& params = {}) {
            return db->scalar(statement, params);
        };

        // Each figure as the program shows it beside the same figure from the rows.
        QStringList figures;
        QStringList fromRows;
        // Both lists get the same prefix, so a mismatch shows which read differs.
        const auto compare = [&](const char* read, const QString& shown, const QString& summed) {
            figures << QStringLiteral("%1: %2").arg(QLatin1String(read), shown);
            fromRows << QStringLiteral("%1: %2").arg(QLatin1String(read), summed);
        };

        ReportCriteria criteria;
        criteria.startDate = kFirstDay;
        criteria.endDate = kLastDay;
        // The Sales total and quantity, dated once by order date and once by paid date. The SQL
        // uses the matching line date.
        for (const bool byOrderDate : {true, false}) {
            criteria.isByOrderDate = byOrderDate;
            const QString date = lineDate(byOrderDate ? "OrderDate" : "PaidDate");
            const ReportData sales = ReportFill(*db)(
                [&](Database& reader) { return buildSalesReport(reader, criteria, {}, options); });
            compare(
                byOrderDate ? "Sales" : "Sales by paid date",
                moneyIn(sales.header.value("TotalSales"), symbol) + QLatin1Char(' ') +
                    sales.header.value("TotalQuantity"),
                money(sql(QStringLiteral("SELECT coalesce(sum(d.Quantity * d.Price), 0)") +
                              kCountedLines + QStringLiteral(" WHERE %1 >= ? AND %1 < ?").arg(date),
                          period)) +
                    QLatin1Char(' ') +
                    FormatCount(sql(QStringLiteral("SELECT coalesce(sum(d.Quantity), 0)") +
                                        kCountedLines +
                                        QStringLiteral(" WHERE %1 >= ? AND %1 < ?").arg(date),
                                    period)
                                    .toLongLong()));
        }
        // Set back for the Customers report further down, which reads criteria.
        criteria.isByOrderDate = true;

        const QString orderDate = lineDate("OrderDate");
        ReportCriteria year;
        // The calendar year of the row's busy day.
        chooseWholeYear(year, busyDay.year());
        const ReportData months = ReportFill(*db)(
            [&](Database& reader) { return buildSalesByMonthReport(reader, year, {}, options); });
        const QString monthFields[] = {"JanTotal", "FebTotal", "MarTotal", "AprTotal",
                                       "MayTotal", "JunTotal", "JulTotal", "AugTotal",
                                       "SepTotal", "OctTotal", "NovTotal", "DecTotal"};
        // For each month, SQL matches lines whose date begins with "YYYY-MM", for example
        // "2004-03". The report's picture has no cents, and only January carries the currency
        // symbol.
        for (int month = 1; month <= 12; ++month) {
            compare("Sales by Month", months.header.value(monthFields[month - 1]),
                    FormatPicture(
                        Currency::fromStored(
                            sql(QStringLiteral("SELECT coalesce(sum(d.Quantity * d.Price), 0)") +
                                    kCountedLines +
                                    QStringLiteral(" WHERE substr(%1, 1, 7) = ?").arg(orderDate),
                                {QStringLiteral("%1-%2")
                                     .arg(busyDay.year())
                                     .arg(month, 2, 10, QLatin1Char('0'))})
                                .toLongLong()),
                        QStringLiteral("##,###,##0"), month == 1 ? symbol : QString()));
        }

        const QDate yearEnd(2005, 12, 31);
        ReportCriteria years;
        // Five year columns ending with 2005. Column c covers the year 2000 + c, so column 1 is
        // 2001 and column 5 is 2005.
        chooseSalesByYearPeriod(years, 0, yearEnd);
        const ReportData byYear = ReportFill(*db)([&](Database& reader) {
            return buildSalesByYearReport(reader, years, {}, options, yearEnd);
        });
        for (int column = 1; column <= 5; ++column) {
            compare("Sales by Year", byYear.header.value(QStringLiteral("Year%1Total").arg(column)),
                    money(sql(QStringLiteral("SELECT coalesce(sum(d.Quantity * d.Price), 0)") +
                                  kCountedLines +
                                  QStringLiteral(" WHERE substr(%1, 1, 4) = ?").arg(orderDate),
                              {QString::number(yearEnd.year() - 5 + column)}),
                          symbol));
        }

        const QStringList customers = test::reportLines(ReportFill(*db)([&](Database& reader) {
            return buildCustomersReport(reader, criteria, true, options).data;
        }));
        // Orders with at least one counted line whose line date falls in the period.
        const QString listed =
            QStringLiteral(
                " FROM OrderHeader h WHERE EXISTS (SELECT 1 FROM OrderDetail d JOIN Item i ON"
                " i.ItemNumber = d.ItemNumber WHERE d.OrderNumber = h.OrderNumber AND %1 >= ? AND"
                " %1 < ?)")
                .arg(orderDate);
        // Joins the first two of the report's last three rows. For example, "$100.00 Total
        // Amount||| 3 Orders|||".
        compare("Customers by Order Date", customers.mid(customers.size() - 3, 2).join(' '),
                money(sql(QStringLiteral("SELECT coalesce(sum(h.OrderTotal), 0)") + listed, period),
                      symbol) +
                    QStringLiteral(" Total Amount||| ") +
                    ordersText(sql(QStringLiteral("SELECT count(*)") + listed, period)) +
                    QStringLiteral("|||"));

        // Filters orders by a date column of their own, not by their lines.
        const QString ordersOfPeriod =
            QStringLiteral(" FROM OrderHeader h WHERE h.%1 >= ? AND h.%1 < ?");
        // Gross sales taken from order entry, once by order date and once by paid date. They are
        // checked against the order totals of the whole span, and the account income against those
        // of the busy year.
        for (const bool byPaidDate : {false, true}) {
            OptionValues gross = options;
            gross.isGrossSalesFromOrderEntry = true;
            gross.isGrossSalesByPaidDate = byPaidDate;
            compare(
                byPaidDate ? "Profit and Loss by paid date" : "Profit and Loss",
                test::reportLines(ReportFill(*db)([&](Database& reader) {
                    return buildProfitLoss(reader, kFirstDay, kLastDay, false, gross);
                }))
                    .filter(QStringLiteral("Gross Sales"))
                    .join(' '),
                QStringLiteral("|||Gross Sales|%1||")
                    .arg(money(sql(QStringLiteral("SELECT coalesce(sum(h.OrderTotal), 0)") +
                                       ordersOfPeriod.arg(byPaidDate ? "PaidDate" : "OrderDate"),
                                   period))));
            // Income accounts for the busy year. The daily gross sales are summed and compared
            // with the order totals from 1 January of that year to 1 January of the next.
            TransactionListRequest income;
            income.accountType = 1;
            income.period = {busyDay.year()};
            income.isGrossSalesFromOrderEntry = true;
            income.isGrossSalesByPaidDate = byPaidDate;
            Currency days;
            for (const GrossSalesDay& day : LoadTransactionList(*db, income).dailyGrossSales) {
                days += day.salesAmount;
            }
            compare("Account Transactions' income", money(days.stored()),
                    money(sql(QStringLiteral("SELECT coalesce(sum(h.OrderTotal), 0)") +
                                  ordersOfPeriod.arg(byPaidDate ? "PaidDate" : "OrderDate"),
                              {QDate(busyDay.year(), 1, 1), QDate(busyDay.year() + 1, 1, 1)})));
        }

        // An order counts as unpaid when its paid date is null, empty, or this stored date.
        const QString notPaid = QStringLiteral(
            " AND (h.PaidDate IS NULL OR h.PaidDate = '' OR h.PaidDate = '1953-05-22 00:00:00')");
        // Unpaid orders use the not-paid filter; orders not shipped are those with ShippedStatus
        // 2. Both the row count and the total are compared.
        for (const ReceivablesKind kind : {ReceivablesKind::Unpaid, ReceivablesKind::NotShipped}) {
            const ReportData report = ReportFill(*db)([&](Database& reader) {
                return buildReceivablesReport(reader, kind, {kFirstDay, kLastDay}, {}, options,
                                              kLastDay);
            });
            const QString orders =
                ordersOfPeriod.arg("OrderDate") +
                (kind == ReceivablesKind::Unpaid ? notPaid
                                                 : QStringLiteral(" AND h.ShippedStatus = 2"));
            compare(kind == ReceivablesKind::Unpaid ? "Accounts Receivable" : "Orders Not Shipped",
                    QString::number(report.rowCount()) + QLatin1Char(' ') +
                        moneyIn(report.header.value("Total"), symbol),
                    sql(QStringLiteral("SELECT count(*)") + orders, period).toString() +
                        QLatin1Char(' ') +
                        money(sql(QStringLiteral("SELECT coalesce(sum(h.OrderTotal), 0)") + orders,
                                  period)));
        }

        const QVariantList busy{QDate(busyDay), QDate(busyDay.addDays(1))};
        // One separator per order of the busy day. The SQL counts only orders whose customer row
        // exists.
        const std::vector<LabelEntry> labels =
            LabelBuilder(*db, 1).ordersOfDay(busyDay, true, false);
        compare("the labels of a day",
                QString::number(std::count_if(
                    labels.cbegin(), labels.cend(),
                    [](const LabelEntry& line) { return line.slot == kSeparatorSlot; })),
                sql(QStringLiteral("SELECT count(*)") + ordersOfPeriod.arg("OrderDate") +
                        QStringLiteral(" AND h.CustomerNumber IN (SELECT CustomerNumber FROM"
                                       " Customer)"),
                    busy)
                    .toString());
        compare("the list of a day", OrdersOfDay(*db, busyDay, {}, symbol).countText(),
                ordersText(sql(QStringLiteral("SELECT count(*)") + ordersOfPeriod.arg("OrderDate"),
                               busy)));

        // Receipts chosen by order date across the whole span, up to 100,000 of them. These are
        // matched against the orders with ShippedStatus 1, 2 or 3.
        ReceiptPrintRange range;
        range.choice = PrintRangeChoice::OrderDates;
        range.startDate = kFirstDay;
        range.endDate = kLastDay;
        compare("the receipts of a range of dates",
                QString::number(selectReceiptsToPrint(*db, range, 100'000).orders.size()),
                sql(QStringLiteral("SELECT count(*)") + ordersOfPeriod.arg("OrderDate") +
                        QStringLiteral(" AND h.ShippedStatus IN (1, 2, 3)"),
                    period)
                    .toString());

        EmailListChoices choices;
        // A customer bound high enough to take in every customer, with inactive customers and
        // those without e-mail contact included. Only the dates limit the list.
        choices.toCustomer = 1e9;
        choices.includeInactive = true;
        choices.includeNoEmailContact = true;
        choices.allOrderDates = false;
        choices.start = kFirstDay;
        choices.end = kLastDay;
        // Counts customers with an e-mail address and a nonzero display number who have an order
        // in the period by both the order's date and a line's date. period + period supplies the
        // four parameters.
        compare("the e-mail list by dates",
                QString::number(selectEmailAddresses(*db, choices).size()),
                sql(QStringLiteral("SELECT count(*) FROM Customer c WHERE c.Email <> '' AND"
                                   " c.DisplayCustomerNumber <> 0 AND EXISTS (SELECT 1 FROM"
                                   " OrderDetail d JOIN OrderHeader h ON h.OrderNumber ="
                                   " d.OrderNumber WHERE h.CustomerNumber = c.CustomerNumber AND"
                                   " h.OrderDate >= ? AND h.OrderDate < ? AND %1 >= ? AND %1 < ?)")
                        .arg(orderDate),
                    period + period)
                    .toString());

        // The one check: every read's shown figure must equal its SQL figure.
        QCOMPARE(figures, fromRows);
    }
};

OVRA_TEST(UpgradedCompanyReportsTest)
#include "UpgradedCompanyReportsTest.moc"
