/*
 * Tests how a period's transaction list is loaded and shown: which lines LoadTransactionList
 * returns for an account type, period, account filter and search, in what order and with what
 * total, and how days of gross sales drawn from orders mix with stored transactions. init builds a
 * January of income (orders, Other Income rows and a stored Gross Sales row) and a March of
 * expenses over two accounts, a subaccount and two payees. Other tests damage stored dates and
 * check that such lines head every list that takes them without adding to its total. The rest
 * check the fixed-width line text, period captions, removing a transaction from a loaded list and
 * picking the row to select.
 */
#include "books/TransactionList.h"

#include "BookkeepingFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

namespace {
constexpr int kIncome = 1;
constexpr int kExpense = 2;

// Each line becomes its text with runs of blanks collapsed, then # and the value in itemData:
// gross-sales day lines carry -1 and transaction lines their number, so January 3 reads "Jan 3
// Gross Sales 100.00 #-1".
QStringList texts(const TransactionList& list) {
    QStringList lines;
    for (const auto& line : list.lines) {
        lines << TransactionLineText(line).trimmed().simplified() +
                     QStringLiteral(" #%1").arg(line.itemData.value().toString());
    }
    return lines;
}

// The parse is dereferenced unchecked, so callers pass only texts that parse.
Currency money(const char* text) {
    return *Currency::parse(QLatin1String(text));
}
} // namespace

class TransactionListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::BookkeepingFixture> books_;

    // January 2005 income with gross sales taken from the orders, the request most income tests
    // start from.
    TransactionListRequest income(int month = 1) {
        TransactionListRequest request;
        request.accountType = kIncome;
        request.period = {2005, month};
        request.isGrossSalesFromOrderEntry = true;
        return request;
    }

    // The list of a year of one account type for the current data row's account, subaccount and
    // search (its amount mode and range, its payee).
    TransactionList searchedList(int type, int year) {
        // QFETCH reads the running test's data row, so this helper can be called only from a test
        // whose data has all six columns.
        QFETCH(qint64, account);
        QFETCH(qint64, subaccount);
        QFETCH(int, amountMode);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(qint64, payee);
        TransactionListRequest request;
        request.accountType = type;
        request.period = {year, 0};
        request.accountNumber = account;
        request.subaccountNumber = subaccount;
        request.isGrossSalesFromOrderEntry = true;
        request.search = TransactionSearchCriteria{};
        request.search->amountMode = amountMode;
        // from and to are parsed unchecked, which is why rows that do not search by amount still
        // give "0".
        request.search->amountFrom = *Currency::parse(from);
        request.search->amountTo = *Currency::parse(to);
        request.search->payeeNumber = payee;
        return LoadTransactionList(*books_->db, request);
    }

    // Collects each line's itemData as a number, in list order; notes lines repeat their
    // transaction's number and day lines give -1.
    static QList<qint64> listedNumbers(const TransactionList& list) {
        QList<qint64> numbers;
        for (const auto& line : list.lines) {
            numbers << line.itemData.value().toLongLong();
        }
        return numbers;
    }

private slots:
    // Income: orders on 3 January (paid on the 4th) and 5 January (two, one unpaid);
    // transactions of Other Income on 5 and 31 January and a stored Gross Sales row.
    // Expenses: Car/Fuel and Office, paid to two payees, some with notes.
    void init() {
        books_ = std::make_unique<test::BookkeepingFixture>();
        books_->addAccount(1, kIncome, "Gross Sales");
        books_->addAccount(2, kIncome, "Other Income");
        books_->addAccount(101, kExpense, "Car");
        books_->addAccount(102, kExpense, "Office");
        books_->addSubaccount(101, 5, kExpense, "Fuel");
        books_->addPayee(1, "Fuel Stop");
        books_->addPayee(2, "Paper Mill");
        // Order 1 is paid the next day, order 2 the same day, and order 3 has no paid date, so it
        // drops out of lists made by paid date.
        books_->addOrder(1, {2005, 1, 3}, "100.00", {2005, 1, 4});
        books_->addOrder(2, {2005, 1, 5}, "20.50", {2005, 1, 5});
        books_->addOrder(3, {2005, 1, 5}, "9.50");
        books_->addTransaction(1, kIncome, 2, 0, {2005, 1, 31}, "7.00", 0, "refund");
        books_->addTransaction(2, kIncome, 2, 0, {2005, 1, 5}, "3.00");
        books_->addTransaction(3, kIncome, 1, 0, {2005, 1, 5}, "999.00");
        // Transaction 4 is Car with subaccount Fuel, paid to Fuel Stop with the note diesel; the
        // notes tests show these fields in its line.
        books_->addTransaction(4, kExpense, 101, 5, {2005, 3, 1}, "25.00", 1, "diesel");
        books_->addTransaction(5, kExpense, 102, 0, {2005, 3, 2}, "500.00", 2);
        books_->addTransaction(6, kExpense, 101, 0, {2005, 3, 2}, "100.00", 1);
    }
    void cleanup() { books_.reset(); }

    void grossSalesDaysComeBeforeTheDaysTransactions() {
        // Gross sales from orders give one line per order date that sums that day's orders, so
        // orders 2 and 3 make 20.50 + 9.50 = 30.00 on January 5, placed before that day's Other
        // Income. The stored 999.00 Gross Sales row is left out, and the total is 100 + 30 + 3 + 7
        // = 140.00.
        const TransactionList list = LoadTransactionList(*books_->db, income());
        QCOMPARE(texts(list),
                 QStringList({"Jan 3 Gross Sales 100.00 #-1", "Jan 5 Gross Sales 30.00 #-1",
                              "Jan 5 Other Income 3.00 #2", "Jan 31 Other Income 7.00 #1"}));
        QCOMPARE(list.total, money("140.00"));
        // dailyGrossSales keeps one entry per day, with its order count and amount.
        QCOMPARE(list.dailyGrossSales.size(), 2u);
        QCOMPARE(list.dailyGrossSales[1].salesDate, QDate(2005, 1, 5));
        QCOMPARE(list.dailyGrossSales[1].orderCount, 2);
        QCOMPARE(list.dailyGrossSales[1].salesAmount, money("30.00"));
    }

    void grossSalesFollowTheOptionsAndTheFilter_data() {
        QTest::addColumn<bool>("fromOrders");
        QTest::addColumn<bool>("byPaidDate");
        QTest::addColumn<qint64>("account");
        QTest::addColumn<QStringList>("lines");
        // By paid date, order 1 moves to January 4 and unpaid order 3 drops out, so January 5
        // holds only 20.50.
        QTest::newRow("by paid date the unpaid order is out")
            << true << true << 0LL
            << QStringList({"Jan 4 Gross Sales 100.00 #-1", "Jan 5 Gross Sales 20.50 #-1",
                            "Jan 5 Other Income 3.00 #2", "Jan 31 Other Income 7.00 #1"});
        // Without orders, the stored 999.00 row is listed as a transaction, after transaction 2 on
        // the same day.
        QTest::newRow("gross sales typed in are listed like any other")
            << false << false << 0LL
            << QStringList({"Jan 5 Other Income 3.00 #2", "Jan 5 Gross Sales 999.00 #3",
                            "Jan 31 Other Income 7.00 #1"});
        // Filtering on account 2 drops the day lines, while filtering on account 1 keeps only
        // them.
        QTest::newRow("another account has no days")
            << true << false << 2LL
            << QStringList({"Jan 5 Other Income 3.00 #2", "Jan 31 Other Income 7.00 #1"});
        QTest::newRow("the Gross Sales account has its days")
            << true << false << 1LL
            << QStringList({"Jan 3 Gross Sales 100.00 #-1", "Jan 5 Gross Sales 30.00 #-1"});
    }
    void grossSalesFollowTheOptionsAndTheFilter() {
        QFETCH(bool, fromOrders);
        QFETCH(bool, byPaidDate);
        QFETCH(qint64, account);
        TransactionListRequest request = income();
        request.isGrossSalesFromOrderEntry = fromOrders;
        request.isGrossSalesByPaidDate = byPaidDate;
        request.accountNumber = account;
        const TransactionList list = LoadTransactionList(*books_->db, request);
        QTEST(texts(list), "lines");
        // Only rows filtered to an account other than Gross Sales check that no days were
        // gathered.
        if (account > 1) {
            QVERIFY(list.dailyGrossSales.empty());
        }
    }

    void expensesAreFilteredByAccountAmountAndPayee_data() {
        QTest::addColumn<qint64>("account");
        QTest::addColumn<qint64>("subaccount");
        QTest::addColumn<int>("amountMode");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qint64>("payee");
        QTest::addColumn<QList<qint64>>("numbers");
        // The 2005 expenses are 4 (Car/Fuel, 25.00, payee 1), 5 (Office, 500.00, payee 2) and 6
        // (Car, 100.00, payee 1), listed in date order. Account 101 with subaccount 0 includes its
        // subaccount's row, a range includes both its ends, and mode 0 ignores the bounds.
        QTest::newRow("all") << 0LL << 0LL << 0 << "0"
                             << "0" << 0LL << QList<qint64>{4, 5, 6};
        QTest::newRow("an account with its subaccounts") << 101LL << 0LL << 0 << "0"
                                                         << "0" << 0LL << QList<qint64>{4, 6};
        QTest::newRow("one subaccount") << 101LL << 5LL << 0 << "0"
                                        << "0" << 0LL << QList<qint64>{4};
        QTest::newRow("a range takes both bounds") << 0LL << 0LL << 2 << "25.00"
                                                   << "100.00" << 0LL << QList<qint64>{4, 6};
        QTest::newRow("an exact amount") << 0LL << 0LL << 1 << "500"
                                         << "500" << 0LL << QList<qint64>{5};
        QTest::newRow("a payee") << 0LL << 0LL << 0 << "0"
                                 << "0" << 1LL << QList<qint64>{4, 6};
    }
    void expensesAreFilteredByAccountAmountAndPayee() {
        const TransactionList list = searchedList(kExpense, 2005);
        QTEST(listedNumbers(list), "numbers");
        QVERIFY(list.dailyGrossSales.empty());
    }

    void anIncomeSearchIgnoresThePayee() {
        TransactionListRequest request = income();
        request.search = TransactionSearchCriteria{};
        request.search->payeeNumber = 2;
        // All four January lines remain with a payee of 2 in the search: the two gross-sales days
        // and transactions 2 and 1.
        QCOMPARE(LoadTransactionList(*books_->db, request).lines.size(), 4u);
    }

    void notesLinesFollowTheirTransaction() {
        TransactionListRequest request;
        request.accountType = kExpense;
        request.period = {2005, 3};
        request.showNotes = true;
        const TransactionList list = LoadTransactionList(*books_->db, request);
        // With showNotes, transaction 4's notes line follows it, carrying the same itemData and
        // shown as eight blanks then the notes. The total counts only the three transactions, 25 +
        // 500 + 100 = 625.00.
        QCOMPARE(list.lines.size(), 4u);
        QCOMPARE(TransactionLineText(list.lines[1]), QStringLiteral("        diesel"));
        QCOMPARE(list.lines[1].itemData, 4);
        QCOMPARE(list.total, money("625.00"));

        // Layout: an 8-column date ("Mar  1" plus two blanks), then payee, account and subaccount
        // each padded to 26 with a blank after the first two, then a 12-column amount, giving 8 +
        // 26 + 1 + 26 + 1 + 26 + 12 = 100.
        const QString expected =
            QStringLiteral("Mar  1  ") + QStringLiteral("Fuel Stop").leftJustified(26) + ' ' +
            QStringLiteral("Car").leftJustified(26) + ' ' +
            QStringLiteral("Fuel").leftJustified(26) + QStringLiteral("       25.00");
        QCOMPARE(TransactionLineText(list.lines[0]), expected);
        QCOMPARE(expected.size(), 100);

        // The printable rows mirror the lines; a notes row has six blank date characters so its
        // text lines up under the date column.
        const auto rows = TransactionListRows(list);
        QCOMPARE(rows[0].dateText, QStringLiteral("Mar  1"));
        QCOMPARE(rows[1].kind, TransactionListRow::Kind::Notes);
        QCOMPARE(rows[1].dateText, QStringLiteral("      "));

        // The same request moved to January income ends with the refund note of transaction 1.
        request.accountType = kIncome;
        request.period = {2005, 1};
        QCOMPARE(TransactionLineText(LoadTransactionList(*books_->db, request).lines.back()),
                 QStringLiteral("        refund"));
    }

    // A transaction whose date is damaged lies in no period: it heads the list of every period
    // its type, account and search take it into, and counts in no total. Here the 500.00 paid to
    // Paper Mill on Office in March 2005, stored with letters in its year.
    void aDamagedDateHeadsEveryListThatTakesIt_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("year");
        QTest::addColumn<qint64>("account");
        QTest::addColumn<qint64>("subaccount");
        QTest::addColumn<int>("amountMode");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qint64>("payee");
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::addColumn<QString>("total");
        // Transaction 5 is listed first and adds nothing, so 2005 totals only 25 + 100 = 125.00,
        // and in 2003, a year with no other expense, it is listed alone. Account, subaccount,
        // amount and payee filters still apply to it, so it stays out of the Car, the 25-to-100
        // and the payee 1 lists. The income row shows that income lists are unaffected.
        QTest::newRow("all accounts") << kExpense << 2005 << 0LL << 0LL << 0 << "0"
                                      << "0" << 0LL << QList<qint64>{5, 4, 6} << "125.00";
        QTest::newRow("a year with no other transaction")
            << kExpense << 2003 << 0LL << 0LL << 0 << "0"
            << "0" << 0LL << QList<qint64>{5} << "0.00";
        QTest::newRow("its account") << kExpense << 2005 << 102LL << 0LL << 0 << "0"
                                     << "0" << 0LL << QList<qint64>{5} << "0.00";
        QTest::newRow("another account") << kExpense << 2005 << 101LL << 0LL << 0 << "0"
                                         << "0" << 0LL << QList<qint64>{4, 6} << "125.00";
        QTest::newRow("a subaccount of another") << kExpense << 2005 << 101LL << 5LL << 0 << "0"
                                                 << "0" << 0LL << QList<qint64>{4} << "25.00";
        QTest::newRow("its amount") << kExpense << 2005 << 0LL << 0LL << 1 << "500"
                                    << "500" << 0LL << QList<qint64>{5} << "0.00";
        QTest::newRow("a range below its amount")
            << kExpense << 2005 << 0LL << 0LL << 2 << "25"
            << "100" << 0LL << QList<qint64>{4, 6} << "125.00";
        QTest::newRow("its payee") << kExpense << 2005 << 0LL << 0LL << 0 << "0"
                                   << "0" << 2LL << QList<qint64>{5} << "0.00";
        QTest::newRow("another payee") << kExpense << 2005 << 0LL << 0LL << 0 << "0"
                                       << "0" << 1LL << QList<qint64>{4, 6} << "125.00";
        QTest::newRow("the income") << kIncome << 2005 << 0LL << 0LL << 0 << "0"
                                    << "0" << 0LL << QList<qint64>{-1, -1, 2, 1} << "140.00";
    }
    void aDamagedDateHeadsEveryListThatTakesIt() {
        QFETCH(int, type);
        QFETCH(int, year);
        QFETCH(QString, total);
        // The text is bound as a parameter so it is stored exactly as given.
        books_->db->exec(QStringLiteral("UPDATE [Transaction] SET TransactionDate = ? WHERE "
                                        "TransactionNumber = 5"),
                         {QStringLiteral("2OO5-03-02 00:00:00")});
        const TransactionList list = searchedList(type, year);
        QTEST(listedNumbers(list), "numbers");
        QCOMPARE(list.total, money(qPrintable(total)));
    }

    // The date column shows the stored text, cut to its six characters as every column's text is
    // and on one line; the line is listed once, whether its text sorts within the period or not,
    // with its notes under it, and leaves the total as it is when it is deleted. The printable
    // list's row takes the same six characters.
    void aDamagedDateShowsItsStoredText_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("dateColumns");
        // Rows show the cut at six characters, a shorter value padded with blanks ("Mar" becomes
        // "Mar   "), a line break shown as ?, and a number shown by its digits; 2005-02-30 is no
        // date, though its text sorts inside 2005.
        QTest::newRow("letters in the year") << QVariant("2OO5-03-01 00:00:00") << "2OO5-0";
        QTest::newRow("a day of no month, within the year")
            << QVariant("2005-02-30 00:00:00") << "2005-0";
        QTest::newRow("a number") << QVariant(qint64(20050301)) << "200503";
        QTest::newRow("a line break") << QVariant("2005\n03-01") << "2005?0";
        QTest::newRow("short") << QVariant("Mar") << "Mar   ";
    }
    void aDamagedDateShowsItsStoredText() {
        QFETCH(QVariant, stored);
        QFETCH(QString, dateColumns);
        books_->db->exec(QStringLiteral("UPDATE [Transaction] SET TransactionDate = ? WHERE "
                                        "TransactionNumber = 4"),
                         {stored});
        TransactionListRequest request;
        request.accountType = kExpense;
        request.period = {2005, 0};
        request.showNotes = true;
        TransactionList list = LoadTransactionList(*books_->db, request);
        // Four lines: transaction 4 and its notes, then 5 and 6. The total is 500 + 100 = 600.00,
        // since the damaged line adds nothing.
        QCOMPARE(list.lines.size(), 4u);
        QCOMPARE(TransactionLineText(list.lines[0]),
                 dateColumns + QStringLiteral("  ") +
                     QStringLiteral("Fuel Stop").leftJustified(26) + ' ' +
                     QStringLiteral("Car").leftJustified(26) + ' ' +
                     QStringLiteral("Fuel").leftJustified(26) + QStringLiteral("       25.00"));
        QCOMPARE(TransactionLineText(list.lines[1]), QStringLiteral("        diesel"));
        QCOMPARE(list.lines[1].itemData, 4);
        QCOMPARE(list.lines[2].itemData, 5);
        QCOMPARE(list.total, money("600.00"));

        const auto rows = TransactionListRows(list);
        QCOMPARE(rows[0].kind, TransactionListRow::Kind::DamagedDateTransaction);
        QCOMPARE(rows[0].dateText, dateColumns);
        QCOMPARE(rows[1].kind, TransactionListRow::Kind::Notes);

        // Removing 4 returns the row where it stood, 0, and drops its notes line as well; the
        // total stays 600.00 even though 25.00 is passed.
        QCOMPARE(list.removeTransaction(4, money("25.00")), 0);
        QCOMPARE(list.lines.size(), 2u);
        QCOMPARE(list.total, money("600.00"));
    }

    // The opening names the first damaged date that some list takes: not one of neither type,
    // nor one of the stored Gross Sales while the orders give gross sales.
    void theFirstListedDamagedDateIsTheOneNamed_data() {
        QTest::addColumn<bool>("fromOrders");
        QTest::addColumn<qint64>("named");
        QTest::newRow("gross sales from the orders") << true << 6LL;
        QTest::newRow("gross sales typed in") << false << 3LL;
    }
    void theFirstListedDamagedDateIsTheOneNamed() {
        QFETCH(bool, fromOrders);
        QFETCH(qint64, named);
        // Transactions 1, 3 and 6 get a date that is no date, and 1 then gets account type 0,
        // which no list takes. With gross sales from orders, stored Gross Sales row 3 is not
        // listed and 6 is named; otherwise 3 is named ahead of 6.
        books_->db->exec(QStringLiteral("UPDATE [Transaction] SET TransactionDate = 'x' WHERE "
                                        "TransactionNumber IN (1, 3, 6)"));
        books_->db->exec(QStringLiteral("UPDATE [Transaction] SET AccountType = 0 WHERE "
                                        "TransactionNumber = 1"));
        const auto damaged = firstListedDamagedTransactionDate(*books_->db, fromOrders);
        QVERIFY(damaged);
        QCOMPARE(damaged->transactionNumber, named);
    }

    void longNamesAndLargeAmountsKeepTheirFirstCharacters() {
        // Overlong fields keep the line at 100 characters: the payee is cut to its first 26
        // characters and the amount to the first 12 of its grouped text, so 10,000,000.00 shows as
        // 10,000,000.0.
        TransactionListLine line;
        line.date = QDate(2005, 12, 25);
        line.payee = QStringLiteral("A payee with a very long name indeed");
        line.account = QStringLiteral("Account");
        line.amount = money("10000000.00");
        const QString text = TransactionLineText(line);
        QCOMPARE(text.size(), 100);
        QCOMPARE(text.mid(8, 26), QStringLiteral("A payee with a very long n"));
        QCOMPARE(text.right(12), QStringLiteral("10,000,000.0"));
        // The total text is "Total:", two blanks, the symbol and the grouped amount with two
        // decimals.
        QCOMPARE(TransactionTotalText(money("1234.5"), "$"), QStringLiteral("Total:  $1,234.50"));
    }

    void periodsEndOnTheMonthsLastDay_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        // lastDay follows month lengths and leap years, so February 2004 ends on the 29th; month 0
        // is the whole year, ending December 31, and previous and next step across year ends.
        QTest::newRow("leap February")
            << 2004 << 2 << QDate(2004, 2, 29) << "February 2004 Transactions"
            << "January 2004 Transactions"
            << "March 2004 Transactions";
        QTest::newRow("February") << 2003 << 2 << QDate(2003, 2, 28) << "February 2003 Transactions"
                                  << "January 2003 Transactions"
                                  << "March 2003 Transactions";
        QTest::newRow("April") << 2005 << 4 << QDate(2005, 4, 30) << "April 2005 Transactions"
                               << "March 2005 Transactions"
                               << "May 2005 Transactions";
        QTest::newRow("January") << 2005 << 1 << QDate(2005, 1, 31) << "January 2005 Transactions"
                                 << "December 2004 Transactions"
                                 << "February 2005 Transactions";
        QTest::newRow("December") << 2005 << 12 << QDate(2005, 12, 31)
                                  << "December 2005 Transactions"
                                  << "November 2005 Transactions"
                                  << "January 2006 Transactions";
        QTest::newRow("a year") << 2005 << 0 << QDate(2005, 12, 31) << "2005 Transactions"
                                << "2004 Transactions"
                                << "2006 Transactions";
    }
    void periodsEndOnTheMonthsLastDay() {
        QFETCH(int, year);
        QFETCH(int, month);
        const TransactionPeriod period{year, month};
        QTEST(period.lastDay(), "last");
        QTEST(period.caption(), "caption");
        QTEST(period.previous().caption(), "previous");
        QTEST(period.next().caption(), "next");
    }

    void aTransactionOnThePeriodsLastDayIsListed() {
        // February 29 lies inside the period and March 1 outside it, so only transaction 7 is
        // listed: the period includes its last day.
        books_->addTransaction(7, kExpense, 102, 0, {2004, 2, 29}, "1.00", 2);
        books_->addTransaction(8, kExpense, 102, 0, {2004, 3, 1}, "1.00", 2);
        TransactionListRequest request;
        request.accountType = kExpense;
        request.period = {2004, 2};
        const TransactionList list = LoadTransactionList(*books_->db, request);
        QCOMPARE(list.lines.size(), 1u);
        QCOMPARE(list.lines[0].itemData, 7);
    }

    void aLeapYearKeepsEveryDayOfSales() {
        // Replaces the fixture's orders with one 1.00 order for each day of 2004, all added inside
        // one transaction committed at the end of the block.
        books_->db->exec(QStringLiteral("DELETE FROM OrderHeader"));
        {
            Transaction transaction(*books_->db);
            for (int day = 0; day < 366; ++day) {
                books_->addOrder(day + 1, QDate(2004, 1, 1).addDays(day), "1.00");
            }
            transaction.commit();
        }
        TransactionListRequest request = income();
        request.period = {2004, 0};
        const TransactionList list = LoadTransactionList(*books_->db, request);
        // A year period gives 366 day entries ending December 31, totalling 366.00.
        QCOMPARE(list.dailyGrossSales.size(), 366u);
        QCOMPARE(list.dailyGrossSales.back().salesDate, QDate(2004, 12, 31));
        QCOMPARE(list.total, money("366.00"));
    }

    void aDeletedTransactionTakesItsNotesLineAndAmount() {
        TransactionListRequest request;
        request.accountType = kExpense;
        request.period = {2005, 3};
        request.showNotes = true;
        TransactionList list = LoadTransactionList(*books_->db, request);
        // Removal subtracts the amount passed, 625.00 - 25.00 = 600.00, and with showNotes takes
        // the notes line too, leaving 2 of 4 lines. A second call finds no line, returns -1 and
        // leaves the total as it was.
        QCOMPARE(list.removeTransaction(4, money("25.00")), 0);
        QCOMPARE(list.lines.size(), 2u);
        QCOMPARE(list.total, money("600.00"));
        QCOMPARE(list.removeTransaction(4, money("25.00")), -1);
        QCOMPARE(list.total, money("600.00"));
    }

    void theLineToSelectIsTheTransactionsOwnOrTheLastEntry() {
        TransactionListRequest request;
        request.accountType = kExpense;
        request.period = {2005, 3};
        request.showNotes = true;
        const TransactionList march = LoadTransactionList(*books_->db, request);
        // rowOf gives the row of a transaction's own line, not its notes line, and -1 for an
        // unknown number; in March the last line is transaction 6, which has no notes.
        QCOMPARE(march.rowOf(4), 0);
        QCOMPARE(march.lines[std::size_t(march.rowOf(5))].itemData, 5);
        QVERIFY(!march.lines[std::size_t(march.rowOf(5))].isNotes());
        QCOMPARE(march.rowOf(99), -1);
        QCOMPARE(march.lastEntryRow(), int(march.lines.size()) - 1);

        // The last line of January is the notes of transaction 1: its own line is chosen.
        request = income();
        request.showNotes = true;
        const TransactionList january = LoadTransactionList(*books_->db, request);
        QCOMPARE(january.lines.back().itemData, 1);
        QVERIFY(january.lines.back().isNotes());
        QCOMPARE(january.lastEntryRow(), int(january.lines.size()) - 2);
        QCOMPARE(january.lastEntryRow(), january.rowOf(1));

        // An empty list has no entry row, so it gives -1.
        QCOMPARE(TransactionList().lastEntryRow(), -1);
    }
};

OVRA_TEST(TransactionListTest)
#include "TransactionListTest.moc"
