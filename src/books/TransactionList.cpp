#include "books/TransactionList.h"

#include "books/AccountTypes.h"
#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/DamagedAmounts.h"
#include "platform/RepeatedTexts.h"
#include "platform/StoredValues.h"
#include "schema/DamagedAmountHolders.h"
#include "schema/TableDefinition.h"

#include <algorithm>

namespace ovra {

namespace {

using Kind = TransactionListRow::Kind;

QString fitted(const QString& text, int width, const char* alignment) {
    QString copy = text;
    return PadText(copy, width, QLatin1String(alignment));
}

BoundStatement grossSalesDaysQuery(const TransactionListRequest& request) {
    const QString dateField =
        request.isGrossSalesByPaidDate ? QStringLiteral("PaidDate") : QStringLiteral("OrderDate");
    return {
        QStringLiteral("SELECT substr(%1, 1, 10) AS SalesDay, count(*), sum(OrderTotal), %2 "
                       "FROM OrderHeader WHERE %1 >= ? AND %1 < ? GROUP BY SalesDay "
                       "ORDER BY SalesDay")
            .arg(dateField,
                 firstDamagedKeyOf(AmountHolder::OrderTotal, QStringLiteral("OrderHeader"))),
        {storedDate(request.period.firstDay()), storedDate(request.period.lastDay().addDays(1))}};
}

BoundStatement transactionQuery(const TransactionListRequest& request) {
    BoundStatement query;
    query.sql = QStringLiteral(
                    "SELECT t.TransactionNumber, t.TransactionDate, t.Amount, t.Notes, "
                    "p.Description, a.Description, s.Description FROM %1 t "
                    "LEFT JOIN Payee p ON p.PayeeNumber = t.PayeeNumber "
                    "LEFT JOIN Account a ON a.AccountNumber = t.AccountNumber "
                    "LEFT JOIN Subaccount s ON s.AccountNumber = t.AccountNumber AND "
                    "s.SubaccountNumber = t.SubaccountNumber "
                    "WHERE t.AccountType = ? AND t.TransactionDate >= ? AND t.TransactionDate < ?")
                    .arg(schema::kTransactionTable);
    query.params = {request.accountType, storedDate(request.period.firstDay()),
                    storedDate(request.period.lastDay().addDays(1))};
    if (request.accountNumber > 0) {
        query.sql += QStringLiteral(" AND t.AccountNumber = ?");
        query.params.append(request.accountNumber);
        if (request.subaccountNumber > 0) {
            query.sql += QStringLiteral(" AND t.SubaccountNumber = ?");
            query.params.append(request.subaccountNumber);
        }
    }
    if (request.isGrossSalesFromOrderEntry) {
        query.sql += QStringLiteral(" AND t.AccountNumber <> %1").arg(kGrossSalesAccount);
    }
    if (request.search) {
        if (request.search->amountMode > 0) {
            query.sql += QStringLiteral(" AND t.Amount >= ? AND t.Amount <= ?");
            query.params.append(request.search->amountFrom.toVariant());
            query.params.append(request.search->amountTo.toVariant());
        }
        if (request.accountType == kExpenseType && request.search->payeeNumber > 0) {
            query.sql += QStringLiteral(" AND t.PayeeNumber = ?");
            query.params.append(request.search->payeeNumber);
        }
    }
    query.sql += QStringLiteral(" ORDER BY t.TransactionDate, t.TransactionNumber");
    return query;
}

// What a load asks the database: the days of sales summed from the orders (when they are listed)
// and the transactions with their payee, account and subaccount names, in one statement each.
struct TransactionListQueries {
    std::optional<BoundStatement> grossSalesDays;
    BoundStatement transactions;
};

TransactionListQueries listQueries(const TransactionListRequest& request) {
    TransactionListQueries queries;
    if (request.accountType == kIncomeType && request.isGrossSalesFromOrderEntry &&
        request.accountNumber < 2) {
        queries.grossSalesDays = grossSalesDaysQuery(request);
    }
    queries.transactions = transactionQuery(request);
    return queries;
}

// A line's date as its first columns show it: "Jan  5".
QString dateColumns(const QDate& date) {
    return GetMonthName(date.month(), QStringLiteral("S")) + QLatin1Char(' ') +
           fitted(QString::number(date.day()), 2, "L");
}

} // namespace

TransactionList LoadTransactionList(Database& db, const TransactionListRequest& request) {
    return withCheckedSums(QStringLiteral("the account's transactions"), [&] {
        const TransactionListQueries queries = listQueries(request);
        TransactionList list;
        if (queries.grossSalesDays) {
            DamagedAmountKeys damaged(AmountHolder::OrderTotal);
            db.forEachStored(queries.grossSalesDays->sql, queries.grossSalesDays->params,
                             [&](const StoredRow& row) {
                                 if (!damaged.meet(row, 3)) {
                                     list.dailyGrossSales.push_back(
                                         {row.day(0), int(row.integer(1)), summedAmount(row, 2)});
                                 }
                             });
            damaged.refuseIfMet(db);
        }

        auto day = list.dailyGrossSales.cbegin();
        const auto addDaysBefore = [&](const QDate& limit) {
            for (; day != list.dailyGrossSales.cend() && !(limit < day->salesDate); ++day) {
                TransactionListLine line;
                line.kind = Kind::GrossSalesDay;
                line.date = day->salesDate;
                line.itemData = -1;
                line.account = QStringLiteral("Gross Sales");
                line.amount = day->salesAmount;
                list.total += line.amount;
                list.lines.push_back(std::move(line));
            }
        };

        const bool showsPayees = request.accountType == kExpenseType;
        // A year lists a hundred thousand rows over a few dozen payees, accounts and notes.
        RepeatedTexts payees;
        RepeatedTexts names;
        RepeatedTexts notes;
        db.forEachStored(queries.transactions.sql, queries.transactions.params,
                         [&](const StoredRow& row) {
                             TransactionListLine line;
                             line.date = row.day(1);
                             addDaysBefore(line.date);
                             line.itemData = row.integer(0);
                             line.amount = heldAmount(row, 2, [&] {
                                 return transactionOwner(row.integer(0), row.text(5));
                             });
                             if (showsPayees) {
                                 line.payee = payees.text(row, 4);
                             }
                             line.account = names.text(row, 5);
                             line.subaccount = names.text(row, 6);
                             list.total += line.amount;
                             const qint64 number = line.itemData;
                             list.lines.push_back(std::move(line));
                             if (request.showNotes && !row.utf8(3).isEmpty()) {
                                 TransactionListLine notesLine;
                                 notesLine.kind = Kind::Notes;
                                 notesLine.itemData = number;
                                 notesLine.notes = notes.text(row, 3);
                                 list.lines.push_back(std::move(notesLine));
                             }
                         });
        addDaysBefore(request.period.lastDay());
        return list;
    });
}

int TransactionList::removeTransaction(qint64 transactionNumber, Currency amount) {
    int first = -1;
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        if (lines[std::size_t(i)].itemData == transactionNumber) {
            lines.erase(lines.begin() + i);
            first = i;
        }
    }
    if (first >= 0) {
        total -= amount;
    }
    return first;
}

int TransactionList::rowOf(qint64 transactionNumber) const {
    const auto found =
        std::find_if(lines.begin(), lines.end(), [&](const TransactionListLine& line) {
            return line.itemData == transactionNumber;
        });
    return found == lines.end() ? -1 : int(found - lines.begin());
}

int TransactionList::lastEntryRow() const {
    int row = int(lines.size()) - 1;
    if (row > 0 && lines[std::size_t(row)].isNotes()) {
        --row;
    }
    return row;
}

QString TransactionLineText(const TransactionListLine& line) {
    if (line.isNotes()) {
        return QString(8, QLatin1Char(' ')) + line.notes;
    }
    QString text;
    text.reserve(100);
    text += dateColumns(line.date);
    text += QLatin1String("  ");
    text += fitted(line.payee, 26, "R");
    text += QLatin1Char(' ');
    text += fitted(line.account, 26, "R");
    text += QLatin1Char(' ');
    text += fitted(line.subaccount, 26, "R");
    text += fitted(FormatAmount(line.amount), 12, "L");
    return text;
}

QString TransactionTotalText(Currency total, const QString& currencySymbol) {
    return QStringLiteral("Total:  ") + currencySymbol + FormatAmount(total);
}

std::vector<TransactionListRow> TransactionListRows(const TransactionList& list) {
    std::vector<TransactionListRow> rows;
    rows.reserve(list.lines.size());
    // A year's list has a quarter of a million lines on 366 days: the lines of one day, listed
    // together, share one date text.
    const QString notesDate(6, QLatin1Char(' '));
    QDate lastDate;
    QString lastDateText;
    for (const TransactionListLine& line : list.lines) {
        TransactionListRow row;
        row.kind = line.kind;
        if (line.isNotes()) {
            row.dateText = notesDate;
        } else {
            if (line.date != lastDate || lastDateText.isNull()) {
                lastDate = line.date;
                lastDateText = dateColumns(line.date).left(6);
            }
            row.dateText = lastDateText;
        }
        row.transactionNumber = line.itemData;
        if (line.kind == Kind::GrossSalesDay) {
            row.salesDate = line.date;
            row.salesAmount = line.amount;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace ovra
