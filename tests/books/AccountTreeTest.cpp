/*
 * Checks how the account tree is loaded and formatted, and when an account or subaccount may be
 * deleted. The fixture has expense and income accounts, inactive rows and a few transactions. Each
 * tree entry is turned into its formatted line with its number appended, so order, indent,
 * inactive marks and numbers are compared together.
 */
#include "books/AccountTree.h"

#include "BookkeepingFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

namespace {
constexpr int kIncome = 1;
constexpr int kExpense = 2;

// Appends =number to each formatted line, so Tolls, subaccount 1, reads "   • Tolls=1" under
// AccountListLine.
QStringList lines(const std::vector<AccountTreeEntry>& entries,
                  QString (*line)(const AccountTreeEntry&)) {
    QStringList texts;
    for (const auto& entry : entries) {
        texts << line(entry) + QStringLiteral("=%1").arg(entry.number);
    }
    return texts;
}
} // namespace

class AccountTreeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::BookkeepingFixture> books_;

private slots:
    // Expense accounts Car (with Tolls, Fuel and an inactive Parking), an inactive Boat (with
    // Mooring), Office; one income account with a subaccount.
    void init() {
        books_ = std::make_unique<test::BookkeepingFixture>();
        books_->addAccount(101, kExpense, "Car");
        books_->addAccount(102, kExpense, "Office");
        books_->addAccount(103, kExpense, "Boat", "I");
        books_->addAccount(2, kIncome, "Other Income");
        books_->addSubaccount(101, 1, kExpense, "Tolls");
        books_->addSubaccount(101, 2, kExpense, "Fuel");
        books_->addSubaccount(101, 3, kExpense, "Parking", "I");
        books_->addSubaccount(103, 4, kExpense, "Mooring");
        books_->addSubaccount(2, 5, kIncome, "Rent");
    }
    void cleanup() { books_.reset(); }

    void accountsAreFollowedByTheirSubaccountsByName() {
        // With inactive rows listed, accounts and their subaccounts each sort by name rather than
        // number, and inactive ones carry INACTIVE.
        QCOMPARE(
            lines(LoadAccountTree(*books_->db, kExpense, InactiveRows::Listed), AccountListLine),
            QStringList({"Boat INACTIVE=103", "   \u2022 Mooring=4", "Car=101", "   \u2022 Fuel=2",
                         "   \u2022 Parking INACTIVE=3", "   \u2022 Tolls=1", "Office=102"}));
        // Leaving inactive rows out drops Parking and all of Boat, including Mooring, although
        // Mooring is active itself.
        QCOMPARE(
            lines(LoadAccountTree(*books_->db, kExpense, InactiveRows::LeftOut), AccountFilterLine),
            QStringList({"Car=101", "       Fuel=2", "       Tolls=1", "Office=102"}));
        // Only accounts of the requested type appear.
        QCOMPARE(
            lines(LoadAccountTree(*books_->db, kIncome, InactiveRows::LeftOut), AccountFilterLine),
            QStringList({"Other Income=2", "       Rent=5"}));
        // Parent accounts only, inactive ones included.
        QCOMPARE(lines(LoadParentAccounts(*books_->db, kExpense), AccountListLine),
                 QStringList({"Boat INACTIVE=103", "Car=101", "Office=102"}));
        const auto tree = LoadAccountTree(*books_->db, kExpense, InactiveRows::LeftOut);
        // Entry 1 is Fuel, which carries its parent's account number 101.
        QCOMPARE(tree[1].accountNumber, 101);
    }

    void rowsInUseAreNotDeleted_data() {
        QTest::addColumn<bool>("isSubaccount");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("subaccountsLeft");
        QTest::newRow("subaccount with a transaction")
            << true << 2LL << int(AccountDeletion::InUse) << "1,2,3,4,5";
        QTest::newRow("unused subaccount")
            << true << 1LL << int(AccountDeletion::Deleted) << "2,3,4,5";
        QTest::newRow("account with a subaccount's transaction")
            << false << 101LL << int(AccountDeletion::InUse) << "1,2,3,4,5";
        QTest::newRow("account with its own transaction")
            << false << 102LL << int(AccountDeletion::InUse) << "1,2,3,4,5";
        // Deleting unused Boat also removes its subaccount Mooring, number 4.
        QTest::newRow("unused account takes its subaccounts along")
            << false << 103LL << int(AccountDeletion::Deleted) << "1,2,3,5";
        // Number 9 never existed and is reported the same way as a row another user removed.
        QTest::newRow("row deleted by another user")
            << true << 9LL << int(AccountDeletion::AlreadyGone) << "1,2,3,4,5";
    }
    void rowsInUseAreNotDeleted() {
        QFETCH(bool, isSubaccount);
        QFETCH(qint64, number);
        // Transactions on Fuel (101, subaccount 2) and on Office itself mark those rows as in use.
        books_->addTransaction(1, kExpense, 101, 2, {2005, 1, 1}, "1.00", 1);
        books_->addTransaction(2, kExpense, 102, 0, {2005, 1, 1}, "1.00", 1);
        const AccountDeletion outcome = isSubaccount ? DeleteSubaccount(*books_->db, number)
                                                     : DeleteAccount(*books_->db, number);
        QTEST(int(outcome), "outcome");
        QTEST(books_->dump("SELECT SubaccountNumber FROM Subaccount ORDER BY 1"),
              "subaccountsLeft");
    }
};

OVRA_TEST(AccountTreeTest)
#include "AccountTreeTest.moc"
