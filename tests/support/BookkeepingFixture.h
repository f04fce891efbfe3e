/*
 * Builds a company database for bookkeeping tests from a fresh template and empties its accounts,
 * subaccounts, transactions, payees and order headers, so each test adds only the rows it needs.
 * Each add helper inserts one row with the columns that table carries, converting dates through
 * storedDate and amounts through Currency::parse. dump flattens a query's result into one string
 * that a test can compare in a single check.
 */
#pragma once

#include "DataFolderFixture.h"
#include "platform/Currency.h"
#include "platform/StoredValues.h"
#include "schema/TableDefinition.h"

#include <QDate>
#include <QString>
#include <memory>

namespace ovra::test {

// A company database whose bookkeeping tables and orders start empty, with helpers that add
// rows the way the bookkeeping windows store them.
class BookkeepingFixture {
    DataFolderFixture folder_; // first in, last out: the database closes before its folder goes

public:
    BookkeepingFixture() {
        folder_.installCompanyDatabase();
        db = folder_.openCompany();
        // Transaction is bracketed because it is an SQL keyword. The deletes clear whatever rows
        // the template brings, so counts and sums start from zero.
        db->execScript(QStringLiteral("DELETE FROM Account; DELETE FROM Subaccount; "
                                      "DELETE FROM [Transaction]; DELETE FROM Payee; "
                                      "DELETE FROM OrderHeader"));
    }

    // The caller's number is the key. Status defaults to "A" and Notes is given an empty QString.
    void addAccount(qint64 number, int type, const QString& name, const QString& status = "A") {
        db->insert(QStringLiteral("Account"), {{"AccountNumber", number},
                                               {"AccountType", type},
                                               {"Status", status},
                                               {"Description", name},
                                               {"Notes", QString()}});
    }
    // The subaccount carries its parent account's number, so addAccount for that number usually
    // comes first.
    void addSubaccount(qint64 account, qint64 number, int type, const QString& name,
                       const QString& status = "A") {
        db->insert(QStringLiteral("Subaccount"), {{"AccountNumber", account},
                                                  {"SubaccountNumber", number},
                                                  {"AccountType", type},
                                                  {"Status", status},
                                                  {"Description", name},
                                                  {"Notes", QString()}});
    }
    void addPayee(qint64 number, const QString& name, const QString& status = "A") {
        db->insert(QStringLiteral("Payee"),
                   {{"PayeeNumber", number}, {"Status", status}, {"Description", name}});
    }
    void addTransaction(qint64 number, int type, qint64 account, qint64 subaccount,
                        const QDate& date, const QString& amount, qint64 payee = 0,
                        const QString& notes = {}) {
        // Currency::parse's result is used through -> without a check, so amount must be text that
        // parses, such as "12.50". payee 0 and empty notes are the defaults.
        db->insert(schema::kTransactionTable, {{"TransactionNumber", number},
                                               {"AccountType", type},
                                               {"AccountNumber", account},
                                               {"SubaccountNumber", subaccount},
                                               {"TransactionDate", storedDate(date)},
                                               {"Amount", Currency::parse(amount)->toVariant()},
                                               {"PayeeNumber", payee},
                                               {"Notes", notes}});
    }
    // An order of the given total; an unpaid order carries the no-date marker as its paid date.
    // Payment type 1 is charge, 2 cash or check.
    void addOrder(qint64 number, const QDate& orderDate, const QString& total,
                  const QDate& paidDate = {}, int paymentType = 2) {
        // An invalid QDate, which is the default, selects the no-date marker for PaidDate.
        // ShipDate always carries that marker, ShippedStatus is fixed at 2 and every card field is
        // empty.
        db->insert(QStringLiteral("OrderHeader"),
                   {{"OrderNumber", number},
                    {"OrderDate", storedDate(orderDate)},
                    {"PaidDate",
                     paidDate.isValid() ? storedDate(paidDate) : storedDateTime(noDateMarker())},
                    {"OrderTotal", Currency::parse(total)->toVariant()},
                    {"PaymentType", paymentType},
                    {"CCNumber", QString()},
                    {"CCExpirationMonth", QString()},
                    {"CCExpirationYear", QString()},
                    {"CCNotes", QString()},
                    {"ShippedStatus", 2},
                    {"ShipDate", storedDateTime(noDateMarker())},
                    {"ShippingNotes", QString()},
                    {"CCVCode", QString()}});
    }

    // The rows of a query joined into one text: each row's columns by ':', rows by ','.
    QString dump(const QString& sql) {
        QStringList rows;
        // Example: rows (1, "Cash") and (2, "Bank") give "1:Cash,2:Bank". No rows give an empty
        // string.
        for (const Row& row : db->query(sql)) {
            QStringList columns;
            for (int i = 0; i < row.count(); ++i) {
                columns << row.value(i).toString();
            }
            rows << columns.join(QLatin1Char(':'));
        }
        return rows.join(QLatin1Char(','));
    }

    // Public so tests can run queries directly. The constructor opens it, and it stays valid for
    // the fixture's life.
    std::unique_ptr<Database> db;
};

} // namespace ovra::test
