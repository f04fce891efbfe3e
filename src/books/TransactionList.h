#pragma once

#include "books/TransactionPeriod.h"
#include "core/BookkeepingState.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace ovra {

// What one load of the transactions window lists.
struct TransactionListRequest {
    int accountType = 0; // 1 income, 2 expense
    TransactionPeriod period;
    qint64 accountNumber = 0;    // the account filter; 0 lists every account of the type
    qint64 subaccountNumber = 0; // with an account: one of its subaccounts only; 0 the whole
    bool showNotes = false;
    bool isGrossSalesFromOrderEntry = false; // option 33
    bool isGrossSalesByPaidDate = false;     // option 34
    // The amount and payee filters of the search this load follows, if any.
    std::optional<TransactionSearchCriteria> search;
};

// One line of the list. Its text is made when it is shown (TransactionLineText).
struct TransactionListLine {
    TransactionListRow::Kind kind = TransactionListRow::Kind::Transaction;
    QDate date;
    qint64 itemData = 0; // the TransactionNumber; -1 for a gross-sales day
    QString payee;       // expense transactions only
    QString account;
    QString subaccount;
    Currency amount;
    QString notes; // a notes line's text after its eight blanks

    bool isNotes() const { return kind == TransactionListRow::Kind::Notes; }
};

struct TransactionList {
    std::vector<TransactionListLine> lines;
    Currency total; // ListTotal: transactions and gross-sales days, not notes
    std::vector<GrossSalesDay> dailyGrossSales;

    // Takes a deleted transaction's lines out (its own line and its notes line) and its amount
    // off the total. Returns the position of the first line taken out, or -1 when none was
    // listed.
    int removeTransaction(qint64 transactionNumber, Currency amount);
    // The position of the transaction's own line, or -1 when it is not listed.
    int rowOf(qint64 transactionNumber) const;
    // The last line, or the transaction line above it when the last is its notes; -1 when empty.
    int lastEntryRow() const;
};

// The transactions of the type and period (one account or subaccount, the search's amount range
// and, for expenses, its payee, when asked), oldest first, with one line per day of sales from
// the orders merged in before each day's transactions when income of all accounts or of "Gross
// Sales" is listed and gross sales come from the orders (whose own stored transactions of account
// 1 are then left out). A transaction whose date is damaged lies in no period: it is listed in
// none, and the list is not refused for it (the window names it as it opens).
TransactionList LoadTransactionList(Database& db, const TransactionListRequest& request);

// Lets go of a list's lines a slice at a time between the window's events: a busy year's list is
// a quarter of a million lines of texts, whose frees all at once would hold the window up as it
// closes or lists another period. A list a read beside the window still holds is left to it.
void letGoOfTransactionList(std::shared_ptr<TransactionList> list);

// The line as the list shows it, 100 characters in the fixed-pitch font: month, day, payee,
// account, subaccount and amount in their columns; a notes line is eight blanks and the notes.
QString TransactionLineText(const TransactionListLine& line);

// "Total:  $1,234.50"
QString TransactionTotalText(Currency total, const QString& currencySymbol);

// The rows as the printable list reads them.
std::vector<TransactionListRow> TransactionListRows(const TransactionList& list);

} // namespace ovra
