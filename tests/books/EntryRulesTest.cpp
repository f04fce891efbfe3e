/*
 * Checks the bookkeeping entry rules as plain functions against a small database, with no window
 * involved: the date warning, the reading of typed amounts, the checking and acceptance of
 * transaction searches, and the saving, deleting and loading of payees and transactions. Each test
 * gets a fresh fixture in init with expense account 102, active payee 1, inactive payee 2 and
 * transaction 1 paid to payee 1; cleanup drops it. Rules that return either a value or a refusal
 * are driven by data rows that give the typed text alongside the expected value or refusal text.
 */
#include "BookkeepingFixture.h"
#include "TestRegistry.h"
#include "books/Payees.h"
#include "books/TransactionEntry.h"
#include "books/TransactionSearch.h"

#include <QTest>

using namespace ovra;

namespace {
// Account type value used here for expenses.
constexpr int kExpense = 2;
// A fixed today keeps the date warnings independent of the real clock.
const QDate kToday(2005, 6, 15);
} // namespace

class EntryRulesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::BookkeepingFixture> books_;

private slots:
    void init() {
        books_ = std::make_unique<test::BookkeepingFixture>();
        books_->addAccount(102, kExpense, "Office");
        books_->addPayee(1, "Paper Mill");
        books_->addPayee(2, "Owner's Bank", "I");
        books_->addTransaction(1, kExpense, 102, 0, {2005, 3, 1}, "12.50", 1, "paper");
    }
    void cleanup() { books_.reset(); }

    // 365 days back gives no warning and 366 does; any later day is warned about with its count of
    // days, and one day reads in the singular.
    void datesFarFromTodayAreWarnedAbout_data() {
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<QString>("warning");
        QTest::newRow("today") << 0 << "";
        QTest::newRow("365 days back") << -365 << "";
        QTest::newRow("366 days back") << -366 << "WARNING: Transaction Date is over 1 year old.";
        QTest::newRow("tomorrow") << 1 << "WARNING: Transaction Date is 1 day in the future.";
        QTest::newRow("3 days ahead") << 3 << "WARNING: Transaction Date is 3 days in the future.";
    }
    void datesFarFromTodayAreWarnedAbout() {
        QFETCH(int, daysFromToday);
        const auto warning = TransactionDateWarning(kToday.addDays(daysFromToday), kToday);
        // When no warning is returned, the row's expected text is compared against a default
        // QString.
        QTEST(warning ? warning->text : QString(), "warning");
    }

    // Rows cover the 250,000.00 limit and one cent past it, a sign, a currency symbol with
    // grouping, a third decimal, a decimal comma, letters and blank input; saved is the plain text
    // of the amount read, and refusal the message given when it is refused.
    void amountsAreReadOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the largest") << "250,000.00"
                                     << "250000.00"
                                     << "";
        QTest::newRow("a cent more") << "250000.01"
                                     << ""
                                     << "Amount cannot be > 250,000.00";
        QTest::newRow("negative") << "-20"
                                  << "-20.00"
                                  << "";
        QTest::newRow("symbol and grouping") << "$1,200.50"
                                             << "1200.50"
                                             << "";
        QTest::newRow("more decimals than kept") << "2.345"
                                                 << ""
                                                 << "Enter an amount such as 1,234.50.";
        // 12,50 is expected to read as 12.50 rather than 1,250, so a comma followed by two digits
        // is taken as the decimal mark, while 250,000.00 above keeps its comma as grouping.
        QTest::newRow("decimal comma") << "12,50"
                                       << "12.50"
                                       << "";
        QTest::newRow("letters") << "abc"
                                 << ""
                                 << "Enter an amount such as 1,234.50.";
        QTest::newRow("a letter among digits") << "1O0"
                                               << ""
                                               << "Enter an amount such as 1,234.50.";
        QTest::newRow("blank") << "   "
                               << ""
                               << "Must enter Amount.";
    }
    void amountsAreReadOrRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // The box is read as the amount field would be, with the $ symbol and 2 kept decimals; the
        // result holds either a Currency or a Refusal.
        const auto read = ReadTransactionAmount(ReadTypedBox(typed, QStringLiteral("$"), 2));
        if (const auto* amount = std::get_if<Currency>(&read)) {
            QCOMPARE(amount->toPlainText(), saved);
            // Stored amounts carry four decimal places (1234.50 is stored as 12345000, as the dump
            // in the last test shows), so a remainder of 0 modulo 100 means nothing finer than a
            // cent was kept.
            QCOMPARE(amount->stored() % 100, 0);
        } else {
            QTEST(std::get<Refusal>(read).text, "refusal");
        }
    }

    // Mode 0 takes all amounts, 1 an exact amount and 2 a range, and refusedField is -1 when the
    // form is accepted. A range typed high to low is accepted with its bounds swapped (500 and 100
    // give 100.00 to 500.00), and an exact amount sets both bounds. With all amounts the boxes are
    // ignored and the bounds already in the state are kept, 0.00 and 9.99 here.
    void searchCriteriaAreCheckedAndOrdered_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("refusedField");
        QTest::addColumn<QString>("acceptedFrom");
        QTest::addColumn<QString>("acceptedTo");
        const int none = -1;
        QTest::newRow("a range the wrong way round") << 2 << "500"
                                                     << "100" << none << "100.00"
                                                     << "500.00";
        QTest::newRow("equal bounds") << 2 << "100"
                                      << "100" << none << "100.00"
                                      << "100.00";
        QTest::newRow("an exact amount") << 1 << "25"
                                         << "" << none << "25.00"
                                         << "25.00";
        QTest::newRow("more decimals than kept") << 1 << "12.345"
                                                 << "" << int(SearchField::AmountFrom) << ""
                                                 << "";
        QTest::newRow("symbol and grouping") << 1 << "$1,200"
                                             << "" << none << "1200.00"
                                             << "1200.00";
        QTest::newRow("all amounts need no box") << 0 << ""
                                                 << "" << none << "0.00"
                                                 << "9.99";
        QTest::newRow("an exact amount needs the first box")
            << 1 << " "
            << "" << int(SearchField::AmountFrom) << ""
            << "";
        QTest::newRow("a range needs the second box") << 2 << "5"
                                                      << "" << int(SearchField::AmountTo) << ""
                                                      << "";
    }
    void searchCriteriaAreCheckedAndOrdered() {
        QFETCH(int, mode);
        QFETCH(int, refusedField);
        TransactionSearchForm form;
        form.year = 2004;
        form.month = 3;
        form.accountIndex = 2;
        form.amountMode = mode;
        QFETCH(QString, from);
        QFETCH(QString, to);
        form.amountFrom = ReadTypedBox(from, QStringLiteral("$"), 2);
        form.amountTo = ReadTypedBox(to, QStringLiteral("$"), 2);
        const auto refusal = CheckTransactionSearch(form);
        QCOMPARE(refusal ? int(refusal->field) : -1, refusedField);
        if (refusal) {
            // The refusal names the box at fault, and its text depends on whether that box was
            // blank or held text that could not be read.
            const QString typed = refusal->field == SearchField::AmountFrom ? from : to;
            QCOMPARE(refusal->refusal.text,
                     typed.trimmed().isEmpty()
                         ? QStringLiteral("Must enter amount.")
                         : QStringLiteral("Enter an amount such as 1,234.50."));
            return;
        }
        // The state starts with an upper bound of 9.99 and payee 7, so the test can see which
        // fields acceptance overwrites and which it leaves alone.
        BookkeepingState books;
        books.search.amountTo = *Currency::parse(QStringLiteral("9.99"));
        books.search.payeeNumber = 7;
        AcceptTransactionSearch(form, books);
        QTEST(books.search.amountFrom.toPlainText(), "acceptedFrom");
        QTEST(books.search.amountTo.toPlainText(), "acceptedTo");
        QCOMPARE(books.search.amountMode, mode);
        QCOMPARE(books.transactionYear, 2004);
        QCOMPARE(books.transactionMonth, 3);
        QVERIFY(books.search.isByMonth);
        QCOMPARE(books.search.accountIndex, 2);
        QCOMPARE(books.search.payeeNumber, 7); // no payee line: income
    }

    void aSearchOfAllMonthsKeepsTheMonthAndNeedsAYear() {
        TransactionSearchForm form;
        // A default form has no year and is refused under the No Year Selected title.
        QCOMPARE(CheckTransactionSearch(form)->refusal.title, QStringLiteral("No Year Selected"));
        form.year = 2005;
        form.payeeNumber = 0;
        BookkeepingState books;
        books.transactionMonth = 8;
        books.search.payeeNumber = 7;
        // With no month set, the search covers every month: isByMonth becomes false, the state's
        // month 8 is kept, and the form's payee 0 replaces 7.
        AcceptTransactionSearch(form, books);
        QVERIFY(!books.search.isByMonth);
        QCOMPARE(books.transactionMonth, 8);
        QCOMPARE(books.search.payeeNumber, 0);
    }

    // changing is the number of the payee being edited, 0 for a new one, and payees is the table
    // dumped as number:description:status after the save. Names are compared without regard to
    // case, yet a payee may recase its own name. Blanks around a name are dropped and an
    // apostrophe is stored as typed. A new payee gets the next number, 3, and editing a number
    // that is not in the table is refused.
    void payeeNamesAreUniqueAndTrimmed_data() {
        QTest::addColumn<qint64>("changing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("payees");
        QTest::newRow("a new payee, trimmed, with an apostrophe")
            << 0LL << "  Bob's Garage "
            << ""
            << "1:Paper Mill:A,2:Owner's Bank:I,3:Bob's Garage:A";
        QTest::newRow("a payee keeps its own name") << 1LL << "paper mill"
                                                    << ""
                                                    << "1:paper mill:A,2:Owner's Bank:I";
        QTest::newRow("another payee's name") << 1LL << "OWNER'S BANK"
                                              << "Payee already on database."
                                              << "1:Paper Mill:A,2:Owner's Bank:I";
        QTest::newRow("a new payee of a known name") << 0LL << "Paper Mill"
                                                     << "Payee already on database."
                                                     << "1:Paper Mill:A,2:Owner's Bank:I";
        QTest::newRow("blank") << 0LL << "  "
                               << "Must enter Payee."
                               << "1:Paper Mill:A,2:Owner's Bank:I";
        QTest::newRow("deleted meanwhile") << 9LL << "Gone"
                                           << "This record was deleted by another user."
                                           << "1:Paper Mill:A,2:Owner's Bank:I";
    }
    void payeeNamesAreUniqueAndTrimmed() {
        QFETCH(qint64, changing);
        QFETCH(QString, name);
        const PayeeSaveResult result = SavePayee(*books_->db, changing, name, true);
        QTEST(result.refusal ? result.refusal->text : QString(), "refusal");
        QTEST(books_->dump(
                  QStringLiteral("SELECT PayeeNumber, Description, Status FROM Payee ORDER BY 1")),
              "payees");
        if (!result.refusal) {
            // On success the payee's number is reported: 3 for the new row, otherwise the number
            // that was edited.
            QCOMPARE(result.payeeNumber, changing == 0 ? 3 : changing);
        }
    }

    void payeesInUseStay() {
        // Payee 1 is used by transaction 1 and stays; inactive payee 2 is deleted, and a second
        // attempt reports it already gone.
        QCOMPARE(DeletePayee(*books_->db, 1), PayeeDeletion::InUse);
        QCOMPARE(DeletePayee(*books_->db, 2), PayeeDeletion::Deleted);
        QCOMPARE(DeletePayee(*books_->db, 2), PayeeDeletion::AlreadyGone);
        QCOMPARE(LoadPayees(*books_->db, true).size(), 1u);
        books_->addPayee(3, "Ink", "I");
        QStringList lines;
        for (const auto& payee : LoadPayees(*books_->db, true)) {
            lines << PayeeLine(payee);
        }
        // With true, inactive payees are loaded and PayeeLine marks them (I); the lines come in
        // name order, since Ink, number 3, precedes Paper Mill, number 1. With false, Ink is left
        // out.
        QCOMPARE(lines, QStringList({"Ink (I)", "Paper Mill"}));
        QCOMPARE(LoadPayees(*books_->db, false).size(), 1u);
    }

    void transactionsAreAddedChangedAndDeleted() {
        TransactionRecord record{kExpense,
                                 102,
                                 0,
                                 {2005, 6, 1},
                                 Currency::fromCents(2000),
                                 1,
                                 QStringLiteral(" toner ")};
        // Number 0 inserts and returns the new number, 2, as the fixture already holds transaction
        // 1; a nonzero number updates that row and returns it.
        QCOMPARE(SaveTransaction(*books_->db, record, 0), 2);
        record.amount = Currency::fromCents(123450);
        QCOMPARE(SaveTransaction(*books_->db, record, 1), 1);
        // The dump shows the notes trimmed, the date stored with a midnight time and the amounts
        // at four decimal places (20.00 as 200000).
        QCOMPARE(books_->dump("SELECT TransactionNumber, TransactionDate, Amount, Notes FROM "
                              "[Transaction] ORDER BY 1"),
                 QStringLiteral("1:2005-06-01 00:00:00:12345000:toner,"
                                "2:2005-06-01 00:00:00:200000:toner"));
        QCOMPARE(ReadTransaction(*books_->db, 1)->amount, Currency::fromCents(123450));

        // Deleting returns the amount removed; afterwards deleting, updating or reading number 2
        // each gives an empty result.
        QCOMPARE(DeleteTransaction(*books_->db, 2), Currency::fromCents(2000));
        QVERIFY(!DeleteTransaction(*books_->db, 2));
        QVERIFY(!SaveTransaction(*books_->db, record, 2));
        QVERIFY(!ReadTransaction(*books_->db, 2));
        QCOMPARE(books_->dump("SELECT count(*) FROM [Transaction]"), QStringLiteral("1"));
    }
};

OVRA_TEST(EntryRulesTest)
#include "EntryRulesTest.moc"
