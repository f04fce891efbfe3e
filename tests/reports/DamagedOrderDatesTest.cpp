/*
 * Checks how every read that takes orders by their dates treats the dates stored for orders and
 * their lines: sales by day, month and year, customers, receivables, the e-mail list, labels,
 * receipt selection, one receipt, profit and loss, and daily gross sales. Each data row stores one
 * value through SpoiltValues, runs a DateRead closure that turns the read's result into one text,
 * and compares that text with the expected figures or with the refusal message of
 * DamagedStoredValue. All rows share one company database opened in initTestCase, with the sales
 * fixture added and the options read once, so every row must leave the stored values as it found
 * them. A second test stores times of day and checks that lines stay in their day, month and day
 * of sales.
 */
#include "DataFolderFixture.h"
#include "ReportFill.h"
#include "ReportLines.h"
#include "SalesFixture.h"
#include "StoredOptions.h"
#include "TestRegistry.h"
#include "books/TransactionList.h"
#include "mailing/EmailListBuilder.h"
#include "mailing/LabelBuilder.h"
#include "platform/DatabaseError.h"
#include "receipts/ReceiptDocument.h"
#include "receipts/ReceiptPrintRange.h"
#include "reports/CustomersReport.h"
#include "reports/ProfitLossReport.h"
#include "reports/ReceivablesReport.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesReport.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;

namespace {

// One read that takes orders by their dates, made on the company as it stands (a report's fill
// through `fill`, as the report windows fill it): its figures as one text.
using DateRead = std::function<QString(Database&, ReportFill& fill, const OptionValues&)>;

// Criteria for 1 to 31 March (kMarchFirst to kMarchLast), shared by the sales and customers reads
// and by the time-of-day test.
ReportCriteria march() {
    ReportCriteria criteria;
    criteria.startDate = kMarchFirst;
    criteria.endDate = kMarchLast;
    return criteria;
}

// Joins the header values of the names, in the order given, with '|'. For example
// {"TotalQuantity", "TotalSales"} gives "1,238|$1,255.75".
QString fields(const ReportData& data, const QStringList& names) {
    QStringList values;
    for (const QString& name : names) {
        values << data.header.value(name);
    }
    return values.join(QLatin1Char('|'));
}

// The view and the date choice are captured by value because the closure runs long after this call
// returns. The text is the two totals, a space, then only the lines holding "/2005" (the day
// rows). A view without any day rows therefore ends in a bare space, as in "1,238|$1,255.75 ".
DateRead sales(SalesReportView view = {}, bool byOrderDate = true) {
    return [view, byOrderDate](Database&, ReportFill& fill, const OptionValues& options) {
        ReportCriteria criteria = march();
        criteria.isByOrderDate = byOrderDate;
        const ReportData data =
            fill([&](Database& db) { return buildSalesReport(db, criteria, view, options); });
        return fields(data, {"TotalQuantity", "TotalSales"}) + QLatin1Char(' ') +
               reportLines(data).filter(QStringLiteral("/2005")).join(QLatin1Char(' '));
    };
}

// Builds the whole of 2005 and keeps only the February and March totals, so a line that moves
// between those months, or drops out of both, changes the text.
DateRead salesByMonth() {
    return [](Database&, ReportFill& fill, const OptionValues& options) {
        ReportCriteria criteria;
        chooseWholeYear(criteria, 2005);
        return fields(
            fill([&](Database& db) { return buildSalesByMonthReport(db, criteria, {}, options); }),
            {"FebTotal", "MarTotal"});
    };
}

// The same end date, 31 December 2006, goes both to the period chooser and to the builder. Only
// the Year3Total and Year4Total headers are compared.
DateRead salesByYear() {
    return [](Database&, ReportFill& fill, const OptionValues& options) {
        ReportCriteria criteria;
        chooseSalesByYearPeriod(criteria, 0, {2006, 12, 31});
        return fields(fill([&](Database& db) {
                          return buildSalesByYearReport(db, criteria, {}, options, {2006, 12, 31});
                      }),
                      {"Year3Total", "Year4Total"});
    };
}

// The report lines are those of the fill's data. Lines beginning with "|||" are dropped, and only
// the first two '|' fields of each other line are kept, which for an order row is its date and
// order number, e.g. "3/15/2005|1001".
DateRead customers(ReturnsChoice returns = ReturnsChoice::Include) {
    return [returns](Database&, ReportFill& fill, const OptionValues& options) {
        ReportCriteria criteria = march();
        criteria.returns = returns;
        QStringList orders;
        for (const QString& line : reportLines(fill([&](Database& db) {
                 return buildCustomersReport(db, criteria, true, options).data;
             }))) {
            if (!line.startsWith(QLatin1String("|||"))) {
                orders << line.section(QLatin1Char('|'), 0, 1);
            }
        }
        return orders.join(QLatin1Char(' '));
    };
}

// Orders of March are reported as of kMarchLast. Each line keeps its first three '|' fields, e.g.
// "3/1/2005|30|1002", after the TotalLine and Total headers.
DateRead receivables(ReceivablesKind kind) {
    return [kind](Database&, ReportFill& fill, const OptionValues& options) {
        const ReportData data = fill([&](Database& db) {
            return buildReceivablesReport(db, kind, {kMarchFirst, kMarchLast}, {}, options,
                                          kMarchLast);
        });
        QStringList orders;
        for (const QString& line : reportLines(data)) {
            orders << line.section(QLatin1Char('|'), 0, 2);
        }
        return fields(data, {"TotalLine", "Total"}) + QLatin1Char(' ') +
               orders.join(QLatin1Char(' '));
    };
}

// The customers with a cap among the lines of 15 to 20 March: Acme's order 1001 only.
DateRead emailList(qint64 caps) {
    // Only this closure and the other direct reads below use the database argument; they ignore
    // the fill and, except for the receipt, the options.
    return [caps](Database& db, ReportFill&, const OptionValues&) {
        EmailListChoices choices;
        choices.toCustomer = 1e9;
        choices.includeNoEmailContact = true;
        choices.allOrderDates = false;
        choices.start = QDate(2005, 3, 15);
        choices.end = QDate(2005, 3, 20);
        choices.allProducts = false;
        // With allProducts false, only the product in chosenStyles narrows the selection, so the
        // caps id from the fixture picks the customers whose lines include caps.
        choices.chosenStyles = {caps};
        return selectEmailAddresses(db, choices).join(QLatin1Char(' '));
    };
}

// Labels for the orders of 15 March, each label's text joined with '|'. Damaging order 1001's date
// either keeps Acme's label or, when absent, leaves the text empty.
DateRead labelsOfADay() {
    return [](Database& db, ReportFill&, const OptionValues&) {
        QStringList labels;
        for (const LabelEntry& label :
             LabelBuilder(db, 1).ordersOfDay({2005, 3, 15}, true, false)) {
            labels << label.text;
        }
        return labels.join(QLatin1Char('|'));
    };
}

// The order numbers selected to print for order dates from 10 to 20 March, in the order returned,
// e.g. "1006 1001 1007".
DateRead receiptsByDates() {
    return [](Database& db, ReportFill&, const OptionValues&) {
        ReceiptPrintRange range;
        range.choice = PrintRangeChoice::OrderDates;
        range.startDate = QDate(2005, 3, 10);
        range.endDate = QDate(2005, 3, 20);
        QStringList orders;
        for (const qint64 order : selectReceiptsToPrint(db, range, 100).orders) {
            orders << QString::number(order);
        }
        return orders.join(QLatin1Char(' '));
    };
}

// The options are taken by value, so the two gross-sales flags set here never reach the options_
// that later rows share. Only the "Gross Sales" line of the year's report is kept.
DateRead profitAndLoss(bool byPaidDate) {
    return [byPaidDate](Database&, ReportFill& fill, OptionValues options) {
        options.isGrossSalesFromOrderEntry = true;
        options.isGrossSalesByPaidDate = byPaidDate;
        const ReportData data = fill([&](Database& db) {
            return buildProfitLoss(db, {2005, 1, 1}, {2005, 12, 31}, false, options);
        });
        return reportLines(data).filter(QStringLiteral("Gross Sales")).join(QLatin1Char(' '));
    };
}

// Each day of March sales is written as "day:orders:amount"; for example order 1001's 100.00 on 15
// March gives "15:1:100.00".
DateRead dailyGrossSales(bool byPaidDate) {
    return [byPaidDate](Database& db, ReportFill&, const OptionValues&) {
        TransactionListRequest request;
        request.accountType = 1;
        request.period = {2005, 3};
        request.isGrossSalesFromOrderEntry = true;
        request.isGrossSalesByPaidDate = byPaidDate;
        QStringList days;
        for (const GrossSalesDay& day : LoadTransactionList(db, request).dailyGrossSales) {
            days << QStringLiteral("%1:%2:%3")
                        .arg(day.salesDate.day())
                        .arg(day.orderCount)
                        .arg(day.salesAmount.toPlainText());
        }
        return days.join(QLatin1Char(' '));
    };
}

// The OrderDate and ReceiptInvoiceTitle headers of order 1001's receipt. An order with no date
// gives "|Customer Receipt".
DateRead receipt() {
    return [](Database& db, ReportFill&, const OptionValues& options) {
        return fields(buildReceipt(db, 1001, ReceiptKind::Receipt, options),
                      {"OrderDate", "ReceiptInvoiceTitle"});
    };
}

// The sum of a report's figures in the column, as the report formats them.
Currency sumOf(const ReportData& data, int column) {
    Currency sum;
    for (qsizetype row = 0; row < data.rowCount(); ++row) {
        // Thousands separators are removed before parsing because the report formats "1,234.00".
        // The parse result is dereferenced, so every cell of the column must parse.
        sum += *Currency::parse(data.rowValues(row).value(column).remove(QLatin1Char(',')));
    }
    return sum;
}

// Strips the currency symbol and separators, e.g. "$1,255.75" with "$" gives 1255.75, so a header
// total compares with sumOf.
Currency amountOf(QString text, const QString& symbol) {
    return *Currency::parse(text.remove(symbol).remove(QLatin1Char(',')));
}

// Stores a value through updates of the form "UPDATE table SET column = ? WHERE rows", committed,
// and puts back what the rows held before as it goes.
class SpoiltValues {
public:
    // For each update the statement must match the pattern, whose three captures are the table,
    // the column and the row condition. The matching rows' rowids and current values are read
    // before the update runs, since afterwards only the new value would remain. Each row's restore
    // statement addresses it by rowid, so the rows are found again even when the condition tests
    // the column being changed. A statement that fails to match fails the test, and QVERIFY2
    // returns from the constructor, leaving the later updates unapplied.
    SpoiltValues(Database& db, const QStringList& updates, const QVariant& value) : db_(db) {
        static const QRegularExpression form(
            QStringLiteral("^UPDATE (\\w+) SET (\\w+) = \\? WHERE (.+)$"));
        for (const QString& update : updates) {
            const QRegularExpressionMatch parts = form.match(update);
            QVERIFY2(parts.hasMatch(), qPrintable(update));
            const QString table = parts.captured(1);
            const QString column = parts.captured(2);
            for (const Row& row : db_.query(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3")
                                                .arg(column, table, parts.captured(3)))) {
                held_.push_back(
                    {QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, column),
                     {row.value(1), row.value(0)}});
            }
            db_.exec(update, {value});
        }
    }
    // Restores in reverse order. When two updates touch the same row, the value held before the
    // first is written last, so the row ends as it started.
    ~SpoiltValues() {
        for (auto held = held_.rbegin(); held != held_.rend(); ++held) {
            db_.exec(held->first, held->second);
        }
    }
    // Copying is deleted because each copy would write the held values back again when destroyed.
    SpoiltValues(const SpoiltValues&) = delete;
    SpoiltValues& operator=(const SpoiltValues&) = delete;

private:
    Database& db_;
    // Each pair is a restore statement with its parameters: the held value, then the rowid.
    std::vector<std::pair<QString, QVariantList>> held_;
};

} // namespace

// Lets the std::function travel through QTest::addColumn and QFETCH as a data column.
Q_DECLARE_METATYPE(DateRead)

// The dates of orders and their lines as every report, list and selection that takes orders by
// their dates reads them: absent, of the program's own form, or left by another program in
// another form; and a time of day of the program's own form, which keeps a line in its day.
class DamagedOrderDatesTest : public QObject {
    Q_OBJECT

    DataFolderFixture fixture_;
    // One connection for every row; values changed by a row must be put back before the next row
    // reads.
    std::unique_ptr<Database> db_;
    // Holds the ids the fixture added, such as acme and caps, which the closures and the e-mail
    // address update use.
    SalesFixture sales_;
    // Read after the setup updates, and passed to every read that takes options.
    OptionValues options_;

private slots:
    void initTestCase() {
        // Every expected text assumes US English, with dates such as "3/15/2005" and money such as
        // "$1,255.75".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fixture_.installCompanyDatabase();
        db_ = fixture_.openCompany();
        sales_ = SalesFixture::add(*db_);
        db_->exec(
            QStringLiteral("UPDATE Customer SET Email = 'orders@' || FirstName || '.example',"
                           " DisplayCustomerNumber = CustomerNumber WHERE CustomerNumber = ?"),
            {sales_.acme});
        options_ = storedOptions(*db_);
    }
    void cleanupTestCase() {
        // The database is closed before the default locale is put back to C.
        db_.reset();
        QLocale::setDefault(QLocale::c());
    }

    // Every stored value a date that reads take orders by may hold, in each such read: nothing
    // (Null, or the empty text) is no date: an order without one lies in no period, and a line
    // without its copy of its order's date is read with its order's, so it counts wherever its
    // order counts; the program's own form counts in its day; any other form refuses the read,
    // naming the order (or the order line) and the value as stored, wherever its text sorts.
    void eachStoredDateGivesItsFiguresOrNamesItsOrder_data() {
        QTest::addColumn<DateRead>("read");
        // The update statements are applied in list order by SpoiltValues.
        QTest::addColumn<QStringList>("spoil"); // the updates that store the value
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected"); // the figures, or the refusal
        // Builds statements in exactly the form that SpoiltValues parses: "UPDATE table SET column
        // = ? WHERE rows".
        const auto update = [](const char* table, const char* column, const char* rows) {
            return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                .arg(QLatin1String(table), QLatin1String(column), QLatin1String(rows));
        };
        const char* line1001 = "OrderNumber = 1001 AND LineNumber = 2";
        const QVariant march15 = QStringLiteral("2005-03-15 00:00:00");
        // One place a damaged value can be stored: its updates, the words the refusal uses for it,
        // and a value of the program's own form.
        const struct Target {
            QStringList spoil;
            QString named;
            QVariant ownForm; // a value of the program's own form
        } line{{update("OrderDetail", "OrderDate", line1001)},
               QStringLiteral("order date of order 1001, line 2"),
               march15},
            paidLine{{update("OrderDetail", "PaidDate", line1001)},
                     QStringLiteral("paid date of order 1001, line 2"),
                     QStringLiteral("2005-03-20 00:00:00")},
            order1001{{update("OrderHeader", "OrderDate", "OrderNumber = 1001")},
                      QStringLiteral("order date of order 1001"),
                      march15},
            order1001AndLines{{update("OrderHeader", "OrderDate", "OrderNumber = 1001"),
                               update("OrderDetail", "OrderDate", "OrderNumber = 1001")},
                              QStringLiteral("order date of order 1001, line 1"),
                              march15},
            paid1001{{update("OrderHeader", "PaidDate", "OrderNumber = 1001")},
                     QStringLiteral("paid date of order 1001"),
                     QStringLiteral("2005-03-20 00:00:00")},
            order1002{{update("OrderHeader", "OrderDate", "OrderNumber = 1002")},
                      QStringLiteral("order date of order 1002"),
                      QStringLiteral("2005-03-01 00:00:00")},
            unpaid1002{{update("OrderHeader", "PaidDate", "OrderNumber = 1002")},
                       QStringLiteral("paid date of order 1002"),
                       QStringLiteral("1953-05-22 00:00:00")},
            paid1002{unpaid1002.spoil, unpaid1002.named, QStringLiteral("2005-03-02 00:00:00")};
        const char* salesOfMarch =
            "1,238|$1,255.75 3/1/2005  Tuesday|1|25.50 3/15/2005  Tuesday|2|-11.00 3/20/2005  "
            "Sunday|1234|1,234.00 3/25/2005  Friday|0|0.00 3/31/2005  Thursday|1|7.25";
        const char* salesPaidInMarch =
            "1,236|$1,223.00 3/20/2005  Sunday|1236|1,223.00 3/25/2005  Friday|0|0.00";
        const char* customersOfMarch =
            "3/1/2005|1002 3/15/2005|1001 3/20/2005|1007 3/25/2005|1008 3/31/2005|1003"
            " $1,367.75 Total Amount| 5 Orders| 3 Unique Customers|";
        const char* unpaid = "Total for 1 Unpaid Order|$26.50 3/1/2005|30|1002";
        // Each read, the value it is damaged through, and its figures with the program's form and
        // with no value (Null or empty text).
        const struct {
            const char* name;
            DateRead read;
            Target target;
            const char* ownFigures;    // with the value of the program's own form
            const char* absentFigures; // with no value
        } reads[] = {
            {"Sales", sales(), line, salesOfMarch, salesOfMarch},
            {"Sales without dates or details", sales({false, false, false, false}), line,
             "1,238|$1,255.75 ", "1,238|$1,255.75 "},
            {"Sales, an order and its lines", sales(), order1001AndLines, salesOfMarch,
             "1,236|$1,266.75 3/1/2005  Tuesday|1|25.50 3/20/2005  Sunday|1234|1,234.00"
             " 3/25/2005  Friday|0|0.00 3/31/2005  Thursday|1|7.25"},
            {"Sales by paid date", sales({}, false), paidLine, salesPaidInMarch, salesPaidInMarch},
            {"Sales by paid date without dates or details",
             sales({false, false, false, false}, false), paidLine, "1,236|$1,223.00 ",
             "1,236|$1,223.00 "},
            {"Sales by Month", salesByMonth(), line, "10|1,256", "10|1,256"},
            {"Sales by Month, an order and its lines", salesByMonth(), order1001AndLines,
             "10|1,256", "10|1,267"},
            {"Sales by Year", salesByYear(), line, "$27.25|$1,275.75", "$27.25|$1,275.75"},
            // The line is the only return of March.
            {"Customers by Order Date, a line", customers(ReturnsChoice::Only), line,
             "3/15/2005|1001 $100.00 Total Amount| 1 Order| 1 Unique Customer|",
             "3/15/2005|1001 $100.00 Total Amount| 1 Order| 1 Unique Customer|"},
            // The order's lines carry their own dates: it is listed, with no date of its own.
            {"Customers by Order Date, an order", customers(), order1001, customersOfMarch,
             "|1001 3/1/2005|1002 3/20/2005|1007 3/25/2005|1008 3/31/2005|1003"
             " $1,367.75 Total Amount| 5 Orders| 3 Unique Customers|"},
            {"Accounts Receivable", receivables(ReceivablesKind::Unpaid), order1002, unpaid,
             "Total for 0 Unpaid Orders|$0.00 "},
            {"Accounts Receivable, not paid", receivables(ReceivablesKind::Unpaid), unpaid1002,
             unpaid, unpaid},
            {"Accounts Receivable, paid", receivables(ReceivablesKind::Unpaid), paid1002,
             "Total for 0 Unpaid Orders|$0.00 ", unpaid},
            {"Orders Not Shipped", receivables(ReceivablesKind::NotShipped), order1002,
             "Total for 1 Order Not Shipped|$26.50 3/1/2005|30|1002",
             "Total for 0 Orders Not Shipped|$0.00 "},
            {"the e-mail list by dates, an order", emailList(sales_.caps), order1001,
             "orders@John.example", ""},
            {"the e-mail list by dates, a line", emailList(sales_.caps), line,
             "orders@John.example", "orders@John.example"},
            {"the labels of a day", labelsOfADay(), order1001, "Acme|Attn: John Smith| ", ""},
            {"the receipts of a range of dates", receiptsByDates(), order1001, "1006 1001 1007",
             "1006 1007"},
            {"the receipt", receipt(), order1001, "3/15/2005|Customer Receipt",
             "|Customer Receipt"},
            {"Profit and Loss by order date", profitAndLoss(false), order1001,
             "|||Gross Sales|1,388.75||", "|||Gross Sales|1,288.75||"},
            {"Profit and Loss by paid date", profitAndLoss(true), paid1001,
             "|||Gross Sales|1,362.25||", "|||Gross Sales|1,262.25||"},
            {"the daily gross sales by order date", dailyGrossSales(false), order1001,
             "1:1:26.50 10:1:1.00 15:1:100.00 20:1:1234.00 25:1:0.00 31:1:7.25",
             "1:1:26.50 10:1:1.00 20:1:1234.00 25:1:0.00 31:1:7.25"},
            {"the daily gross sales by paid date", dailyGrossSales(true), paid1001,
             "10:1:1.00 20:2:1334.00 25:1:0.00", "10:1:1.00 20:1:1234.00 25:1:0.00"},
        };
        // Each damaged form sorts elsewhere among the dates of the program's own form: in March
        // 2005, after all of 2005, before every date, nowhere.
        const struct {
            const char* name;
            QVariant stored;
        } damagedForms[] = {
            {"a date alone", QStringLiteral("2005-03-15")},
            {"a T between", QStringLiteral("2005-03-15T09:15:00")},
            {"a one-digit month", QStringLiteral("2005-3-15 00:00:00")},
            {"a one-digit hour", QStringLiteral("2005-03-15 9:05:00")},
            {"a number", qint64(20050315)},
            {"a letter O in the year", QStringLiteral("2O05-03-15 00:00:00")},
            {"a leading blank", QStringLiteral(" 005-03-15 00:00:00")},
            {"a sign", QStringLiteral("+005-03-15 00:00:00")},
            {"fullwidth digits", QString::fromUtf8("２００５-０３-１５ ００:００:００")},
            {"year 0000", QStringLiteral("0000-03-15 00:00:00")},
            {"the no-date marker alone", QStringLiteral("1953-05-22")},
            {"the no-date marker with a T", QStringLiteral("1953-05-22T00:00:00")},
        };
        // Each read gives 15 rows: its own form, Null, empty text, and one for each of the 12
        // damaged forms.
        for (const auto& read : reads) {
            const Target& target = read.target;
            QTest::addRow("%s, the program's form", read.name)
                << read.read << target.spoil << target.ownForm
                << QString::fromUtf8(read.ownFigures);
            QTest::addRow("%s, Null", read.name)
                << read.read << target.spoil << QVariant() << QString::fromUtf8(read.absentFigures);
            QTest::addRow("%s, empty text", read.name)
                << read.read << target.spoil << QVariant(QString(""))
                << QString::fromUtf8(read.absentFigures);
            for (const auto& form : damagedForms) {
                // Every damaged form expects the same refusal, naming the target and the value as
                // text. For example, the number gives "(20050315)" and the fullwidth form keeps
                // its own digits.
                QTest::addRow("%s, %s", read.name, form.name)
                    << read.read << target.spoil << form.stored
                    << QStringLiteral("The %1 (%2) is damaged: it is not a date and time as the "
                                      "program stores them (YYYY-MM-DD HH:MM:SS), so no period can "
                                      "be said to hold it, and nothing is worked out from it.")
                           .arg(target.named, form.stored.toString());
            }
        }
    }
    // Runs one read on the value the row stores and turns a refusal into text, so figures and
    // refusals compare alike.
    void eachStoredDateGivesItsFiguresOrNamesItsOrder() {
        QFETCH(DateRead, read);
        QFETCH(QStringList, spoil);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        // Stored for every connection to read, and put back when the read is over, whatever it
        // did.
        const SpoiltValues spoilt(*db_, spoil, stored);
        ReportFill fill(*db_);
        QString figures;
        // Only DamagedStoredValue is caught. Any other exception leaves the row failing, while the
        // SpoiltValues destructor still puts the value back as the stack unwinds.
        try {
            figures = read(*db_, fill, options_);
        } catch (const DamagedStoredValue& error) {
            figures = error.engineMessage();
        }
        QCOMPARE(figures, expected);
    }

    // The times of day an order and its lines carry in the program's own form: each line counts in
    // its day and month, each order in its day of sales beside the other orders of that day, and
    // the totals are the sums of the day rows.
    void aTimeOfDayKeepsALineInItsDay_data() {
        // Midnight and the first and last seconds of the day test both edges of the day.
        QTest::addColumn<QString>("stored");
        QTest::newRow("midnight") << "2005-03-15 00:00:00";
        QTest::newRow("the first second") << "2005-03-15 00:00:01";
        QTest::newRow("the last second") << "2005-03-15 23:59:59";
    }
    // Stores times of day on lines of order 1001, runs three reads, puts plain dates back, and
    // only then compares.
    void aTimeOfDayKeepsALineInItsDay() {
        QFETCH(QString, stored);
        const QString lines = QStringLiteral("UPDATE OrderDetail SET OrderDate = ? WHERE"
                                             " OrderNumber = 1001 AND LineNumber > 1");
        const QString paid =
            QStringLiteral("UPDATE OrderHeader SET PaidDate = ? WHERE OrderNumber = 1001");
        db_->exec(lines, {stored});
        // The paid date takes the same time of day: mid(10) keeps " 23:59:59" of "2005-03-15
        // 23:59:59", giving "2005-03-20 23:59:59".
        db_->exec(paid, {QStringLiteral("2005-03-20") + stored.mid(10)});
        ReportFill fill(*db_);
        const ReportData days = fill([&](Database& db) {
            return buildSalesReport(db, march(), {true, false, true, false}, options_);
        });
        ReportCriteria year;
        chooseWholeYear(year, 2005);
        const ReportData months =
            fill([&](Database& db) { return buildSalesByMonthReport(db, year, {}, options_); });
        TransactionListRequest paidInMarch;
        paidInMarch.accountType = 1;
        paidInMarch.period = {2005, 3};
        paidInMarch.isGrossSalesFromOrderEntry = true;
        paidInMarch.isGrossSalesByPaidDate = true;
        const TransactionList sales = LoadTransactionList(*db_, paidInMarch);
        // Dates are written back before any QCOMPARE because a failed comparison returns at once
        // and would leave the times stored for the tests that follow.
        db_->exec(lines, {QDate(2005, 3, 15)});
        db_->exec(paid, {QDate(2005, 3, 20)});
        QCOMPARE(reportLines(days),
                 (QStringList{"3/1/2005  Tuesday|1|25.50", "3/15/2005  Tuesday|2|-11.00",
                              "3/20/2005  Sunday|1234|1,234.00", "3/25/2005  Friday|0|0.00",
                              "3/31/2005  Thursday|1|7.25"}));
        // The header total must equal the sum of the day rows' amounts in column 2, as parsed from
        // their formatted text.
        QCOMPARE(sumOf(days, 2),
                 amountOf(days.header.value("TotalSales"), options_.currencySymbol));
        QCOMPARE(days.header.value("TotalSales"), QStringLiteral("$1,255.75"));
        QCOMPARE(months.header.value("MarTotal"), QStringLiteral("1,256"));
        QStringList salesDays;
        for (const GrossSalesDay& day : sales.dailyGrossSales) {
            salesDays << QStringLiteral("%1|%2|%3")
                             .arg(day.salesDate.toString(Qt::ISODate),
                                  QString::number(day.orderCount), day.salesAmount.toPlainText());
        }
        // Order 1001, paid on 20 March at any of these times, counts in the same day of sales as
        // the other order paid that day: two orders totalling 1334.00.
        QCOMPARE(salesDays,
                 (QStringList{"2005-03-10|1|1.00", "2005-03-20|2|1334.00", "2005-03-25|1|0.00"}));
    }
};

OVRA_TEST(DamagedOrderDatesTest)
#include "DamagedOrderDatesTest.moc"
