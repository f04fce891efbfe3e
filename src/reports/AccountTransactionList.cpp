#include "reports/AccountTransactionList.h"

#include "books/AccountTypes.h"
#include "core/NumberFormatting.h"
#include "platform/Currency.h"
#include "platform/KeyList.h"
#include "reports/WorkTableFit.h"
#include "schema/TableDefinition.h"

#include <QHash>
#include <QSqlQuery>

namespace ovra {

namespace {

using Kind = TransactionListRow::Kind;

const QString kAmountPicture = QStringLiteral("###,###,##0.00");
const QString kPeriodSuffix = QStringLiteral(" Transactions");

struct ListedTransaction {
    Currency amount;
    QString notes;
    QString payee;
    QString account;
    QString subaccount;
};

bool isSubaccountEntry(const QString& entry) {
    return entry.startsWith(QLatin1Char(' '));
}

QString subtitleOf(const QStringList& entries, int selected) {
    if (selected < 1 || selected >= entries.size()) {
        return {};
    }
    const QString& entry = entries[selected];
    if (!isSubaccountEntry(entry)) {
        return entry.trimmed();
    }
    for (int above = selected - 1; above >= 1; --above) {
        if (!isSubaccountEntry(entries[above])) {
            return entries[above].trimmed() + QStringLiteral(" - ") + entry.trimmed();
        }
    }
    return entry.trimmed();
}

QString dateRangeOf(const QString& caption) {
    return caption.endsWith(kPeriodSuffix) ? caption.chopped(kPeriodSuffix.size()) : caption;
}

// Each listed transaction once, in the order of the list.
std::vector<qint64> listedNumbers(const TransactionListSnapshot& shown) {
    std::vector<qint64> numbers;
    numbers.reserve(shown.rows.size());
    for (const TransactionListRow& row : shown.rows) {
        if (row.kind == Kind::GrossSalesDay ||
            (!numbers.empty() && numbers.back() == row.transactionNumber)) {
            continue;
        }
        numbers.push_back(row.transactionNumber);
    }
    return numbers;
}

QHash<qint64, ListedTransaction> readListed(Database& db, const TransactionListSnapshot& shown) {
    const ReportStatement statement = accountTransactionListStatement(shown);
    QHash<qint64, ListedTransaction> listed;
    listed.reserve(qsizetype(shown.rows.size()));
    db.forEach(statement.sql, statement.params, [&](const QSqlQuery& row) {
        listed.insert(row.value(0).toLongLong(),
                      {Currency::fromStoredVariant(row.value(1)), row.value(2).toString(),
                       row.value(3).toString(), row.value(4).toString(), row.value(5).toString()});
    });
    return listed;
}

} // namespace

ReportStatement accountTransactionListStatement(const TransactionListSnapshot& shown) {
    return {QStringLiteral("SELECT t.TransactionNumber, t.Amount, t.Notes, p.Description, "
                           "a.Description, s.Description FROM %1 t "
                           "LEFT JOIN Payee p ON p.PayeeNumber = t.PayeeNumber "
                           "LEFT JOIN Account a ON a.AccountNumber = t.AccountNumber "
                           "LEFT JOIN Subaccount s ON s.AccountNumber = t.AccountNumber "
                           "AND s.SubaccountNumber = t.SubaccountNumber "
                           "WHERE t.TransactionNumber IN (%2)")
                .arg(schema::kTransactionTable, listedKeys()),
            {listedKeysValue(listedNumbers(shown))}};
}

ReportData buildAccountTransactionList(Database& db, const TransactionListSnapshot& shown,
                                       const OptionValues& options) {
    const bool isExpense = shown.accountType == kExpenseType;
    ReportData data;
    data.header = {
        {QStringLiteral("ReportTitle"), shown.accountType == kIncomeType
                                            ? QStringLiteral("Income Account Transactions")
                                            : QStringLiteral("Expense Account Transactions")},
        {QStringLiteral("ReportSubtitle"),
         subtitleOf(shown.accountEntries, shown.selectedAccountIndex)},
        {QStringLiteral("DateRange"), dateRangeOf(shown.dateSelectionCaption)},
        {QStringLiteral("PayeeNotesHeading"), shown.payeeCaption}};
    data.detailFields = {QStringLiteral("TranDate"), QStringLiteral("Payee"),
                         QStringLiteral("Account"),  QStringLiteral("Subaccount"),
                         QStringLiteral("Amount"),   QStringLiteral("Notes")};
    const QHash<qint64, ListedTransaction> listed = readListed(db, shown);
    Currency total;
    data.rows.reserve(qsizetype(shown.rows.size()));
    for (const TransactionListRow& row : shown.rows) {
        if (row.kind == Kind::GrossSalesDay) {
            QString amount;
            if (row.salesAmount) {
                amount = FormatPicture(*row.salesAmount, kAmountPicture);
                total += *row.salesAmount;
            }
            data.addRow({row.dateText, QString(), QStringLiteral("Gross Sales"), QString(), amount,
                         QString()});
            continue;
        }
        const auto found = listed.constFind(row.transactionNumber);
        if (row.kind == Kind::Notes) {
            data.addRow({QString(), QString(), QString(), QString(), QString(),
                         found != listed.cend() ? found->notes : QString()});
            continue;
        }
        if (found == listed.cend()) {
            // Deleted by another user since the list was shown: its date stays, nothing else.
            data.addRow({row.dateText, QString(), QString(), QString(), QString(), QString()});
            continue;
        }
        total += found->amount;
        data.addRow({row.dateText, isExpense ? found->payee : QString(), found->account,
                     found->subaccount, FormatPicture(found->amount, kAmountPicture), QString()});
    }
    data.header.insert(QStringLiteral("TotalAmount"),
                       FormatPicture(total, kAmountPicture, options.currencySymbol));
    fitToWorkTables(data, QStringLiteral("CRAccountTran"), QStringLiteral("CRAccountTranDetail"));
    return data;
}

} // namespace ovra
