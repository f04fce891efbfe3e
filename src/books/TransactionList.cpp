#include "books/TransactionList.h"

#include "books/AccountTypes.h"
#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/DamagedAmounts.h"
#include "platform/DamagedDates.h"
#include "platform/FreedMemory.h"
#include "platform/RepeatedTexts.h"
#include "platform/StoredValues.h"
#include "schema/DamagedAmountHolders.h"
#include "schema/DamagedOrderDates.h"
#include "schema/TableDefinition.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace ovra {

namespace {

// Lines let go of at a turn of the window's event loop: well under a millisecond's work.
constexpr std::size_t kLinesPerSlice = 2'000;

using Kind = TransactionListRow::Kind;

QString fitted(const QString& text, int width, const char* alignment) {
    QString copy = text;
    return PadText(copy, width, QLatin1String(alignment));
}

// Whether a load lists the days of sales summed from the orders.
bool listsGrossSalesDays(const TransactionListRequest& request) {
    return request.accountType == kIncomeType && request.isGrossSalesFromOrderEntry &&
           request.accountNumber < 2;
}

// The period's orders summed by day, by order or by paid date. They are summed by their dates as
// stored, in the dates' order (one group a day when each order's date is a day alone), and the days
// are added up here: each date is read once, by the reader every report reads an order's date
// with, and a damaged one among them refuses the list.
std::vector<GrossSalesDay> readGrossSalesDays(Database& db, const TransactionListRequest& request) {
    const QString dateField =
        request.isGrossSalesByPaidDate ? QStringLiteral("PaidDate") : QStringLiteral("OrderDate");
    const BoundStatement within =
        ordersDatedWithin(db, dateField, request.period.firstDay(), request.period.lastDay());
    std::vector<GrossSalesDay> days;
    DamagedAmountKeys damaged(AmountHolder::OrderTotal);
    std::optional<QVariant> damagedDate;
    db.forEachStored(
        QStringLiteral("SELECT %1, count(*), sum(OrderTotal), %2 FROM OrderHeader WHERE %3 "
                       "GROUP BY %1 ORDER BY %1")
            .arg(dateField,
                 firstDamagedKeyOf(AmountHolder::OrderTotal, QStringLiteral("OrderHeader")),
                 within.sql),
        within.params, [&](const StoredRow& row) {
            const StoredDate date = readStoredDate(row, 0);
            if (date.isDamaged()) {
                if (!damagedDate) {
                    damagedDate = row.variant(0);
                }
                return;
            }
            if (damaged.meet(row, 3)) {
                return;
            }
            if (days.empty() || days.back().salesDate != date.day) {
                days.push_back({date.day, 0, Currency()});
            }
            days.back().orderCount += int(row.integer(1));
            days.back().salesAmount += summedAmount(row, 2);
        });
    if (damagedDate) {
        refuseDamagedOrderDateMet(db, dateField, within, *damagedDate);
    }
    damaged.refuseIfMet(db);
    return days;
}

const QString kListedColumns = QStringLiteral(
    "SELECT t.TransactionNumber, t.TransactionDate, t.Amount, t.Notes, p.Description, "
    "a.Description, s.Description FROM %1 t "
    "LEFT JOIN Payee p ON p.PayeeNumber = t.PayeeNumber "
    "LEFT JOIN Account a ON a.AccountNumber = t.AccountNumber "
    "LEFT JOIN Subaccount s ON s.AccountNumber = t.AccountNumber AND "
    "s.SubaccountNumber = t.SubaccountNumber ");

// What a list takes but its type and period: the account or subaccount, the stored gross sales
// left to the orders, the search's amount range and payee. `unindexed` is "+" where no index of
// these columns may be offered the statement (its rows are to be found through the dates' index),
// else empty.
void appendListConditions(BoundStatement& query, const TransactionListRequest& request,
                          const QString& unindexed) {
    if (request.accountNumber > 0) {
        query.sql += QStringLiteral(" AND %1t.AccountNumber = ?").arg(unindexed);
        query.params.append(request.accountNumber);
        if (request.subaccountNumber > 0) {
            query.sql += QStringLiteral(" AND %1t.SubaccountNumber = ?").arg(unindexed);
            query.params.append(request.subaccountNumber);
        }
    }
    if (request.isGrossSalesFromOrderEntry) {
        query.sql +=
            QStringLiteral(" AND %1t.AccountNumber <> %2").arg(unindexed).arg(kGrossSalesAccount);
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
}

BoundStatement transactionQuery(const TransactionListRequest& request) {
    BoundStatement query;
    query.sql = kListedColumns.arg(schema::kTransactionTable) +
                QStringLiteral(
                    "WHERE t.AccountType = ? AND t.TransactionDate >= ? AND t.TransactionDate < ?");
    query.params = {request.accountType, storedDate(request.period.firstDay()),
                    storedDate(request.period.lastDay().addDays(1))};
    appendListConditions(query, request, {});
    query.sql += QStringLiteral(" ORDER BY t.TransactionDate, t.TransactionNumber");
    return query;
}

// The transactions the list takes whatever its period whose date is damaged: the dates' distinct
// values are walked through their index, and only the rows of a damaged one are read.
BoundStatement damagedDateQuery(const TransactionListRequest& request) {
    BoundStatement query;
    query.sql =
        kListedColumns.arg(schema::kTransactionTable) +
        QStringLiteral("WHERE t.TransactionDate IN (%1) AND +t.AccountType = ?")
            .arg(damagedIndexedDates(schema::kTransactionTable, QStringLiteral("TransactionDate")));
    query.params = {request.accountType};
    appendListConditions(query, request, QStringLiteral("+"));
    query.sql += QStringLiteral(" ORDER BY t.TransactionNumber");
    return query;
}

// A damaged date's stored value as its column shows it: as text, any line break or other control
// character shown as "?" so that the line stays one line of its columns.
QString shownDamagedDate(const QVariant& stored) {
    QString text = stored.toString();
    for (QChar& character : text) {
        if (character.category() == QChar::Other_Control) {
            character = QLatin1Char('?');
        }
    }
    return text;
}

// A line's date as its first columns show it: "Jan  5"; a damaged date's stored text.
QString dateColumns(const TransactionListLine& line) {
    if (line.kind == Kind::DamagedDateTransaction) {
        return fitted(line.damagedDate, 6, "R");
    }
    return GetMonthName(line.date.month(), QStringLiteral("S")) + QLatin1Char(' ') +
           fitted(QString::number(line.date.day()), 2, "L");
}

} // namespace

TransactionList LoadTransactionList(Database& db, const TransactionListRequest& request) {
    return withCheckedSums(QStringLiteral("the account's transactions"), [&] {
        TransactionList list;
        if (listsGrossSalesDays(request)) {
            list.dailyGrossSales = readGrossSalesDays(db, request);
        }

        const bool showsPayees = request.accountType == kExpenseType;
        // A year lists a hundred thousand rows over a few dozen payees, accounts and notes.
        RepeatedTexts payees;
        RepeatedTexts names;
        RepeatedTexts notes;
        // The row's line (its kind and date set), then its notes line when notes are shown.
        const auto addTransaction = [&](const StoredRow& row, TransactionListLine line) {
            const StoredKey number = StoredKey::fromRow(row, 0);
            line.itemData = number;
            line.amount = heldAmount(row, 2, [&] { return transactionOwner(number, row.text(5)); });
            if (showsPayees) {
                line.payee = payees.text(row, 4);
            }
            line.account = names.text(row, 5);
            line.subaccount = names.text(row, 6);
            if (line.isCounted()) {
                list.total += line.amount;
            }
            list.lines.push_back(std::move(line));
            if (request.showNotes && !row.utf8(3).isEmpty()) {
                TransactionListLine notesLine;
                notesLine.kind = Kind::Notes;
                notesLine.itemData = number;
                notesLine.notes = notes.text(row, 3);
                list.lines.push_back(std::move(notesLine));
            }
        };

        const BoundStatement damaged = damagedDateQuery(request);
        db.forEachStored(damaged.sql, damaged.params, [&](const StoredRow& row) {
            TransactionListLine line;
            line.kind = Kind::DamagedDateTransaction;
            line.damagedDate = shownDamagedDate(row.variant(1));
            addTransaction(row, std::move(line));
        });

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
        const BoundStatement transactions = transactionQuery(request);
        StoredDateReader dates;
        db.forEachStored(transactions.sql, transactions.params, [&](const StoredRow& row) {
            const StoredDate& date = dates.read(row, 1);
            // A damaged date whose text sorts within the period heads the list already; an absent
            // one lies in no period.
            if (date.kind != StoredDateKind::Date) {
                return;
            }
            TransactionListLine line;
            line.date = date.day;
            addDaysBefore(line.date);
            addTransaction(row, std::move(line));
        });
        addDaysBefore(request.period.lastDay());
        return list;
    });
}

std::optional<DamagedTransactionDate>
firstListedDamagedTransactionDate(Database& db, bool isGrossSalesFromOrderEntry) {
    QString condition = QStringLiteral(" AND t.AccountType IN (?, ?)");
    QVariantList params{kIncomeType, kExpenseType};
    if (isGrossSalesFromOrderEntry) {
        condition += QStringLiteral(" AND t.AccountNumber <> ?");
        params << kGrossSalesAccount;
    }
    return firstDamagedTransactionDate(db, condition, params);
}

bool TransactionListLine::isCounted() const {
    return kind == Kind::Transaction || kind == Kind::GrossSalesDay;
}

int TransactionList::removeTransaction(const StoredKey& transactionNumber, Currency amount) {
    int first = -1;
    bool wasCounted = false;
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        const TransactionListLine& line = lines[std::size_t(i)];
        if (line.itemData == transactionNumber) {
            wasCounted = wasCounted || line.isCounted();
            lines.erase(lines.begin() + i);
            first = i;
        }
    }
    if (wasCounted) {
        total -= amount;
    }
    return first;
}

int TransactionList::rowOf(const StoredKey& transactionNumber) const {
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
    text += dateColumns(line);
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
        } else if (line.kind == Kind::DamagedDateTransaction) {
            row.dateText = dateColumns(line);
        } else {
            if (line.date != lastDate || lastDateText.isNull()) {
                lastDate = line.date;
                lastDateText = dateColumns(line);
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

void letGoOfTransactionList(std::shared_ptr<TransactionList> list) {
    // Only the window thread shares a list out: held by nobody else now, it stays so.
    if (!list || list.use_count() > 1) {
        return;
    }
    releaseInSlices([list = std::move(list), next = std::size_t(0)]() mutable {
        const std::size_t end = std::min(list->lines.size(), next + kLinesPerSlice);
        for (; next < end; ++next) {
            list->lines[next] = {};
        }
        if (next < list->lines.size()) {
            return true;
        }
        list.reset();
        return false;
    });
}

} // namespace ovra
