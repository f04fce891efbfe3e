#include "reports/AccountTransactionList.h"

#include "BookkeepingFixture.h"
#include "PdfText.h"
#include "ReportFill.h"
#include "TestRegistry.h"
#include "books/TransactionList.h"
#include "platform/DatabaseError.h"
#include "reports/AccountTransactionListLayout.h"
#include "reports/ReportOutput.h"

#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace ovra;
using test::ReportFill;

namespace {

constexpr int kIncome = 1;
constexpr int kExpense = 2;

QStringList rowsOf(const ReportData& data) {
    QStringList rows;
    for (qsizetype row = 0; row < data.rowCount(); ++row) {
        rows << data.rowValues(row).join(QLatin1Char('|'));
    }
    return rows;
}

OptionValues dollars() {
    OptionValues options;
    options.currencySymbol = QStringLiteral("$");
    return options;
}

const QStringList kExpenseEntries{"All Expense Accounts", "Advertising", "       Print",
                                  "       Radio", "Rent Paid"};

} // namespace

// Expenses of 2005: an advertisement on the radio with notes and the rent. Income of the leap
// year 2004: orders on February 29 and December 31, and other income on December 31 paid by a
// payee, which an income list never shows.
class AccountTransactionListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::BookkeepingFixture> books_;

    TransactionListSnapshot listed(int type, int year, bool showNotes) {
        TransactionListRequest request;
        request.accountType = type;
        request.period = {year, 0};
        request.showNotes = showNotes;
        request.isGrossSalesFromOrderEntry = true;
        TransactionListSnapshot shown;
        shown.accountType = type;
        shown.accountEntries = kExpenseEntries;
        shown.selectedAccountIndex = 0;
        shown.dateSelectionCaption = request.period.caption();
        shown.payeeCaption = type == kIncome ? "Notes" : (showNotes ? "Payee/Notes" : "Payee");
        shown.rows = TransactionListRows(LoadTransactionList(*books_->db, request));
        return shown;
    }

private slots:
    void init() {
        books_ = std::make_unique<test::BookkeepingFixture>();
        test::BookkeepingFixture& b = *books_;
        b.addAccount(1, kIncome, "Gross Sales");
        b.addAccount(2, kIncome, "Other Income");
        b.addAccount(101, kExpense, "Advertising");
        b.addAccount(102, kExpense, "Rent Paid");
        b.addSubaccount(101, 11, kExpense, "Print");
        b.addSubaccount(101, 12, kExpense, "Radio");
        b.addPayee(1, "Daily Paper");
        b.addPayee(2, "Landlord");
        b.addTransaction(1, kExpense, 101, 12, {2005, 1, 5}, "20.00", 1, "spot ad");
        b.addTransaction(2, kExpense, 102, 0, {2005, 1, 31}, "1500.00", 2);
        b.addTransaction(3, kIncome, 2, 0, {2004, 12, 31}, "7.00", 1, "refund");
        b.addOrder(1, {2004, 2, 29}, "10.00");
        b.addOrder(2, {2004, 12, 31}, "30.00");
        b.addOrder(3, {2004, 12, 31}, "5.00");
    }
    void cleanup() { books_.reset(); }

    void headerFollowsTheWindow_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("dateRange");
        const QString expenses = "Expense Account Transactions";
        QTest::newRow("all expense accounts, a year")
            << kExpense << 0 << "2005 Transactions" << expenses << ""
            << "2005";
        QTest::newRow("an account, a month")
            << kExpense << 1 << "January 2005 Transactions" << expenses << "Advertising"
            << "January 2005";
        QTest::newRow("a subaccount")
            << kExpense << 3 << "2005 Transactions" << expenses << "Advertising - Radio"
            << "2005";
        QTest::newRow("no entry chosen") << kExpense << -1 << "2005 Transactions" << expenses << ""
                                         << "2005";
        QTest::newRow("income") << kIncome << 0 << "2005 Transactions"
                                << "Income Account Transactions"
                                << ""
                                << "2005";
    }

    void headerFollowsTheWindow() {
        QFETCH(int, type);
        QFETCH(int, selected);
        QFETCH(QString, caption);
        TransactionListSnapshot shown;
        shown.accountType = type;
        shown.accountEntries = kExpenseEntries;
        shown.selectedAccountIndex = selected;
        shown.dateSelectionCaption = caption;
        shown.payeeCaption = "Payee";
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildAccountTransactionList(reader, shown, dollars());
        });
        QTEST(data.header.value("ReportTitle"), "title");
        QTEST(data.header.value("ReportSubtitle"), "subtitle");
        QTEST(data.header.value("DateRange"), "dateRange");
        QCOMPARE(data.header.value("PayeeNotesHeading"), QStringLiteral("Payee"));
        QCOMPARE(data.header.value("TotalAmount"), QStringLiteral("$0.00"));
        QCOMPARE(data.rowCount(), 0);
    }

    // The notes row carries the notes alone, and the total counts transactions only.
    void expensesWithNotes() {
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildAccountTransactionList(reader, listed(kExpense, 2005, true), dollars());
        });
        QCOMPARE(data.detailFields,
                 QStringList({"TranDate", "Payee", "Account", "Subaccount", "Amount", "Notes"}));
        QCOMPARE(rowsOf(data),
                 QStringList({"Jan  5|Daily Paper|Advertising|Radio|20.00|", "|||||spot ad",
                              "Jan 31|Landlord|Rent Paid||1,500.00|"}));
        QCOMPARE(data.header.value("PayeeNotesHeading"), QStringLiteral("Payee/Notes"));
        QCOMPARE(data.header.value("TotalAmount"), QStringLiteral("$1,520.00"));
    }

    // Each row finds its own transaction whatever the order of the numbers; one deleted since the
    // list was shown keeps its date alone and adds nothing.
    void rowsFollowTheListAndADeletedTransactionKeepsItsDate() {
        books_->addTransaction(4, kExpense, 102, 0, {2005, 1, 2}, "100.00", 2, "early");
        const TransactionListSnapshot shown = listed(kExpense, 2005, true);
        books_->db->exec(QStringLiteral("DELETE FROM [Transaction] WHERE TransactionNumber = 1"));
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildAccountTransactionList(reader, shown, dollars());
        });
        QCOMPARE(rowsOf(data),
                 QStringList({"Jan  2|Landlord|Rent Paid||100.00|", "|||||early", "Jan  5|||||",
                              "|||||", "Jan 31|Landlord|Rent Paid||1,500.00|"}));
        QCOMPARE(data.header.value("TotalAmount"), QStringLiteral("$1,600.00"));
    }

    // A transaction whose number another program kept otherwise than whole, beside the whole
    // numbers, prints its own row (names, amount, notes) where the window lists it, and counts in
    // the total as the window counts it; the whole number it is nearest to prints once, its own. A
    // damaged amount of it is named by that number as kept.
    void aNumberKeptOtherwiseThanWholePrintsItsOwnRow_data() {
        QTest::addColumn<QVariant>("kept");
        QTest::newRow("kept as 2.5") << QVariant(2.5);
        QTest::newRow("kept as text") << QVariant(QStringLiteral("T2"));
    }
    void aNumberKeptOtherwiseThanWholePrintsItsOwnRow() {
        QFETCH(QVariant, kept);
        books_->db->exec(
            QStringLiteral("INSERT INTO [Transaction] (TransactionNumber, AccountType, "
                           "AccountNumber, SubaccountNumber, TransactionDate, Amount, "
                           "PayeeNumber, Notes) SELECT ?, AccountType, AccountNumber, "
                           "SubaccountNumber, TransactionDate, ?, PayeeNumber, 'kept apart' "
                           "FROM [Transaction] WHERE TransactionNumber = 2"),
            {kept, Currency::fromCents(77'700).toVariant()});
        const TransactionListSnapshot shown = listed(kExpense, 2005, true);
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildAccountTransactionList(reader, shown, dollars());
        });
        QCOMPARE(rowsOf(data),
                 QStringList({"Jan  5|Daily Paper|Advertising|Radio|20.00|", "|||||spot ad",
                              "Jan 31|Landlord|Rent Paid||1,500.00|",
                              "Jan 31|Landlord|Rent Paid||777.00|", "|||||kept apart"}));
        TransactionListRequest request;
        request.accountType = kExpense;
        request.period = {2005, 0};
        QCOMPARE(LoadTransactionList(*books_->db, request).total, Currency::fromCents(229'700));
        QCOMPARE(data.header.value("TotalAmount"), QStringLiteral("$2,297.00"));
        // The list and the printable list alike.
        books_->db->exec(
            QStringLiteral("UPDATE [Transaction] SET Amount = 'abc' WHERE TransactionNumber = ?"),
            {kept});
        const QString owner =
            QStringLiteral("transaction %1 of account Rent Paid").arg(kept.toString());
        QStringList refusals;
        try {
            LoadTransactionList(*books_->db, request);
        } catch (const DamagedStoredValue& damaged) {
            refusals << damaged.engineMessage();
        }
        try {
            ReportFill (*books_->db)([&](Database& reader) {
                return buildAccountTransactionList(reader, shown, dollars());
            });
        } catch (const DamagedStoredValue& damaged) {
            refusals << damaged.engineMessage();
        }
        QCOMPARE(refusals.size(), 2);
        for (const QString& refusal : refusals) {
            QVERIFY2(refusal.contains(owner), qPrintable(refusal));
        }
    }

    // A year's list of many transactions finds each row's names and amount whether their numbers
    // lie close together or far apart, at the ends of the range a key can take too; one deleted
    // meanwhile keeps its date alone, its notes row nothing. Transaction k is on day k / 4 of
    // 2005, of Advertising - Radio when k is even (else Rent Paid), paid to the Daily Paper, the
    // Landlord or a payee since deleted by turns, with notes every hundredth; its number is
    // base + k * step, but the first's and the last's. A change may key the first transaction's
    // names as another program keeps them, which the names it prints follow as the engine's join
    // does: the payees P1 and P2 and Advertising's subaccount 12.5 are kept so.
    void aLongListFindsEveryRow_data() {
        QTest::addColumn<qint64>("base");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("firstRow");
        constexpr qint64 kLowest = std::numeric_limits<qint64>::min();
        constexpr qint64 kHighest = std::numeric_limits<qint64>::max();
        const QString asListed = "Jan  1|Daily Paper|Advertising|Radio|1.25|";
        QTest::newRow("numbers close together") << qint64(1'000) << qint64(1) << qint64(1'000)
                                                << qint64(2'199) << QString() << asListed;
        QTest::newRow("numbers far apart") << qint64(1'000) << qint64(10) << qint64(1'000)
                                           << qint64(12'990) << QString() << asListed;
        QTest::newRow("the lowest number a key takes")
            << qint64(1'000) << qint64(1) << kLowest << qint64(2'199) << QString() << asListed;
        QTest::newRow("numbers at both ends of the range")
            << qint64(1'000) << qint64(1) << kLowest << kHighest << QString() << asListed;
        QTest::newRow("numbers close together up to the highest")
            << kHighest - 1'199 << qint64(1) << kHighest - 1'199 << kHighest << QString()
            << asListed;
        QTest::newRow("an account kept as 3.5")
            << qint64(1'000) << qint64(1) << qint64(1'000) << qint64(2'199)
            << "UPDATE [Transaction] SET AccountNumber = 101.5 WHERE TransactionNumber = ?"
            << "Jan  1|Daily Paper|||1.25|";
        QTest::newRow("a payee kept as text")
            << qint64(1'000) << qint64(1) << qint64(1'000) << qint64(2'199)
            << "UPDATE [Transaction] SET PayeeNumber = 'P2' WHERE TransactionNumber = ?"
            << "Jan  1|Post Office|Advertising|Radio|1.25|";
        QTest::newRow("the first's number kept as 1000.5")
            << qint64(1'000) << qint64(1) << qint64(1'000) << qint64(2'199)
            << "UPDATE [Transaction] SET TransactionNumber = 1000.5 WHERE TransactionNumber = ?"
            << asListed;
        QTest::newRow("a subaccount kept as 12.5")
            << qint64(1'000) << qint64(1) << qint64(1'000) << qint64(2'199)
            << "UPDATE [Transaction] SET SubaccountNumber = 12.5 WHERE TransactionNumber = ?"
            << "Jan  1|Daily Paper|Advertising|Radio Spots|1.25|";
    }

    void aLongListFindsEveryRow() {
        QFETCH(qint64, base);
        QFETCH(qint64, step);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(QString, change);
        constexpr int kTransactions = 1'200;
        constexpr int kDeleted = 500;
        const auto numberOf = [&](int k) {
            return k == 0 ? first : k == kTransactions - 1 ? last : base + k * step;
        };
        books_->db->exec(QStringLiteral("DELETE FROM [Transaction]"));
        books_->db->exec(QStringLiteral("INSERT INTO Payee (PayeeNumber, Status, Description) "
                                        "VALUES ('P1', 'A', 'Paper by Post'), "
                                        "('P2', 'A', 'Post Office')"));
        books_->db->exec(QStringLiteral(
            "INSERT INTO Subaccount (AccountNumber, SubaccountNumber, AccountType, Status, "
            "Description, Notes) VALUES (101, 12.5, 2, 'A', 'Radio Spots', '')"));
        {
            Transaction adding(*books_->db);
            for (int k = 0; k < kTransactions; ++k) {
                const bool isRadio = k % 2 == 0;
                books_->addTransaction(numberOf(k), kExpense, isRadio ? 101 : 102, isRadio ? 12 : 0,
                                       QDate(2005, 1, 1).addDays(k / 4),
                                       QString::number(k + 1) + ".25", k % 3 == 2 ? 99 : 1 + k % 3,
                                       k % 100 == 0 ? QStringLiteral("note %1").arg(k) : QString());
            }
            adding.commit();
        }
        if (!change.isEmpty()) {
            books_->db->exec(change, {numberOf(0)});
        }
        const TransactionListSnapshot shown = listed(kExpense, 2005, true);
        books_->db->exec(QStringLiteral("DELETE FROM [Transaction] WHERE TransactionNumber = ?"),
                         {numberOf(kDeleted)});
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildAccountTransactionList(reader, shown, dollars());
        });
        const QStringList rows = rowsOf(data);
        QCOMPARE(rows.size(), kTransactions + kTransactions / 100);
        QTEST(rows.first(), "firstRow");
        QCOMPARE(rows.mid(1, 3), QStringList({"|||||note 0", "Jan  1|Landlord|Rent Paid||2.25|",
                                              "Jan  1||Advertising|Radio|3.25|"}));
        QCOMPARE(rows.mid(505, 3),
                 QStringList({"May  6|||||", "|||||", "May  6|Daily Paper|Rent Paid||502.25|"}));
        QCOMPARE(rows.last(), QStringLiteral("Oct 27||Rent Paid||1,200.25|"));
        QCOMPARE(data.header.value("TotalAmount"), QStringLiteral("$720,398.75"));
        // A damaged amount refuses the list, named with its transaction and account.
        books_->db->exec(QStringLiteral("UPDATE [Transaction] SET Amount = 'abc' WHERE "
                                        "TransactionNumber = ?"),
                         {numberOf(2)});
        QString refusal;
        try {
            ReportFill (*books_->db)([&](Database& reader) {
                return buildAccountTransactionList(reader, shown, dollars());
            });
        } catch (const DamagedStoredValue& damaged) {
            refusal = damaged.engineMessage();
        }
        QVERIFY2(refusal.contains(
                     QStringLiteral("transaction %1 of account Advertising").arg(numberOf(2))),
                 qPrintable(refusal));
    }

    // A transaction whose date is damaged prints first, as the window lists it, with its stored
    // date's first characters, its names and amount, and its notes; no total counts it.
    void aDamagedDatePrintsFirstAndCountsInNoTotal() {
        books_->db->exec(QStringLiteral("UPDATE [Transaction] SET TransactionDate = "
                                        "'2OO5-01-05 00:00:00' WHERE TransactionNumber = 1"));
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildAccountTransactionList(reader, listed(kExpense, 2006, true), dollars());
        });
        QCOMPARE(rowsOf(data),
                 QStringList({"2OO5-0|Daily Paper|Advertising|Radio|20.00|", "|||||spot ad"}));
        QCOMPARE(data.header.value("TotalAmount"), QStringLiteral("$0.00"));
    }

    // A total longer than its work table's field prints whole, sign and cents.
    void aTotalOfSixteenCharactersPrintsWhole() {
        books_->addTransaction(4, kExpense, 102, 0, {2005, 1, 2}, "-997655191.25", 2);
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildAccountTransactionList(reader, listed(kExpense, 2005, false), dollars());
        });
        QCOMPARE(data.header.value("TotalAmount"), QStringLiteral("-$997,653,671.25"));
    }

    // Days of sales are known by their rows, whatever the options say meanwhile; December 31 of a
    // leap year counts like any other day; a day without its sales shows and adds nothing.
    void incomeWithDaysOfSales_data() {
        QTest::addColumn<bool>("firstDayHasSales");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("total");
        QTest::newRow("as listed") << true << "Feb 29||Gross Sales||10.00|"
                                   << "$52.00";
        QTest::newRow("a day without its sales") << false << "Feb 29||Gross Sales|||"
                                                 << "$42.00";
    }

    void incomeWithDaysOfSales() {
        QFETCH(bool, firstDayHasSales);
        TransactionListSnapshot shown = listed(kIncome, 2004, false);
        if (!firstDayHasSales) {
            shown.rows.front().salesAmount.reset();
        }
        OptionValues options = dollars();
        options.isGrossSalesFromOrderEntry = false;
        const ReportData data = ReportFill(*books_->db)(
            [&](Database& reader) { return buildAccountTransactionList(reader, shown, options); });
        QTEST(rowsOf(data).value(0), "firstRow");
        QCOMPARE(rowsOf(data).mid(1),
                 QStringList({"Dec 31||Gross Sales||35.00|", "Dec 31||Other Income||7.00|"}));
        QTEST(data.header.value("TotalAmount"), "total");
        QCOMPARE(data.header.value("PayeeNotesHeading"), QStringLiteral("Notes"));
    }

    void theExportedPdfShowsTitleRowsAndTotal() {
        TransactionListSnapshot shown = listed(kExpense, 2005, true);
        shown.selectedAccountIndex = 3;
        const ReportData data = ReportFill(*books_->db)([&](Database& reader) {
            return buildAccountTransactionList(reader, shown, dollars());
        });
        QTemporaryDir dir;
        const QString path = dir.filePath("list.pdf");
        QVERIFY(exportReportPdf(accountTransactionListLayout(), data, path).succeeded());
        // The compatibility form reads a ligature ("fi") as its letters.
        const QString text =
            test::pdfText(path).normalized(QString::NormalizationForm_KC).simplified();
        for (const char* shown :
             {"Expense Account Transactions", "Advertising - Radio", "2005", "Payee/Notes",
              "Jan 31 Landlord Rent Paid 1,500.00", "spot ad", "Total $1,520.00"}) {
            QVERIFY2(text.contains(QLatin1String(shown)), shown);
        }
    }
};

OVRA_TEST(AccountTransactionListTest)

#include "AccountTransactionListTest.moc"
