/*
 * Builds the profit and loss report from a small bookkeeping fixture and checks its rows, header,
 * refusals and exported PDF. init fills a fresh fixture before every test; each test may then
 * change a stored value or add orders, builds the report through ReportFill or directly, and
 * compares the rows flattened by rowsOf with expected texts. The expected numbers follow from the
 * fixture: in the year, Advertising 155.00, Rent Paid 500.00, Travel 250.00 and 7.00 on a missing
 * account give expenses of 912.00, and orders of 100.00, 50.00 and 200.00 give gross sales of
 * 350.00.
 */
#include "reports/ProfitLossReport.h"

#include "BookkeepingFixture.h"
#include "PdfText.h"
#include "ReportFill.h"
#include "TestRegistry.h"
#include "books/TransactionList.h"
#include "platform/DatabaseError.h"
#include "reports/ProfitLossLayout.h"
#include "reports/ReportOutput.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ovra;
using test::ReportFill;

namespace {

// Account types as the fixture and TransactionListRequest::accountType take them.
constexpr int kIncome = 1;
constexpr int kExpense = 2;

// Each row as its filled fields, "3=Advertising;6=100.00"; a blank row is "".
QStringList rowsOf(const ReportData& data) {
    // data.rows gives the count; each field is read by its name, TestField1 to TestField7, as the
    // layout names them.
    QStringList rows;
    for (qsizetype row = 0; row < data.rows.size(); ++row) {
        QStringList filled;
        for (int field = 1; field <= 7; ++field) {
            const QString text = data.value(row, QStringLiteral("TestField%1").arg(field));
            // Empty fields are left out, so a row with nothing filled joins to "", the blank rows
            // of the expected lists.
            if (!text.isEmpty()) {
                filled << QStringLiteral("%1=%2").arg(field).arg(text);
            }
        }
        rows << filled.join(QLatin1Char(';'));
    }
    return rows;
}

// The "$" shows only on the Net Income line, e.g. "-$522.00"; totals above it carry no symbol.
OptionValues optionsOf(bool grossSalesFromOrders, bool byPaidDate = false) {
    OptionValues options;
    options.currencySymbol = QStringLiteral("$");
    options.isGrossSalesFromOrderEntry = grossSalesFromOrders;
    options.isGrossSalesByPaidDate = byPaidDate;
    return options;
}

// The period most tests report on; transactions 8 and 9 and order 4 lie one day outside it, so
// their 1000.00 amounts must not appear in any total.
const QDate kFirstDay(2005, 1, 1);
const QDate kLastDay(2005, 12, 31);

} // namespace

// The year 2005 of a small business: "Advertising" with its own transactions and those of its
// subaccounts "Radio" (booked first) and "Print", "Rent Paid" with its own only, an inactive
// "Travel" with its subaccount "Air" only, an unused "Utilities"; a transaction on a missing
// account; "Other Income" and a stored Gross Sales transaction; orders paid cash, by charge and
// otherwise; and transactions and orders just outside the year.
class ProfitLossReportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::BookkeepingFixture> books_;

private slots:
    // init runs before every test function, so the update of transaction 11 or the added orders of
    // one test never reach the next.
    void init() {
        books_ = std::make_unique<test::BookkeepingFixture>();
        test::BookkeepingFixture& b = *books_;
        b.addAccount(1, kIncome, "Gross Sales");
        b.addAccount(2, kIncome, "Other Income");
        b.addAccount(101, kExpense, "Advertising");
        b.addAccount(102, kExpense, "Rent Paid");
        b.addAccount(103, kExpense, "Travel", "I");
        // Travel is inactive but is still listed, since its subaccount Air holds 250.00; Utilities
        // has no transactions and gets no row.
        b.addAccount(104, kExpense, "Utilities");
        b.addSubaccount(101, 11, kExpense, "Print");
        b.addSubaccount(101, 12, kExpense, "Radio");
        b.addSubaccount(103, 13, kExpense, "Air", "I");
        b.addTransaction(1, kExpense, 101, 0, kFirstDay, "100.00");
        b.addTransaction(2, kExpense, 101, 12, {2005, 2, 1}, "20.00");
        b.addTransaction(3, kExpense, 101, 11, {2005, 2, 2}, "30.00");
        b.addTransaction(4, kExpense, 101, 12, {2005, 2, 3}, "5.00");
        b.addTransaction(5, kExpense, 102, 0, kLastDay, "500.00");
        b.addTransaction(6, kExpense, 103, 13, {2005, 6, 1}, "250.00");
        // Account 150 does not exist: its 7.00 has no row of its own yet is counted, which makes
        // Total Expense 912.00 rather than 905.00.
        b.addTransaction(7, kExpense, 150, 0, {2005, 6, 1}, "7.00");
        b.addTransaction(8, kExpense, 102, 0, {2004, 12, 31}, "1000.00");
        b.addTransaction(9, kExpense, 102, 0, {2006, 1, 1}, "1000.00");
        b.addTransaction(10, kIncome, 2, 0, {2005, 5, 5}, "40.00");
        b.addTransaction(11, kIncome, 1, 0, {2005, 5, 5}, "999.00");
        // Going by the expected rows, order 1 (type 2) is the 100.00 of Cash or Check Sales, order
        // 2 (type 1) the 50.00 of Charge Sales, and order 3 (type 3) only adds to the 350.00
        // total.
        b.addOrder(1, {2005, 3, 1}, "100.00", {}, 2);
        b.addOrder(2, {2005, 3, 1}, "50.00", {}, 1);
        b.addOrder(3, kLastDay, "200.00", {}, 3);
        b.addOrder(4, {2004, 12, 31}, "1000.00", {}, 2);
    }
    void cleanup() { books_.reset(); }

    void listsEachArrangement_data() {
        QTest::addColumn<bool>("withSubaccounts");
        QTest::addColumn<bool>("grossSalesFromOrders");
        // The account the stored gross sales (transaction 11) are booked on.
        QTest::addColumn<qint64>("grossSalesAccount");
        QTest::addColumn<QStringList>("rows");
        // Advertising's own 100.00 comes first, then Radio 20.00 + 5.00 = 25.00 before Print
        // 30.00, Radio being booked first, for a total of 155.00.
        const QStringList expenseWithSubaccounts{"2=Expense",
                                                 "3=Advertising;6=100.00",
                                                 "4=Radio;5=25.00",
                                                 "4=Print;5=30.00",
                                                 "3=Advertising Total;6=155.00",
                                                 "3=Rent Paid;6=500.00",
                                                 "3=Travel",
                                                 "4=Air;5=250.00",
                                                 "3=Travel Total;6=250.00",
                                                 "2=Total Expense;7=912.00"};
        // Income 350.00 + 40.00 = 390.00, less 912.00 of expense, gives the net of -522.00; the
        // stored 999.00 of transaction 11 is not counted while the orders give gross sales.
        QTest::newRow("with subaccounts, gross sales from the orders")
            << true << true << qint64(1)
            << (QStringList{"1=Ordinary Income/Expense", "", "2=Income", "3=Gross Sales",
                            "4=Cash or Check Sales;5=100.00", "4=Charge Sales;5=50.00",
                            "3=Gross Sales Total;6=350.00", "3=Other Income;6=40.00",
                            "2=Total Income;7=390.00", ""} +
                expenseWithSubaccounts + QStringList{"", "1=Net Income;7=-$522.00"});
        // Without subaccounts every heading moves one field to the right, and accounts show their
        // totals, such as Advertising's 155.00, in field 5.
        const QStringList withoutSubaccountsFromOrders{"2=Ordinary Income/Expense",
                                                       "",
                                                       "3=Income",
                                                       "4=Gross Sales;5=350.00",
                                                       "4=Other Income;5=40.00",
                                                       "3=Total Income;6=390.00",
                                                       "",
                                                       "3=Expense",
                                                       "4=Advertising;5=155.00",
                                                       "4=Rent Paid;5=500.00",
                                                       "4=Travel;5=250.00",
                                                       "3=Total Expense;6=912.00",
                                                       "",
                                                       "2=Net Income;6=-$522.00"};
        QTest::newRow("without subaccounts, gross sales from the orders")
            << false << true << qint64(1) << withoutSubaccountsFromOrders;
        // Only income above Gross Sales' account is taken beside the orders.
        QTest::newRow("gross sales from the orders, the stored ones on account 0")
            << false << true << qint64(0) << withoutSubaccountsFromOrders;
        // With gross sales booked, transaction 11 stands as Gross Sales with no cash or charge
        // lines: 999.00 + 40.00 = 1,039.00, and 1,039.00 - 912.00 = 127.00.
        QTest::newRow("with subaccounts, gross sales booked")
            << true << false << qint64(1)
            << (QStringList{"1=Ordinary Income/Expense", "", "2=Income", "3=Gross Sales;6=999.00",
                            "3=Other Income;6=40.00", "2=Total Income;7=1,039.00", ""} +
                expenseWithSubaccounts + QStringList{"", "1=Net Income;7=$127.00"});
    }

    void listsEachArrangement() {
        QFETCH(bool, withSubaccounts);
        QFETCH(bool, grossSalesFromOrders);
        QFETCH(qint64, grossSalesAccount);
        QFETCH(QStringList, rows);
        // Moves transaction 11 to the row's account, so one expectation can be checked with the
        // stored Gross Sales on account 1 or on account 0.
        books_->db->exec("UPDATE [Transaction] SET AccountNumber = ? WHERE TransactionNumber = 11",
                         {grossSalesAccount});
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildProfitLoss(reader, kFirstDay, kLastDay, withSubaccounts,
                                   optionsOf(grossSalesFromOrders));
        });
        QCOMPARE(rowsOf(data), rows);
        QCOMPARE(data.header.value("ReportTitle"), QStringLiteral("Profit and Loss"));
        QCOMPARE(data.header.value("DateRange"),
                 QStringLiteral("January 1st, 2005  to  December 31st, 2005"));
        // Every row, blank ones included, has all seven fields, whichever arrangement is built.
        for (const QStringList& row : data.rows) {
            QCOMPARE(row.size(), 7);
        }
    }

    // Without orders or transactions only the skeleton is left; a cash or charge sum of 0 or
    // below has no row of its own.
    void anEmptyRangeGivesTheSkeleton_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("grossSales");
        QTest::addColumn<QString>("net");
        // 2007-01-01 has no orders or transactions, so every total is 0.00.
        QTest::newRow("nothing") << QDate(2007, 1, 1)
                                 << QStringList{"3=Gross Sales", "3=Gross Sales Total;6=0.00",
                                                "2=Total Income;7=0.00"}
                                 << "1=Net Income;7=$0.00";
        // The -20.00 cash order and the 0.00 charge order sum to a -20.00 total, and neither sum
        // gets a Cash or Charge line of its own.
        QTest::newRow("a cash return and a charge of 0")
            << QDate(2007, 2, 1)
            << QStringList{"3=Gross Sales", "3=Gross Sales Total;6=-20.00",
                           "2=Total Income;7=-20.00"}
            << "1=Net Income;7=-$20.00";
    }

    void anEmptyRangeGivesTheSkeleton() {
        QFETCH(QDate, day);
        QFETCH(QStringList, grossSales);
        QFETCH(QString, net);
        // Both rows add these orders; only the second row's day, 2007-02-01, holds them.
        books_->addOrder(20, {2007, 2, 1}, "-20.00", {}, 2);
        books_->addOrder(21, {2007, 2, 1}, "0.00", {}, 1);
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildProfitLoss(reader, day, day, true, optionsOf(true));
        });
        QCOMPARE(rowsOf(data),
                 QStringList({"1=Ordinary Income/Expense", "", "2=Income"}) + grossSales +
                     QStringList({"", "2=Expense", "2=Total Expense;7=0.00", "", net}));
    }

    // By paid date, unpaid orders count nowhere; the sum is exact however many orders there
    // are, and it is the sum of the transactions window's days of sales for the year.
    void grossSalesAreExactAndMatchTheDaysOfSales() {
        {
            // One immediate transaction around the 3000 inserts, committed as the block ends.
            Transaction inOne(*books_->db, Transaction::Kind::Immediate);
            for (int n = 0; n < 3000; ++n) {
                // 2004 has 366 days, so the paid dates cycle through every day of it; each order
                // date is three days earlier, putting the first orders' order dates in 2003 while
                // they are paid in 2004.
                const QDate paid = QDate(2004, 1, 1).addDays(n % 366);
                books_->addOrder(1000 + n, paid.addDays(-3), "99.99", paid, 1 + n % 3);
            }
            // No paid date, so this order is unpaid and must not count; neither must the fixture's
            // own orders, which have none.
            books_->addOrder(5000, {2004, 12, 31}, "75.00");
            inOne.commit();
        }
        const OptionValues options = optionsOf(true, true);
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildProfitLoss(reader, {2004, 1, 1}, {2004, 12, 31}, true, options);
        });
        // 3000 orders × 99.99 = 299,970.00, exact with no rounding drift however many orders are
        // summed.
        QVERIFY(rowsOf(data).contains("3=Gross Sales Total;6=299,970.00"));
        QVERIFY(rowsOf(data).contains("2=Total Income;7=299,970.00"));

        // The income transaction list for 2004, with the same gross sales options as the report
        // above.
        TransactionListRequest year;
        year.accountType = kIncome;
        year.period = {2004, 0};
        year.isGrossSalesFromOrderEntry = true;
        year.isGrossSalesByPaidDate = true;
        Currency days;
        const TransactionList list = LoadTransactionList(*books_->db, year);
        for (const GrossSalesDay& day : list.dailyGrossSales) {
            days += day.salesAmount;
        }
        // One day of sales for each of 2004's 366 days.
        QCOMPARE(list.dailyGrossSales.size(), 366u);
        // 29,997,000 cents is 299,970.00, the report's Gross Sales Total.
        QCOMPARE(days, Currency::fromCents(29'997'000));
    }

    // A transaction either section could take whose date is damaged refuses the report, naming
    // it and its date as stored, wherever its text sorts, and where its date is typed; the stored
    // Gross Sales, counted nowhere while the orders give gross sales, refuses nothing.
    void aDamagedTransactionDateIsNamed_data() {
        QTest::addColumn<qint64>("transaction");
        QTest::addColumn<QVariant>("stored");
        // Each stored value is bound as it stands, so the qint64 row stores a number rather than
        // text.
        QTest::addColumn<QString>("named"); // empty: the report is built
        QTest::newRow("a letter in the year, after every date")
            << qint64(5) << QVariant("2OO5-12-31 00:00:00") << "transaction 5 of account Rent Paid";
        QTest::newRow("a day of no month, within the year")
            << qint64(10) << QVariant("2005-05-35 00:00:00")
            << "transaction 10 of account Other Income";
        // Account 150 is missing, so the message names only the transaction.
        QTest::newRow("a number, before every date, its account missing")
            << qint64(7) << QVariant(qint64(20050601)) << "transaction 7";
        // With gross sales from the orders, transaction 11 is counted nowhere, so its damaged date
        // refuses nothing.
        QTest::newRow("the stored Gross Sales") << qint64(11) << QVariant("2005-05-35") << "";
    }
    void aDamagedTransactionDateIsNamed() {
        QFETCH(qint64, transaction);
        QFETCH(QVariant, stored);
        QFETCH(QString, named);
        books_->db->exec("UPDATE [Transaction] SET TransactionDate = ? WHERE TransactionNumber = ?",
                         {stored, transaction});
        QString refusal;
        // If no DamagedStoredValue is thrown, refusal stays a null QString and matches the
        // expectation for an empty name; any other exception fails the test.
        try {
            buildProfitLoss(*books_->db, kFirstDay, kLastDay, true, optionsOf(true));
        } catch (const DamagedStoredValue& error) {
            refusal = error.engineMessage();
        }
        QCOMPARE(refusal,
                 named.isEmpty()
                     ? QString()
                     : QStringLiteral("The date of %1 (%2) is damaged: it is not a date and time "
                                      "as the program stores them (YYYY-MM-DD HH:MM:SS), so no "
                                      "period can be said to hold it, and nothing is worked out "
                                      "from it. It is listed first in every period of its "
                                      "account type in Update > Account Transactions, where "
                                      "Change opens it to type its date.")
                           .arg(named, stored.toString()));
    }

    void theExportedPdfShowsTitleRowsAndTotals() {
        // The layout is set to the arrangement with subaccounts, matching the true passed to
        // buildProfitLoss.
        ReportLayout layout = profitLossLayout();
        showProfitLossArrangement(layout, true);
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildProfitLoss(reader, kFirstDay, kLastDay, true, optionsOf(true));
        });
        // The temporary folder, and the PDF in it, is removed when the test returns.
        QTemporaryDir dir;
        const QString path = dir.filePath("profit.pdf");
        QVERIFY(exportReportPdf(layout, data, path).succeeded());
        // The compatibility form reads a ligature ("fi") as its letters.
        const QString text =
            test::pdfText(path).normalized(QString::NormalizationForm_KC).simplified();
        for (const char* shown :
             {"Profit and Loss", "January 1st, 2005 to December 31st, 2005", "Advertising Total",
              "155.00", "Total Expense", "912.00", "Net Income", "-$522.00"}) {
            QVERIFY2(text.contains(QLatin1String(shown)), shown);
        }
    }
};

// Registers the test class with the test registry so it is run.
OVRA_TEST(ProfitLossReportTest)

#include "ProfitLossReportTest.moc"
