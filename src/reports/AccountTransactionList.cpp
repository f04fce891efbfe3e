#include "reports/AccountTransactionList.h"

#include "books/AccountTypes.h"
#include "core/AmountOwners.h"
#include "core/NumberFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/Currency.h"
#include "platform/DamagedAmounts.h"
#include "platform/KeyList.h"
#include "platform/RepeatedTexts.h"
#include "reports/PackedRows.h"
#include "reports/WorkTableFit.h"
#include "schema/TableDefinition.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ovra {

namespace {

using Kind = TransactionListRow::Kind;

const QString kAmountPicture = QStringLiteral("###,###,##0.00");
const QString kDetailTable = QStringLiteral("CRAccountTranDetail");
const QStringList kFigures{QStringLiteral("Amount")};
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

// Each listed transaction once, in the order of the list, and where each row's transaction
// stands in it (-1 for a day of sales).
struct ListedNumbers {
    std::vector<qint64> numbers;
    std::vector<qsizetype> positionOfRow;
};

ListedNumbers listedNumbers(const TransactionListSnapshot& shown) {
    ListedNumbers listed;
    listed.numbers.reserve(shown.rows.size());
    listed.positionOfRow.reserve(shown.rows.size());
    for (const TransactionListRow& row : shown.rows) {
        if (row.kind == Kind::GrossSalesDay) {
            listed.positionOfRow.push_back(-1);
            continue;
        }
        if (listed.numbers.empty() || listed.numbers.back() != row.transactionNumber) {
            listed.numbers.push_back(row.transactionNumber);
        }
        listed.positionOfRow.push_back(qsizetype(listed.numbers.size()) - 1);
    }
    return listed;
}

BoundStatement statementOf(const std::vector<qint64>& numbers) {
    return {QStringLiteral("SELECT t.TransactionNumber, t.Amount, t.Notes, p.Description, "
                           "a.Description, s.Description FROM %1 t "
                           "LEFT JOIN Payee p ON p.PayeeNumber = t.PayeeNumber "
                           "LEFT JOIN Account a ON a.AccountNumber = t.AccountNumber "
                           "LEFT JOIN Subaccount s ON s.AccountNumber = t.AccountNumber "
                           "AND s.SubaccountNumber = t.SubaccountNumber "
                           "WHERE t.TransactionNumber IN (%2)")
                .arg(schema::kTransactionTable, listedKeys()),
            {listedKeysValue(numbers)}};
}

// The listed transactions by their place in the list; none where one was deleted meanwhile.
// The engine finds them fastest in the order of their numbers, so each row read is placed by its
// number.
std::vector<std::optional<ListedTransaction>> readListed(Database& db,
                                                         const std::vector<qint64>& numbers) {
    std::vector<std::pair<qint64, std::size_t>> byNumber;
    byNumber.reserve(numbers.size());
    for (std::size_t position = 0; position < numbers.size(); ++position) {
        byNumber.emplace_back(numbers[position], position);
    }
    std::sort(byNumber.begin(), byNumber.end());
    const BoundStatement statement = statementOf(numbers);
    std::vector<std::optional<ListedTransaction>> listed(numbers.size());
    // A year's list names a few hundred payees, a few dozen accounts and notes over a hundred
    // thousand rows: each distinct text is decoded once and shared.
    RepeatedTexts notes;
    RepeatedTexts payees;
    RepeatedTexts accounts;
    RepeatedTexts subaccounts;
    db.forEachStored(statement.sql, statement.params, [&](const StoredRow& row) {
        const qint64 number = row.integer(0);
        const auto found = std::lower_bound(byNumber.cbegin(), byNumber.cend(),
                                            std::pair<qint64, std::size_t>(number, 0));
        if (found == byNumber.cend() || found->first != number) {
            return;
        }
        listed[found->second] = ListedTransaction{
            heldAmount(row, 1, [&] { return transactionOwner(number, row.text(4)); }),
            notes.text(row, 2), payees.text(row, 3), accounts.text(row, 4),
            subaccounts.text(row, 5)};
    });
    return listed;
}

} // namespace

ReportData buildAccountTransactionList(Database& db, const TransactionListSnapshot& shown,
                                       const OptionValues& options) {
    return withCheckedSums(
        reportOwner(shown.accountType == kIncomeType
                        ? QStringLiteral("Income Account Transactions")
                        : QStringLiteral("Expense Account Transactions")),
        [&] {
            const bool isExpense = shown.accountType == kExpenseType;
            ReportData data;
            data.header = {{QStringLiteral("ReportTitle"),
                            shown.accountType == kIncomeType
                                ? QStringLiteral("Income Account Transactions")
                                : QStringLiteral("Expense Account Transactions")},
                           {QStringLiteral("ReportSubtitle"),
                            subtitleOf(shown.accountEntries, shown.selectedAccountIndex)},
                           {QStringLiteral("DateRange"), dateRangeOf(shown.dateSelectionCaption)},
                           {QStringLiteral("PayeeNotesHeading"), shown.payeeCaption}};
            data.detailFields = {QStringLiteral("TranDate"), QStringLiteral("Payee"),
                                 QStringLiteral("Account"),  QStringLiteral("Subaccount"),
                                 QStringLiteral("Amount"),   QStringLiteral("Notes")};
            const ListedNumbers numbers = listedNumbers(shown);
            // Each read transaction's texts go to its one row (and its notes to its notes row).
            std::vector<std::optional<ListedTransaction>> listed = readListed(db, numbers.numbers);
            // A year's list has a quarter of a million rows: they are kept packed, not as strings
            // in the heap.
            auto rows = std::make_shared<PackedRows>(
                workTableLengths(kDetailTable, data.detailFields, kFigures));
            Currency total;
            for (std::size_t i = 0; i < shown.rows.size(); ++i) {
                const TransactionListRow& row = shown.rows[i];
                if (row.kind == Kind::GrossSalesDay) {
                    QString amount;
                    if (row.salesAmount) {
                        amount = FormatPicture(*row.salesAmount, kAmountPicture);
                        total += *row.salesAmount;
                    }
                    rows->add({row.dateText, QString(), QStringLiteral("Gross Sales"), QString(),
                               amount, QString()});
                    continue;
                }
                const std::optional<ListedTransaction>& found =
                    listed[std::size_t(numbers.positionOfRow[i])];
                if (row.kind == Kind::Notes) {
                    rows->add({QString(), QString(), QString(), QString(), QString(),
                               found ? QStringView(found->notes) : QStringView()});
                    continue;
                }
                if (!found) {
                    // Deleted by another user since the list was shown: its date stays, nothing
                    // else.
                    rows->add(
                        {row.dateText, QString(), QString(), QString(), QString(), QString()});
                    continue;
                }
                // A transaction whose date is damaged heads the list as the window shows it, in
                // no period's total.
                if (row.kind == Kind::Transaction) {
                    total += found->amount;
                }
                rows->add({row.dateText, isExpense ? QStringView(found->payee) : QStringView(),
                           found->account, found->subaccount,
                           FormatPicture(found->amount, kAmountPicture), QString()});
            }
            data.madeRows = std::move(rows);
            fitToWorkTables(data, QStringLiteral("CRAccountTran"), kDetailTable, kFigures);
            // The total is computed here, not stored: it prints whole, past the 15 characters its
            // work table field holds, and the renderer fits it to its box.
            data.header.insert(QStringLiteral("TotalAmount"),
                               FormatPicture(total, kAmountPicture, options.currencySymbol));
            return data;
        });
}

} // namespace ovra
