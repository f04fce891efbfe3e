#include "reports/ProfitLossReport.h"

#include "books/AccountTypes.h"
#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/Currency.h"
#include "platform/DamagedAmounts.h"
#include "platform/DamagedDates.h"
#include "platform/StoredValues.h"
#include "platform/TextComparison.h"
#include "reports/WorkTableFit.h"
#include "schema/DamagedAmountHolders.h"
#include "schema/DamagedOrderDates.h"
#include "schema/DamagedTransactionDates.h"
#include "schema/DateRangeReads.h"
#include "schema/TableDefinition.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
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

QString grossSalesDateField(const OptionValues& options) {
    return options.isGrossSalesByPaidDate ? QStringLiteral("PaidDate")
                                          : QStringLiteral("OrderDate");
}

struct GrossSales {
    Currency total;
    Currency cashOrCheck;
    Currency charge;
};

// The orders' totals of the range by their dates (paid or order dates, as the options say), split
// by payment, summed as they are read. Every date the read meets is read here by the one reader of
// stored dates, and a damaged one refuses the report wherever its text sorts, naming the order
// with the lowest number: the paid dates have no index, so every order is read; a damaged order
// date is found first through its index, and a narrow range then read through it. A damaged total
// among those counted refuses the report too.
GrossSales sumGrossSales(Database& db, const QDate& startDate, const QDate& endDate,
                         const OptionValues& options) {
    const QString dateField = grossSalesDateField(options);
    BoundStatement within;
    if (!options.isGrossSalesByPaidDate) {
        refuseDamagedOrderDates(db, dateField);
        within =
            dateRangeCondition(db, QStringLiteral("OrderHeader"), dateField, startDate, endDate);
        within.sql.prepend(QStringLiteral(" WHERE"));
    }
    GrossSales sales;
    StoredDateReader dates;
    std::optional<std::pair<qint64, QVariant>> damagedDate;
    DamagedAmountKeys damagedTotals(AmountHolder::OrderTotal);
    db.forEachStored(
        QStringLiteral("SELECT OrderNumber, %1, OrderTotal, PaymentType FROM OrderHeader%2")
            .arg(dateField, within.sql),
        within.params, [&](const StoredRow& row) {
            const StoredDate& date = dates.read(row, 1);
            if (date.isDamaged()) {
                const qint64 order = row.integer(0);
                if (!damagedDate || order < damagedDate->first) {
                    damagedDate.emplace(order, row.variant(1));
                }
                return;
            }
            if (date.isAbsent() || date.day < startDate || endDate < date.day) {
                return;
            }
            const std::optional<Currency> total = row.checkedMoney(2);
            if (!total) {
                damagedTotals.meet(row.integer(0));
                return;
            }
            sales.total += *total;
            const std::optional<qint64> payment = row.count(3);
            if (payment == 2) {
                sales.cashOrCheck += *total;
            } else if (payment == 1) {
                sales.charge += *total;
            }
        });
    if (damagedDate) {
        refuseDamagedOrderDate(dateField, orderOwner(damagedDate->first), damagedDate->second);
    }
    damagedTotals.refuseIfMet(db);
    return sales;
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

// One account's (or, with subaccounts, one subaccount's) transactions of the range: their sum and
// the first of them by number.
struct AccountSum {
    Currency amount;
    qint64 firstNumber = 0;
};

// What a section's transactions are summed by: the account and, with subaccounts, the
// subaccount; a subaccount number stored as something other than a whole number (which no
// subaccount has) is a group of its own, by its text.
struct SumKey {
    qint64 account = 0;
    qint64 subaccount = 0;
    QString oddSubaccount;

    // The account's own transactions, without a subaccount.
    bool isOwn() const { return subaccount == 0 && oddSubaccount.isNull(); }
    bool operator<(const SumKey& other) const {
        return std::tie(account, subaccount, oddSubaccount) <
               std::tie(other.account, other.subaccount, other.oddSubaccount);
    }
};

// A section's sums by account (as every account's number is, a whole number) and subaccount, and
// its total, which counts every transaction of the section read: its account missing, of the
// other type or stored as no number included.
struct SectionSums {
    std::map<SumKey, AccountSum> sums;
    Currency total;
};

// Whether an income transaction's account number lies above Gross Sales' as the engine orders what
// it holds: a number by its value, a text or bytes above every number, Null above nothing. Where
// the orders give gross sales, only those income transactions are taken: the orders stand in for
// Gross Sales' account and for every number below it.
bool isAboveGrossSales(const StoredRow& row, int column) {
    if (const std::optional<qint64> account = row.count(column)) {
        return *account > kGrossSalesAccount;
    }
    if (row.isNull(column)) {
        return false;
    }
    const QVariant value = row.variant(column);
    return value.typeId() != QMetaType::Double || value.toDouble() > double(kGrossSalesAccount);
}

// The income and the expense transactions of the range (where the orders give gross sales, the
// income ones above Gross Sales' account alone), summed per section as they are read, in one read
// of the transactions: the engine would sort every transaction to group them, where a section has a
// few hundred sums. A damaged amount refuses the report, naming the transaction with the lowest
// number.
std::array<SectionSums, 2> sumTransactions(Database& db, const QDate& startDate,
                                           const QDate& endDate, bool withSubaccounts,
                                           const OptionValues& options) {
    const BoundStatement within = dateRangeCondition(
        db, schema::kTransactionTable, QStringLiteral("TransactionDate"), startDate, endDate);
    std::array<SectionSums, 2> sections;
    DamagedAmountKeys damaged(AmountHolder::BookTransactionAmount);
    db.forEachStored(
        QStringLiteral("SELECT AccountType, AccountNumber, SubaccountNumber, Amount, "
                       "TransactionNumber FROM %1 WHERE +AccountType IN (?, ?) AND%2")
            .arg(schema::kTransactionTable, within.sql),
        QVariantList{kIncomeType, kExpenseType} + within.params, [&](const StoredRow& row) {
            const bool isIncome = row.count(0) == kIncomeType;
            const std::optional<qint64> account = row.count(1);
            if (isIncome && options.isGrossSalesFromOrderEntry && !isAboveGrossSales(row, 1)) {
                return;
            }
            const qint64 number = row.integer(4);
            const std::optional<Currency> amount = row.checkedMoney(3);
            if (!amount) {
                damaged.meet(number);
                return;
            }
            SectionSums& section = sections[isIncome ? 0 : 1];
            section.total += *amount;
            if (!account) {
                return;
            }
            SumKey key{*account, 0, {}};
            if (withSubaccounts) {
                if (const std::optional<qint64> subaccount = row.count(2)) {
                    key.subaccount = *subaccount;
                } else {
                    key.oddSubaccount = row.text(2);
                }
            }
            const auto [sum, isNew] = section.sums.try_emplace(std::move(key));
            sum->second.amount += *amount;
            if (isNew || number < sum->second.firstNumber) {
                sum->second.firstNumber = number;
            }
        });
    damaged.refuseIfMet(db);
    return sections;
}

// The subaccounts' descriptions by account and subaccount.
std::map<std::pair<qint64, qint64>, QString> subaccountDescriptions(Database& db) {
    std::map<std::pair<qint64, qint64>, QString> descriptions;
    db.forEachStored(
        QStringLiteral("SELECT AccountNumber, SubaccountNumber, Description FROM Subaccount"), {},
        [&](const StoredRow& row) {
            const std::optional<qint64> account = row.count(0);
            const std::optional<qint64> subaccount = row.count(1);
            if (account && subaccount) {
                descriptions.try_emplace({*account, *subaccount}, row.text(2));
            }
        });
    return descriptions;
}

// The rows of a section's accounts: the accounts of its type by description, each with its own
// row (its transactions without a subaccount) and its subaccounts' rows in the order of their
// first transactions, and after those its total. An account without transactions, and sums whose
// account is missing or of the other type, have no rows.
void addAccountRows(Database& db, int accountType, const SectionSums& section,
                    const std::map<std::pair<qint64, qint64>, QString>& subaccounts,
                    ProfitLossRows& rows) {
    db.forEachStored(
        QStringLiteral("SELECT AccountNumber, Description FROM Account WHERE AccountType = ? "
                       "ORDER BY Description COLLATE %1, AccountNumber")
            .arg(QLatin1String(kNameCollation)),
        {accountType}, [&](const StoredRow& row) {
            const std::optional<qint64> account = row.count(0);
            if (!account) {
                return;
            }
            std::vector<std::pair<const SumKey*, const AccountSum*>> sums;
            for (auto it = section.sums.lower_bound(
                     SumKey{*account, std::numeric_limits<qint64>::min(), {}});
                 it != section.sums.end() && it->first.account == *account; ++it) {
                sums.emplace_back(&it->first, &it->second);
            }
            // Its own sum first; then the subaccounts, as their first transactions came.
            std::stable_sort(sums.begin(), sums.end(), [](const auto& one, const auto& other) {
                const auto rank = [](const SumKey& key) {
                    return key.subaccount > 0 || !key.oddSubaccount.isNull();
                };
                return std::pair(rank(*one.first), one.second->firstNumber) <
                       std::pair(rank(*other.first), other.second->firstNumber);
            });
            const QString description = row.text(1);
            bool hasRow = false;
            bool hasSubaccounts = false;
            Currency total;
            for (const auto& [key, sum] : sums) {
                total += sum->amount;
                if (key->isOwn()) {
                    rows.amount(3, description, 6, sum->amount);
                    hasRow = true;
                    continue;
                }
                if (!hasRow) {
                    rows.label(3, description);
                    hasRow = true;
                }
                const auto named = subaccounts.find({key->account, key->subaccount});
                rows.amount(4,
                            key->oddSubaccount.isNull() && named != subaccounts.end()
                                ? named->second
                                : QString(),
                            5, sum->amount);
                hasSubaccounts = true;
            }
            if (hasSubaccounts) {
                rows.amount(3, description + QStringLiteral(" Total"), 6, total);
            }
        });
}

// A transaction the sections could take whose date is damaged refuses the report, wherever its
// text sorts: the sections take the transactions by their dates' text.
void refuseDamagedTransactionDates(Database& db, const OptionValues& options) {
    QString condition = QStringLiteral(" AND t.AccountType IN (?, ?)");
    QVariantList params{kIncomeType, kExpenseType};
    if (options.isGrossSalesFromOrderEntry) {
        condition += QStringLiteral(" AND (t.AccountType <> ? OR t.AccountNumber > ?)");
        params << kIncomeType << kGrossSalesAccount;
    }
    if (const std::optional<DamagedTransactionDate> damaged =
            firstDamagedTransactionDate(db, condition, params)) {
        throw DamagedStoredValue(damagedTransactionDateToMendText(*damaged));
    }
}

// The report, its sums checked by the caller.
ReportData profitLossOf(Database& db, const QDate& startDate, const QDate& endDate,
                        bool withSubaccounts, const OptionValues& options) {
    ReportData data;
    data.header = {
        {QStringLiteral("ReportTitle"), QStringLiteral("Profit and Loss")},
        {QStringLiteral("DateRange"),
         FormatLongDate(startDate) + QStringLiteral("  to  ") + FormatLongDate(endDate)}};
    ProfitLossRows rows(data, withSubaccounts);
    // One read of the database: the sections add up even while another user books meanwhile.
    Transaction oneRead(db, Transaction::Kind::Snapshot);
    refuseDamagedTransactionDates(db, options);
    std::optional<GrossSales> sales;
    if (options.isGrossSalesFromOrderEntry) {
        sales = sumGrossSales(db, startDate, endDate, options);
    }
    const std::array<SectionSums, 2> sections =
        sumTransactions(db, startDate, endDate, withSubaccounts, options);
    const std::map<std::pair<qint64, qint64>, QString> subaccounts =
        withSubaccounts ? subaccountDescriptions(db) : decltype(subaccounts){};
    rows.label(1, QStringLiteral("Ordinary Income/Expense"));
    rows.blank();
    rows.label(2, QStringLiteral("Income"));
    Currency totalIncome;
    if (sales) {
        addGrossSalesRows(rows, *sales, withSubaccounts);
        totalIncome += sales->total;
    }
    addAccountRows(db, kIncomeType, sections[0], subaccounts, rows);
    totalIncome += sections[0].total;
    rows.amount(2, QStringLiteral("Total Income"), 7, totalIncome);
    rows.blank();
    rows.label(2, QStringLiteral("Expense"));
    addAccountRows(db, kExpenseType, sections[1], subaccounts, rows);
    const Currency totalExpense = sections[1].total;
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
