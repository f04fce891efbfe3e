/*
 * Checks SaveAccount against a small bookkeeping database. Each case adds or edits an account or
 * subaccount, and the test compares the refusal text, the reported level and numbers, and the
 * Account, Subaccount and transaction pointer rows afterwards. Helpers dump tables as text, so a
 * whole table compares as one string. Further tests force a failing insert to show that a change
 * is all or nothing, check how names are compared, and check an edit of a row deleted before the
 * save.
 */
#include "books/AccountSave.h"

#include "BookkeepingFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

namespace {
constexpr int kExpense = 2;
// kNone is never given to the edit: when a row carries it, parentAccount is left unset.
constexpr qint64 kNone = -1; // no parent chosen
} // namespace

class AccountSaveTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::BookkeepingFixture> books_;

    // Each helper dumps its table in key order, with rows joined by commas and columns by colons,
    // as in 101:Car,102:Office.
    QString accounts() {
        return books_->dump(QStringLiteral("SELECT AccountNumber, Description FROM Account "
                                           "ORDER BY AccountNumber"));
    }
    QString subaccounts() {
        return books_->dump(QStringLiteral("SELECT SubaccountNumber, AccountNumber, Description "
                                           "FROM Subaccount ORDER BY SubaccountNumber"));
    }
    QString pointers() {
        return books_->dump(QStringLiteral("SELECT TransactionNumber, AccountNumber, "
                                           "SubaccountNumber FROM [Transaction] ORDER BY 1"));
    }
    // Every transaction column except the two pointers, used to prove a save never touches them.
    QString otherTransactionFields() {
        return books_->dump(QStringLiteral("SELECT TransactionNumber, AccountType, "
                                           "TransactionDate, Amount, PayeeNumber, Notes FROM "
                                           "[Transaction] ORDER BY 1"));
    }

private slots:
    // Car (101) with the subaccounts Fuel (5, two transactions) and Tolls (6); Office (102) with
    // one transaction of its own.
    void init() {
        // A fresh database for each test function and each data row, so no case sees another's
        // writes.
        books_ = std::make_unique<test::BookkeepingFixture>();
        books_->addAccount(101, kExpense, "Car");
        books_->addAccount(102, kExpense, "Office");
        books_->addSubaccount(101, 5, kExpense, "Fuel");
        books_->addSubaccount(101, 6, kExpense, "Tolls");
        books_->addPayee(1, "Fuel Stop");
        books_->addTransaction(1, kExpense, 101, 5, {2005, 1, 5}, "40.10", 1, "diesel");
        books_->addTransaction(2, kExpense, 101, 5, {2005, 2, 7}, "38.00", 1);
        books_->addTransaction(3, kExpense, 102, 0, {2005, 3, 1}, "12.50", 1, "paper");
    }
    void cleanup() { books_.reset(); }

    void eachCaseWritesItsRowsAndRepointsTransactions_data() {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("wasSubaccount");
        QTest::addColumn<qint64>("account");
        QTest::addColumn<qint64>("subaccount");
        QTest::addColumn<bool>("isSubaccount");
        QTest::addColumn<qint64>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<AccountLevel>("level");
        QTest::addColumn<qint64>("savedAccount");
        QTest::addColumn<qint64>("savedSubaccount");
        QTest::addColumn<QString>("accountsAfter");
        QTest::addColumn<QString>("subaccountsAfter");
        QTest::addColumn<QString>("pointersAfter");

        // The three tables as init leaves them, used wherever a case must leave a table unchanged.
        const QString accounts = "101:Car,102:Office";
        const QString subaccounts = "5:101:Fuel,6:101:Tolls";
        const QString pointers = "1:101:5,2:101:5,3:102:0";
        // The name is stored trimmed, and a new account takes the number after the highest, 102 +
        // 1 = 103.
        QTest::newRow("add an account") << true << false << 0LL << 0LL << false << kNone << " Rent "
                                        << "" << AccountLevel::Account << 103LL << 0LL
                                        << "101:Car,102:Office,103:Rent" << subaccounts << pointers;
        // A new subaccount under Office is numbered after the highest subaccount of any account, 6
        // + 1 = 7.
        QTest::newRow("add a subaccount")
            << true << false << 0LL << 0LL << true << 102LL << "Paper"
            << "" << AccountLevel::Subaccount << 102LL << 7LL << accounts
            << "5:101:Fuel,6:101:Tolls,7:102:Paper" << pointers;
        QTest::newRow("change an account in place")
            << false << false << 102LL << 0LL << false << kNone << "Office Supplies"
            << "" << AccountLevel::Account << 102LL << 0LL << "101:Car,102:Office Supplies"
            << subaccounts << pointers;
        // Renaming an account to its own name in another case is not a duplicate of itself.
        QTest::newRow("an account keeps its own name")
            << false << false << 102LL << 0LL << false << kNone << "OFFICE"
            << "" << AccountLevel::Account << 102LL << 0LL << "101:Car,102:OFFICE" << subaccounts
            << pointers;
        QTest::newRow("change a subaccount in place")
            << false << true << 101LL << 5LL << true << 101LL << "Fuel"
            << "" << AccountLevel::Subaccount << 101LL << 5LL << accounts << subaccounts
            << pointers;
        // Fuel leaves the Subaccount table and becomes account 103. Transactions 1 and 2 follow it
        // with subaccount 0, while the result still reports the old subaccount number 5.
        QTest::newRow("a subaccount becomes an account")
            << false << true << 101LL << 5LL << false << kNone << "Fuel"
            << "" << AccountLevel::Account << 103LL << 5LL << "101:Car,102:Office,103:Fuel"
            << "6:101:Tolls"
            << "1:103:0,2:103:0,3:102:0";
        // Office is removed from Account and becomes subaccount 7 of Car, and transaction 3 is
        // pointed at 101:7.
        QTest::newRow("an account becomes a subaccount")
            << false << false << 102LL << 0LL << true << 101LL << "Office"
            << "" << AccountLevel::Subaccount << 101LL << 7LL << "101:Car"
            << "5:101:Fuel,6:101:Tolls,7:101:Office"
            << "1:101:5,2:101:5,3:101:7";
        // The expected numbers fit a new number one past the highest left once the moving row is
        // taken out: without 5 the highest is 6, giving 7; without 6, as in the next row, the
        // highest is 5, giving 6 again.
        QTest::newRow("a subaccount moves and is numbered afresh")
            << false << true << 101LL << 5LL << true << 102LL << "Fuel"
            << "" << AccountLevel::Subaccount << 102LL << 7LL << accounts
            << "6:101:Tolls,7:102:Fuel"
            << "1:102:7,2:102:7,3:102:0";
        QTest::newRow("the highest subaccount moves and keeps its number")
            << false << true << 101LL << 6LL << true << 102LL << "Tolls"
            << "" << AccountLevel::Subaccount << 102LL << 6LL << accounts
            << "5:101:Fuel,6:102:Tolls" << pointers;

        // Each refused case expects its refusal text and all three tables exactly as init left
        // them; the level and numbers given here are never compared.
        const auto refused = [&](const char* tag, bool adding, bool wasSubaccount, qint64 account,
                                 qint64 subaccount, bool isSubaccount, qint64 parent,
                                 const char* name, const char* text) {
            QTest::newRow(tag) << adding << wasSubaccount << account << subaccount << isSubaccount
                               << parent << QString(name) << QString(text) << AccountLevel::Account
                               << 0LL << 0LL << accounts << subaccounts << pointers;
        };
        // A name of spaces only counts as blank.
        refused("blank account name", true, false, 0, 0, false, kNone, "   ",
                "Enter Account Name.");
        refused("blank subaccount name", true, false, 0, 0, true, 101, "",
                "Enter Subaccount Name.");
        refused("account name in another case", true, false, 0, 0, false, kNone, "office",
                "Account Name already on database.");
        // Subaccount names must differ across all accounts of the type, not just under one parent.
        refused("subaccount name under another account", true, false, 0, 0, true, 102, "fuel",
                "Subaccount Name already on database.");
        // With parentAccount left unset, a subaccount has no parent and is refused.
        refused("no parent chosen", true, false, 0, 0, true, kNone, "Parking",
                "Select Account from dropdown list.");
        refused("an account under itself", false, false, 101, 0, true, 101, "Car",
                "Cannot make Account a Subaccount of itself.");
        refused("an account with subaccounts", false, false, 101, 0, true, 102, "Car",
                "Cannot change Account with Subaccounts to a Subaccount.");
        // Once Fuel stops being a subaccount, its name is checked against accounts, where Car
        // already exists.
        refused("a subaccount taking its former parent's name", false, true, 101, 5, false, kNone,
                "Car", "Account Name already on database.");
    }
    void eachCaseWritesItsRowsAndRepointsTransactions() {
        QFETCH(bool, adding);
        QFETCH(bool, wasSubaccount);
        QFETCH(qint64, account);
        QFETCH(qint64, subaccount);
        QFETCH(bool, isSubaccount);
        QFETCH(qint64, parent);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // Taken before the save, so the comparison at the end covers refused and accepted cases
        // alike.
        const QString fieldsBefore = otherTransactionFields();

        AccountEdit edit;
        edit.isAdding = adding;
        edit.accountType = kExpense;
        edit.wasSubaccount = wasSubaccount;
        edit.accountNumber = account;
        edit.subaccountNumber = subaccount;
        edit.isSubaccount = isSubaccount;
        if (parent != kNone) {
            edit.parentAccount = parent;
        }
        edit.name = name;
        const AccountSaveResult result = SaveAccount(*books_->db, edit);

        // An accepted case has no refusal and so matches the empty expected text.
        QCOMPARE(result.refusal ? result.refusal->text : QString(), refusal);
        // Level and numbers are checked only for accepted saves.
        if (refusal.isEmpty()) {
            QTEST(result.accountLevel, "level");
            QTEST(result.accountNumber, "savedAccount");
            QTEST(result.subaccountNumber, "savedSubaccount");
        }
        QTEST(accounts(), "accountsAfter");
        QTEST(subaccounts(), "subaccountsAfter");
        QTEST(pointers(), "pointersAfter");
        QCOMPARE(otherTransactionFields(), fieldsBefore);
    }

    void aFailureInTheMiddleOfACaseLeavesEveryRow_data() {
        QTest::addColumn<bool>("wasSubaccount");
        QTest::addColumn<qint64>("account");
        QTest::addColumn<qint64>("subaccount");
        QTest::addColumn<bool>("isSubaccount");
        QTest::newRow("subaccount becomes an account") << true << 101LL << 5LL << false;
        QTest::newRow("account becomes a subaccount") << false << 102LL << 0LL << true;
        QTest::newRow("subaccount moves") << true << 101LL << 5LL << true;
    }
    void aFailureInTheMiddleOfACaseLeavesEveryRow() {
        QFETCH(bool, wasSubaccount);
        QFETCH(qint64, account);
        QFETCH(qint64, subaccount);
        QFETCH(bool, isSubaccount);
        // The triggers abort every insert into Account or Subaccount, so a case fails at its first
        // insert and anything written before it must be undone.
        for (const char* table : {"Account", "Subaccount"}) {
            books_->db->exec(QStringLiteral("CREATE TRIGGER No%1 BEFORE INSERT ON %1 BEGIN "
                                            "SELECT RAISE(ABORT, 'disk full'); END")
                                 .arg(QLatin1String(table)));
        }
        const QString before = accounts() + '|' + subaccounts() + '|' + pointers();

        AccountEdit edit;
        edit.isAdding = false;
        edit.accountType = kExpense;
        edit.wasSubaccount = wasSubaccount;
        edit.accountNumber = account;
        edit.subaccountNumber = subaccount;
        edit.isSubaccount = isSubaccount;
        // Moving subaccount 5 needs another parent, 102; the account turning into a subaccount
        // goes under 101, and the remaining case gets 101 as well.
        edit.parentAccount = account == 101 && isSubaccount ? 102 : 101;
        edit.name = QStringLiteral("Moved");
        // The database error must reach the caller rather than turn into a refusal.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, SaveAccount(*books_->db, edit));

        QCOMPARE(accounts() + '|' + subaccounts() + '|' + pointers(), before);
        // The save must not leave a database transaction open after the failure.
        QVERIFY(!books_->db->inTransaction());
    }

    void namesAreComparedWithoutCaseAndStoredAsTyped() {
        AccountEdit edit;
        edit.accountType = kExpense;
        edit.name = QStringLiteral("Owner's Draw");
        QVERIFY(!SaveAccount(*books_->db, edit).refusal);
        // Stored as typed and numbered 103, after Car and Office.
        QCOMPARE(books_->dump("SELECT Description FROM Account WHERE AccountNumber = 103"),
                 QStringLiteral("Owner's Draw"));

        edit.name = QStringLiteral("OWNER'S DRAW");
        // The same name in upper case is refused as a duplicate.
        QCOMPARE(SaveAccount(*books_->db, edit).refusal->title,
                 QStringLiteral("Duplicate Account Name"));

        // The same subaccount name under the other type, and a subaccount named like an account.
        books_->addAccount(2, 1, "Other Income");
        // The edit keeps its earlier fields. Fuel exists as an expense subaccount but not as an
        // income one, so it is accepted under income account 2.
        edit.accountType = 1;
        edit.isSubaccount = true;
        edit.parentAccount = 2;
        edit.name = QStringLiteral("Fuel");
        QVERIFY(!SaveAccount(*books_->db, edit).refusal);
        edit.accountType = kExpense;
        edit.parentAccount = 102;
        // Subaccount names are not checked against account names, so Car under Office is accepted.
        edit.name = QStringLiteral("Car");
        QVERIFY(!SaveAccount(*books_->db, edit).refusal);
    }

    void aRowAnotherUserDeletedIsReportedAndNothingIsWritten() {
        // Deleted directly in the database before the save.
        books_->db->exec(QStringLiteral("DELETE FROM Subaccount WHERE SubaccountNumber = 6"));
        AccountEdit edit;
        edit.isAdding = false;
        edit.accountType = kExpense;
        edit.wasSubaccount = true;
        edit.accountNumber = 101;
        edit.subaccountNumber = 6;
        edit.isSubaccount = false;
        edit.name = QStringLiteral("Tolls");
        // The edit of the missing subaccount gets the deleted-record refusal, and no account 103
        // is created.
        QCOMPARE(SaveAccount(*books_->db, edit).refusal, RecordDeletedRefusal());
        QCOMPARE(accounts(), QStringLiteral("101:Car,102:Office"));
    }
};

OVRA_TEST(AccountSaveTest)
#include "AccountSaveTest.moc"
