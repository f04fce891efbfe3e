/*
 * Checks that every report showing a money amount keeps all of its digits, even at the largest
 * stored values. initTestCase adds one order, one order line and one expense transaction to June
 * 2011 of the company database. Each data row of everyDigitIsInTheReport writes one stored amount
 * into the order total, tax, shipping, line price and transaction amount. It then builds one
 * report through the table in reports() and looks for the expected digit text in each of that
 * report's listed fields. The rows depend on initTestCase having run, because they update its rows
 * by the order and transaction numbers.
 */
#include "DataFolderFixture.h"
#include "ReportFill.h"
#include "ReportFixture.h"
#include "StoredOptions.h"
#include "TestRegistry.h"
#include "books/TransactionList.h"
#include "receipts/ReceiptDocument.h"
#include "reports/AccountTransactionList.h"
#include "reports/CustomersReport.h"
#include "reports/ProfitLossReport.h"
#include "reports/ReceivablesReport.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesReport.h"
#include "schema/TableDefinition.h"

#include <QTest>
#include <functional>
#include <limits>

using namespace ovra;
using namespace ovra::test;

namespace {

// June 2011, when the sample company sold nothing: one order of one line, its price, tax,
// shipping and total all the amount of the case, and one expense transaction of that amount.
const QDate kJuneFirst(2011, 6, 1);
const QDate kJuneLast(2011, 6, 30);
const QDate kOrderDay(2011, 6, 15);
constexpr qint64 kOrder = 7001;
constexpr int kExpense = 2;

// Criteria spanning all of June 2011, so a report built with them takes in only this case's one
// order and one expense.
ReportCriteria june() {
    ReportCriteria criteria;
    criteria.startDate = kJuneFirst;
    criteria.endDate = kJuneLast;
    return criteria;
}

// Makes a report on the company, a report's fill through `fill` as the report windows fill it.
using ReportMaking = std::function<ReportData(Database&, ReportFill& fill, const OptionValues&)>;

// One entry of the report table: the name that the data rows use to pick it, how to build it, and
// which fields to search.
struct FiguresOf {
    QString report;
    ReportMaking make;
    QStringList fields;        // each holds the amount, in the header or in a row
    bool inWholeUnits = false; // the report rounds its amounts to whole units
};

// Built on the first call and kept for the run. The test finds an entry with find_if, which takes
// the first entry of a name, so each name must appear once.
const std::vector<FiguresOf>& reports() {
    static const std::vector<FiguresOf> all{
        {"Sales",
         [](Database&, ReportFill& fill, const OptionValues& options) {
             // The builder is handed to fill, which runs it with the Database it passes in; the
             // Database argument of the outer lambda goes unused here.
             return fill([&](Database& db) { return buildSalesReport(db, june(), {}, options); });
         },
         {"Sales", "TotalSales", "TotalTax", "TotalShipping"}},
        {"Sales by Month",
         [](Database&, ReportFill& fill, const OptionValues& options) {
             // Flagged as rounding to whole units, so its rows expect the rounded text, e.g.
             // 1,999,999,999.99 expected as 2,000,000,000.
             return fill(
                 [&](Database& db) { return buildSalesByMonthReport(db, june(), {}, options); });
         },
         {"JunText", "JunTotal"},
         true},
        {"Sales by Year",
         [](Database&, ReportFill& fill, const OptionValues& options) {
             return fill([&](Database& db) {
                 // Passed the end of 2011, the year of the order, as its last date.
                 return buildSalesByYearReport(db, june(), {}, options, {2011, 12, 31});
             });
         },
         {"Year5Text", "Year5Total"}},
        {"Customers by Order Date",
         [](Database&, ReportFill& fill, const OptionValues& options) {
             return fill([&](Database& db) {
                 // Only the data member of the returned result is compared.
                 return buildCustomersReport(db, june(), true, options).data;
             });
         },
         {"OrderAmount", "DateOrText"}},
        {"Accounts Receivable",
         [](Database&, ReportFill& fill, const OptionValues& options) {
             return fill([&](Database& db) {
                 // Unpaid receivables over June, reckoned as of June's last day.
                 return buildReceivablesReport(db, ReceivablesKind::Unpaid, {kJuneFirst, kJuneLast},
                                               {}, options, kJuneLast);
             });
         },
         {"Amount", "Total"}},
        {"Profit and Loss",
         [](Database&, ReportFill& fill, OptionValues options) {
             // options is taken by value, so these two settings change only this build's copy, not
             // options_ used by every other row. Gross sales then come from order entry and not by
             // paid date.
             options.isGrossSalesFromOrderEntry = true;
             options.isGrossSalesByPaidDate = false;
             return fill([&](Database& db) {
                 return buildProfitLoss(db, kJuneFirst, kJuneLast, true, options);
             });
         },
         {"TestField6", "TestField7"}},
        {"Expense Account Transactions",
         [](Database& db, ReportFill& fill, const OptionValues& options) {
             // The transaction list is loaded from db before the fill, as a snapshot of June
             // 2011's expense rows. The report then draws from the snapshot with the fill's own
             // reader.
             TransactionListRequest request;
             request.accountType = kExpense;
             request.period = {2011, 6};
             TransactionListSnapshot shown;
             shown.accountType = kExpense;
             shown.accountEntries = {QStringLiteral("All Expense Accounts")};
             shown.rows = TransactionListRows(LoadTransactionList(db, request));
             return fill([&](Database& reader) {
                 return buildAccountTransactionList(reader, shown, options);
             });
         },
         {"Amount", "TotalAmount"}},
        {"Receipt",
         [](Database& db, ReportFill&, const OptionValues& options) {
             // The receipt is built straight from the order, without the fill.
             return buildReceipt(db, kOrder, ReceiptKind::Receipt, options);
         },
         {"UnitPrice", "DetailLineTotal", "OrderTotal"}},
    };
    return all;
}

// The texts a field shows: the header's, or every row's.
QStringList textsOf(const ReportData& data, const QString& field) {
    // A field found in the header wins; row values are read only when the header lacks the field.
    if (data.header.contains(field)) {
        return {data.header.value(field)};
    }
    QStringList texts;
    for (qsizetype row = 0; row < data.rowCount(); ++row) {
        texts << data.value(row, field);
    }
    return texts;
}

// Whether a text shows the amount whole: all its digits, grouped, after the minus of a negative
// amount.
bool showsWhole(const QString& text, const QString& digits, bool negative) {
    // Finds the first place the digit text occurs; text before it, such as a currency sign, is
    // allowed.
    const qsizetype at = text.indexOf(digits);
    if (at < 0) {
        return false;
    }
    // A minus counts only if it comes before the digits. So "-922,337,203,685,477.58" passes for a
    // negative amount, while "922,337,203,685,477.58" fails for one, and a positive amount fails
    // if a minus precedes its digits.
    const qsizetype minus = text.indexOf(QLatin1Char('-'));
    return negative == (minus >= 0 && minus < at);
}

} // namespace

// A sum, total or amount keeps every digit in every report at any value the program stores: the
// work tables' lengths cut only texts users type, and a figure wider than its box is drawn
// smaller there.
class WholeFiguresInReportsTest : public QObject {
    Q_OBJECT

    DataFolderFixture fixture_;
    // Opened over the installed company for the whole class and released in cleanupTestCase.
    std::unique_ptr<Database> db_;
    // Read once from the company and passed to every report build.
    OptionValues options_;

private slots:
    void initTestCase() {
        fixture_.installCompanyDatabase();
        db_ = fixture_.openCompany();
        options_ = storedOptions(*db_);
        ReportFixture rows(*db_);
        // A line, a style of that line and an item of that style, so the order line refers to a
        // complete item.
        const qint64 line = rows.addLine("Figures Line");
        const qint64 style = rows.addStyle("Figures Style", line);
        const qint64 item = rows.addItem({.number = "FIG", .style = style});
        const qint64 customer = rows.addCustomer({"Figures Co", "Ann", "Lee"});
        rows.addOrder({.number = kOrder, .customer = customer, .orderDate = kOrderDay});
        rows.addOrderLine(kOrder, 1, item, 1, Currency());
        // Account 951 is of the expense type with status A, so the transaction below falls under
        // the expense accounts that the transaction list loads.
        db_->insert(QStringLiteral("Account"), {{"AccountNumber", 951},
                                                {"AccountType", kExpense},
                                                {"Status", "A"},
                                                {"Description", "Figures"},
                                                {"Notes", QString()}});
        // The amount starts at 0; each data row sets its own amount.
        db_->insert(schema::kTransactionTable, {{"TransactionNumber", 9501},
                                                {"AccountType", kExpense},
                                                {"AccountNumber", 951},
                                                {"SubaccountNumber", 0},
                                                {"TransactionDate", "2011-06-15 00:00:00"},
                                                {"Amount", 0},
                                                {"PayeeNumber", 0},
                                                {"Notes", QString()}});
    }
    // Closes the company connection at the end of the run.
    void cleanupTestCase() { db_.reset(); }

    // Rows are every report crossed with every amount: 8 reports times 3 amounts gives 24 rows.
    void everyDigitIsInTheReport_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("digits");
        struct Amount {
            const char* name;
            qint64 stored;
            const char* digits;
            const char* wholeUnits;
        };
        // Stored values count ten-thousandths of a unit, e.g. 19999999999900 shows as
        // 1,999,999,999.99. The highest value ends in .5807 and the lowest in .5808, so both show
        // .58 and both round to 478 in whole units.
        const Amount amounts[] = {
            {"two thousand million", 19999999999900, "1,999,999,999.99", "2,000,000,000"},
            {"the highest stored", std::numeric_limits<qint64>::max(), "922,337,203,685,477.58",
             "922,337,203,685,478"},
            {"the lowest stored", std::numeric_limits<qint64>::min(), "922,337,203,685,477.58",
             "922,337,203,685,478"},
        };
        for (const FiguresOf& figures : reports()) {
            for (const Amount& amount : amounts) {
                // Each row is named by report and amount name. The expected text is the
                // whole-units form only for reports flagged so.
                QTest::addRow("%s, %s", qPrintable(figures.report), amount.name)
                    << figures.report << amount.stored
                    << QString::fromLatin1(figures.inWholeUnits ? amount.wholeUnits
                                                                : amount.digits);
            }
        }
    }
    void everyDigitIsInTheReport() {
        QFETCH(QString, report);
        QFETCH(qint64, stored);
        QFETCH(QString, digits);
        // Turns the stored count into the value that the statements bind.
        const QVariant amount = Currency::fromStored(stored).toVariant();
        // The header amounts, the line price and the transaction amount all take the same value,
        // so every listed field can be checked against one digit text.
        db_->exec(QStringLiteral("UPDATE OrderHeader SET OrderTotal = ?, Tax = ?, ShippingCharge "
                                 "= ? WHERE OrderNumber = ?"),
                  {amount, amount, amount, kOrder});
        db_->exec(QStringLiteral("UPDATE OrderDetail SET Price = ? WHERE OrderNumber = ?"),
                  {amount, kOrder});
        db_->exec(QStringLiteral("UPDATE [Transaction] SET Amount = ? WHERE TransactionNumber = "
                                 "9501"),
                  {amount});
        // The row's report name comes from reports(), so the search finds an entry.
        const auto figures =
            std::find_if(reports().begin(), reports().end(),
                         [&](const FiguresOf& made) { return made.report == report; });
        // A fresh fill for each row.
        ReportFill fill(*db_);
        const ReportData data = figures->make(*db_, fill, options_);
        // Each listed field must show the digits in at least one of its texts. The failure message
        // names the field and all of its texts, joined by " | ".
        for (const QString& field : figures->fields) {
            const QStringList texts = textsOf(data, field);
            // stored < 0 makes the lowest-value row require a minus before the digits.
            QVERIFY2(std::any_of(
                         texts.begin(), texts.end(),
                         [&](const QString& text) { return showsWhole(text, digits, stored < 0); }),
                     qPrintable(field + QStringLiteral(": ") + texts.join(QStringLiteral(" | "))));
        }
    }
};

OVRA_TEST(WholeFiguresInReportsTest)
#include "WholeFiguresInReportsTest.moc"
