#pragma once

#include "books/TransactionPeriod.h"
#include "core/BookkeepingState.h"
#include "platform/Database.h"
#include "platform/MappedMemory.h"
#include "platform/StoredKey.h"
#include "schema/DamagedTransactionDates.h"

#include <QDate>
#include <QString>
#include <memory>
#include <memory_resource>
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
    QString damagedDate; // a damaged date's stored value, as text
    // The TransactionNumber as the table keeps it (another program may have stored 4.5 or 'T1');
    // -1 for a gross-sales day.
    StoredKey itemData;
    QString payee; // expense transactions only
    QString account;
    QString subaccount;
    Currency amount;
    QString notes; // a notes line's text after its eight blanks

    bool isNotes() const { return kind == TransactionListRow::Kind::Notes; }
    // Whether its amount is in the list's total: a transaction's dated in the period, or a day's.
    bool isCounted() const;
};

struct TransactionList {
    // A busy year's lines take tens of megabytes, made afresh on the reader's thread at each load
    // and let go of at the next: on large pages they cost a fault per 2 MB where the heap's small
    // pages cost one per 4 KB, and they go back whole, with nothing left in the reader's heap.
    std::pmr::vector<TransactionListLine> lines{mappedMemory()};
    Currency total; // ListTotal: transactions and gross-sales days, not notes
    std::vector<GrossSalesDay> dailyGrossSales;

    // Takes a deleted transaction's lines out (its own line and its notes line) and, where the
    // total counted it, its amount off the total. Returns the position of the first line taken
    // out, or -1 when none was listed.
    int removeTransaction(const StoredKey& transactionNumber, Currency amount);
    // The position of the transaction's own line, or -1 when it is not listed.
    int rowOf(const StoredKey& transactionNumber) const;
    // The last line, or the transaction line above it when the last is its notes; -1 when empty.
    int lastEntryRow() const;
};

// The transactions of the type and period (one account or subaccount, the search's amount range
// and, for expenses, its payee, when asked), oldest first, with one line per day of sales from
// the orders merged in before each day's transactions when income of all accounts or of "Gross
// Sales" is listed and gross sales come from the orders (whose own stored transactions of account
// 1 are then left out). A transaction whose date is damaged lies in no period, and the list is not
// refused for it: it heads the list of every period that its type, account and search take it
// into, by number, its stored date in the date column, counted in no total, so that its date can
// be typed. Such dates are found as cheaply as they are counted, through the dates' index.
TransactionList LoadTransactionList(Database& db, const TransactionListRequest& request);

// The transaction with the lowest number whose date is damaged among those some list of the
// window takes (of the income or expense type; not the stored Gross Sales while the orders give
// gross sales); nullopt when there is none.
std::optional<DamagedTransactionDate>
firstListedDamagedTransactionDate(Database& db, bool isGrossSalesFromOrderEntry);

// Lets go of a list's lines a slice at a time between the window's events: a busy year's list is
// a quarter of a million lines of texts, whose frees all at once would hold the window up as it
// closes or lists another period. A list a read beside the window still holds is left to it.
void letGoOfTransactionList(std::shared_ptr<TransactionList> list);

// The line as the list shows it, 100 characters in the fixed-pitch font: month, day, payee,
// account, subaccount and amount in their columns (a damaged date's stored text in the date's
// six, cut as every column's text is); a notes line is eight blanks and the notes.
QString TransactionLineText(const TransactionListLine& line);

// "Total:  $1,234.50"
QString TransactionTotalText(Currency total, const QString& currencySymbol);

// The rows as the printable list reads them.
std::vector<TransactionListRow> TransactionListRows(const TransactionList& list);

} // namespace ovra
