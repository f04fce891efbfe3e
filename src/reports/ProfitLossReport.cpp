#include "reports/ProfitLossReport.h"

#include "books/AccountTypes.h"
#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/Currency.h"
#include "platform/DamagedAmounts.h"
#include "platform/StoredValues.h"
#include "reports/WorkTableFit.h"
#include "schema/DamagedAmountHolders.h"
#include "schema/DamagedOrderDates.h"
#include "schema/TableDefinition.h"

#include <QSqlQuery>
#include <vector>

namespace ovra {

namespace {

const QString kAmountPicture = QStringLiteral("###,###,##0.00");
constexpr int kFieldCount = 7;

// The rows in the places of the arrangement with subaccounts: labels at levels 1 to 4 (TestField1
// to TestField4), amounts in columns 5 to 7. Without subaccounts each label stands one level in
// and each amount one column out.
class ProfitLossRows {
public:
    ProfitLossRows(ReportData& data, bool withSubaccounts)
        : data_(data), withSubaccounts_(withSubaccounts) {
        for (int n = 1; n <= kFieldCount; ++n) {
            data_.detailFields << QStringLiteral("TestField%1").arg(n);
        }
    }

    void label(int level, const QString& text) { add(level, text, 0, {}); }
    void amount(int level, const QString& text, int column, Currency value) {
        add(level, text, column, FormatPicture(value, kAmountPicture));
    }
    void add(int level, const QString& text, int column, const QString& amountText) {
        QStringList row(kFieldCount);
        const int shift = withSubaccounts_ ? 0 : 1;
        row[level - 1 + shift] = text;
        if (column > 0) {
            row[column - 1 - shift] = amountText;
        }
        data_.addRow(std::move(row));
    }
    void blank() { data_.addRow(QStringList(kFieldCount)); }

private:
    ReportData& data_;
    bool withSubaccounts_;
};

QString rangeEnd(const QDate& endDate) {
    return storedDate(endDate.addDays(1));
}

QString grossSalesDateField(const OptionValues& options) {
    return options.isGrossSalesByPaidDate ? QStringLiteral("PaidDate")
                                          : QStringLiteral("OrderDate");
}

// One row per account (and subaccount) with transactions of the type in the range, with its
// sum and its first damaged amount (firstDamagedKeyOf); the account's description only when the
// account exists and is of that type. Accounts by
// description, each one's own sum before its subaccounts, those by their first transaction.
BoundStatement accountSumsStatement(int accountType, const QDate& startDate, const QDate& endDate,
                                    bool withSubaccounts, bool leavesOutGrossSales) {
    const QString subaccount =
        withSubaccounts ? QStringLiteral("SubaccountNumber") : QStringLiteral("0");
    QString sums =
        QStringLiteral("SELECT AccountNumber, %1 AS SubaccountNumber, "
                       "sum(Amount) AS Amount, min(TransactionNumber) AS FirstNumber, "
                       "%3 AS Damaged "
                       "FROM %2 WHERE AccountType = ? AND TransactionDate >= ? "
                       "AND TransactionDate < ?")
            .arg(subaccount, schema::kTransactionTable,
                 firstDamagedKeyOf(AmountHolder::BookTransactionAmount, schema::kTransactionTable));
    QVariantList params{accountType, storedDate(startDate), rangeEnd(endDate)};
    if (leavesOutGrossSales) {
        sums += QStringLiteral(" AND AccountNumber <> ?");
        params << kGrossSalesAccount;
    }
    sums += withSubaccounts ? QStringLiteral(" GROUP BY AccountNumber, SubaccountNumber")
                            : QStringLiteral(" GROUP BY AccountNumber");
    params << accountType;
    return {
        QStringLiteral(
            "SELECT g.AccountNumber, g.SubaccountNumber, g.Amount, a.Description, "
            "s.Description, g.Damaged FROM (%1) g "
            "LEFT JOIN Account a ON a.AccountNumber = g.AccountNumber "
            "AND a.AccountType = ? "
            "LEFT JOIN Subaccount s ON s.AccountNumber = g.AccountNumber "
            "AND s.SubaccountNumber = g.SubaccountNumber "
            "ORDER BY a.Description COLLATE OVRA_NAMES, g.AccountNumber, g.SubaccountNumber > 0, "
            "g.FirstNumber")
            .arg(sums),
        params};
}

struct GrossSales {
    Currency total;
    Currency cashOrCheck;
    Currency charge;
};

// The orders' totals of the range by their dates (ordersDatedWithin), split by payment, in one
// read that also meets every damaged date and amount among them.
GrossSales sumGrossSales(Database& db, const QDate& startDate, const QDate& endDate,
                         const OptionValues& options) {
    const QString dateField = grossSalesDateField(options);
    const BoundStatement within = ordersDatedWithin(db, dateField, startDate, endDate);
    const Row row =
        db.query(
              QStringLiteral("SELECT coalesce(sum(OrderTotal), 0), "
                             "coalesce(sum(CASE WHEN PaymentType = 2 THEN OrderTotal END), 0), "
                             "coalesce(sum(CASE WHEN PaymentType = 1 THEN OrderTotal END), 0), "
                             "%1, %2 FROM OrderHeader WHERE %3")
                  .arg(firstDamagedKeyOf(AmountHolder::OrderTotal, QStringLiteral("OrderHeader")),
                       firstDamagedOrderDate(dateField), within.sql),
              within.params)
            .front();
    refuseDamagedOrderDateOf(db, dateField, row.value(4));
    DamagedAmountKeys damaged(AmountHolder::OrderTotal);
    damaged.meet(row.value(3));
    damaged.refuseIfMet(db);
    return {summedAmount(row.value(0)), summedAmount(row.value(1)), summedAmount(row.value(2))};
}

void addGrossSalesRows(ProfitLossRows& rows, const GrossSales& sales, bool withSubaccounts) {
    if (!withSubaccounts) {
        rows.amount(3, QStringLiteral("Gross Sales"), 6, sales.total);
        return;
    }
    rows.label(3, QStringLiteral("Gross Sales"));
    if (sales.cashOrCheck > Currency()) {
        rows.amount(4, QStringLiteral("Cash or Check Sales"), 5, sales.cashOrCheck);
    }
    if (sales.charge > Currency()) {
        rows.amount(4, QStringLiteral("Charge Sales"), 5, sales.charge);
    }
    rows.amount(3, QStringLiteral("Gross Sales Total"), 6, sales.total);
}

// The rows of one account, as its sums arrive.
class AccountRows {
public:
    explicit AccountRows(ProfitLossRows& rows) : rows_(rows) {}

    void add(qint64 account, const QString& description, qint64 subaccount,
             const QString& subaccountDescription, Currency amount) {
        if (account != account_) {
            finish();
            account_ = account;
            description_ = description;
            hasRow_ = false;
            hasSubaccounts_ = false;
            total_ = Currency();
        }
        total_ += amount;
        if (subaccount == 0) {
            rows_.amount(3, description_, 6, amount);
            hasRow_ = true;
            return;
        }
        if (!hasRow_) {
            rows_.label(3, description_);
            hasRow_ = true;
        }
        rows_.amount(4, subaccountDescription, 5, amount);
        hasSubaccounts_ = true;
    }

    // The account total follows an account's subaccounts.
    void finish() {
        if (hasSubaccounts_) {
            rows_.amount(3, description_ + QStringLiteral(" Total"), 6, total_);
        }
        hasSubaccounts_ = false;
    }

private:
    ProfitLossRows& rows_;
    qint64 account_ = -1;
    QString description_;
    bool hasRow_ = false;
    bool hasSubaccounts_ = false;
    Currency total_;
};

// The section's accounts; returns the section's total, which counts every transaction read.
Currency addAccountSection(Database& db, const BoundStatement& statement, ProfitLossRows& rows) {
    Currency sectionTotal;
    AccountRows accounts(rows);
    DamagedAmountKeys damaged(AmountHolder::BookTransactionAmount);
    db.forEach(statement.sql, statement.params, [&](const QSqlQuery& row) {
        if (damaged.meet(row.value(5))) {
            return;
        }
        const Currency amount = summedAmount(row.value(2));
        sectionTotal += amount;
        if (row.value(3).isNull()) {
            return;
        }
        accounts.add(row.value(0).toLongLong(), row.value(3).toString(), row.value(1).toLongLong(),
                     row.value(4).toString(), amount);
    });
    damaged.refuseIfMet(db);
    accounts.finish();
    return sectionTotal;
}

// The statements the profit and loss reads the accounts with, in order: the income and the
// expense sums per account, or per account and subaccount.
std::vector<BoundStatement> accountSumsStatements(const QDate& startDate, const QDate& endDate,
                                                  bool withSubaccounts,
                                                  const OptionValues& options) {
    return {accountSumsStatement(kIncomeType, startDate, endDate, withSubaccounts,
                                 options.isGrossSalesFromOrderEntry),
            accountSumsStatement(kExpenseType, startDate, endDate, withSubaccounts, false)};
}

// The report, its sums checked by the caller.
ReportData profitLossOf(Database& db, const QDate& startDate, const QDate& endDate,
                        bool withSubaccounts, const OptionValues& options) {
    const std::vector<BoundStatement> statements =
        accountSumsStatements(startDate, endDate, withSubaccounts, options);
    ReportData data;
    data.header = {
        {QStringLiteral("ReportTitle"), QStringLiteral("Profit and Loss")},
        {QStringLiteral("DateRange"),
         FormatLongDate(startDate) + QStringLiteral("  to  ") + FormatLongDate(endDate)}};
    ProfitLossRows rows(data, withSubaccounts);
    // One read of the database: the sections add up even while another user books meanwhile.
    Transaction oneRead(db);
    rows.label(1, QStringLiteral("Ordinary Income/Expense"));
    rows.blank();
    rows.label(2, QStringLiteral("Income"));
    Currency totalIncome;
    if (options.isGrossSalesFromOrderEntry) {
        const GrossSales sales = sumGrossSales(db, startDate, endDate, options);
        addGrossSalesRows(rows, sales, withSubaccounts);
        totalIncome += sales.total;
    }
    totalIncome += addAccountSection(db, statements[0], rows);
    rows.amount(2, QStringLiteral("Total Income"), 7, totalIncome);
    rows.blank();
    rows.label(2, QStringLiteral("Expense"));
    const Currency totalExpense = addAccountSection(db, statements[1], rows);
    rows.amount(2, QStringLiteral("Total Expense"), 7, totalExpense);
    rows.blank();
    rows.add(1, QStringLiteral("Net Income"), 7,
             FormatPicture(totalIncome - totalExpense, kAmountPicture, options.currencySymbol));
    oneRead.commit();
    // The amounts' columns; without subaccounts the fourth holds amounts too, in room enough.
    fitToWorkTables(
        data, QStringLiteral("CRProfitLoss"), QStringLiteral("CRProfitLossDetail"),
        {QStringLiteral("TestField5"), QStringLiteral("TestField6"), QStringLiteral("TestField7")});
    return data;
}

} // namespace

ReportData buildProfitLoss(Database& db, const QDate& startDate, const QDate& endDate,
                           bool withSubaccounts, const OptionValues& options) {
    return withCheckedSums(reportOwner(QStringLiteral("Profit and Loss")), [&] {
        return profitLossOf(db, startDate, endDate, withSubaccounts, options);
    });
}

} // namespace ovra
