#include "core/NextKeys.h"

#include "DataFolderFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

class NextKeysTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Transaction> transaction_;

    void addSubaccount(int account, int number) {
        db_->exec(QStringLiteral("INSERT INTO Subaccount (AccountNumber, SubaccountNumber, "
                                 "AccountType, Status, Description, Notes) "
                                 "VALUES (?, ?, 2, 'A', 'x', '')"),
                  {account, number});
    }

private slots:
    void init() {
        folder_.installCompanyDatabase();
        db_ = folder_.openCompany();
        transaction_ = std::make_unique<Transaction>(*db_, Transaction::Kind::Immediate);
    }
    void cleanup() {
        transaction_.reset();
        db_.reset();
    }

    void subaccountsAreNumberedOverTheWholeTable() {
        db_->exec(QStringLiteral("DELETE FROM Subaccount"));
        for (int number : {1, 2, 3}) {
            addSubaccount(101, number);
        }
        addSubaccount(102, 4);
        QCOMPARE(NextSubaccountNumber(*db_), 5);
    }

    void theHighestKeyComesBackOnceItsRowIsDeleted() {
        const qint64 next = NextCountryNumber(*db_);
        db_->exec(QStringLiteral("INSERT INTO Country (CountryNumber, Description, "
                                 "StateDescription) VALUES (?, 'Mexico', 'State/Prov')"),
                  {next});
        QCOMPARE(NextCountryNumber(*db_), next + 1);
        db_->exec(QStringLiteral("DELETE FROM Country WHERE CountryNumber = ?"), {next});
        QCOMPARE(NextCountryNumber(*db_), next);
    }

    void displayCustomerNumbersAreNotTheKey() {
        db_->exec(QStringLiteral("UPDATE Customer SET DisplayCustomerNumber = 1500 WHERE "
                                 "CustomerNumber = (SELECT min(CustomerNumber) FROM Customer)"));
        QCOMPARE(NextDisplayCustomerNumber(*db_), 1501.0);
        QVERIFY(NextCustomerNumber(*db_) < 1500);
    }

    void emptyTablesStartAtOne() {
        db_->exec(QStringLiteral("DELETE FROM Reminder"));
        db_->exec(QStringLiteral("DELETE FROM [Transaction]"));
        QCOMPARE(NextReminderNumber(*db_), 1);
        QCOMPARE(NextTransactionNumber(*db_), 1);
    }
};

OVRA_TEST(NextKeysTest)
#include "NextKeysTest.moc"
