#pragma once

#include "core/BookkeepingState.h"
#include "core/OptionValues.h"
#include "platform/Database.h"
#include "reports/ReportData.h"

namespace ovra {

// The printable form of the transactions window's list as it was handed over: one detail row per
// list row, in order. Header fields: ReportTitle (by type), ReportSubtitle (the chosen account, or
// "Account - Subaccount"; empty for all accounts), DateRange (the period caption without
// " Transactions"), PayeeNotesHeading (the payee column's caption), TotalAmount (with the currency
// sign); detail fields: TranDate, Payee (expenses only), Account, Subaccount, Amount, Notes.
//
// A transaction row takes its names and amount from the database; a notes row only the notes; a
// gross-sales day "Gross Sales" and the day's sales, or no amount when it has none. The total
// counts transactions and days of sales, not notes, nor a transaction whose date is damaged.
ReportData buildAccountTransactionList(Database& db, const TransactionListSnapshot& shown,
                                       const OptionValues& options);

} // namespace ovra
