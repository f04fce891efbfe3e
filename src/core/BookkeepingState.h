#pragma once

#include "core/WindowModes.h"
#include "platform/Currency.h"
#include "platform/StoredKey.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ovra {

// One day of sales summed from the orders, as the income transaction list shows it.
struct GrossSalesDay {
    QDate salesDate;
    int orderCount = 0;
    Currency salesAmount;
};

// What the transaction search hands the next list load. Start-up gives all zero and false.
struct TransactionSearchCriteria {
    bool isActive = false;  // IsSearchActive: the next load applies the filters, then clears it
    bool isByMonth = false; // IsSearchByMonth
    int accountIndex = 0;   // SearchAccountIndex: a position in the window's account box
    int amountMode = 0;     // SearchAmountMode: 0 all, 1 exact, 2 range
    Currency amountFrom;    // SearchAmountFrom
    Currency amountTo;      // SearchAmountTo
    qint64 payeeNumber = 0; // SearchPayeeNumber: 0 any payee
    bool showInactivePayees = false; // IsShowInactivePayees
};

// A row of the transaction list as the printable list reads it.
struct TransactionListRow {
    // DamagedDateTransaction: a transaction whose stored date is damaged, listed ahead of the
    // period's and counted in no total.
    enum class Kind { Transaction, Notes, GrossSalesDay, DamagedDateTransaction };
    Kind kind = Kind::Transaction;
    // The line's first six characters: "Jan  5", the first of a damaged date's stored text, blanks
    // on a notes line.
    QString dateText;
    // The TransactionNumber as the table keeps it; -1 on a gross-sales day.
    StoredKey transactionNumber;
    QDate salesDate; // gross-sales day only
    // Gross-sales day only: the day's sales, every day of the year, a leap year's December 31
    // too; none when the day has no sales entry.
    std::optional<Currency> salesAmount;
};

// Everything the printable transaction list takes from the transactions window at the moment
// its Printable button is pressed.
struct TransactionListSnapshot {
    int accountType = 0;
    QStringList accountEntries; // the account box's texts in order
    int selectedAccountIndex = -1;
    QString dateSelectionCaption; // "2005 Transactions", "January 2005 Transactions"
    QString payeeCaption;         // "Payee", "Payee/Notes" or "Notes"
    // The list's rows in order, each knowing its kind: a gross-sales day is known by itself,
    // whatever the options say by the time the list is printed.
    std::vector<TransactionListRow> rows;
};

// The bookkeeping windows' shared state. The account and subaccount worked on are in CurrentKeys.
struct BookkeepingState {
    int currentAccountType = 0;                        // CurrentAccountType: 1 income, 2 expense
    AccountLevel accountLevel = AccountLevel::Account; // AccountLevel
    qint64 currentPayeeNumber = 0;                     // CurrentPayeeNumber
    int transactionYear = 0;                           // TransactionYear
    int transactionMonth = 0;                          // TransactionMonth
    // CurrentTransactionNumber of the transactions window and the transaction dialog: the
    // selected line's transaction as the table keeps it, whole or not (another program may have
    // stored 4.5 or 'T1'), 0 when no line is selected, -1 for a gross-sales line. The inventory
    // windows keep theirs in CurrentKeys.
    StoredKey currentTransaction;
    // DailyGrossSales: one entry per day of sales of the last load, in date order.
    std::vector<GrossSalesDay> dailyGrossSales;
    TransactionSearchCriteria search;
    // What the transactions window handed over when its Printable button was pressed last.
    TransactionListSnapshot printableList;
};

} // namespace ovra
