#pragma once

#include "books/Refusal.h"
#include "core/BookkeepingState.h"
#include "core/NumberFormatting.h"

#include <QString>
#include <optional>

namespace ovra {

// What the search dialog holds when OK is pressed.
struct TransactionSearchForm {
    std::optional<int> year; // none when no year line is selected
    int month = 0;           // 1 to 12; 0 for "All"
    int accountIndex = 0;    // the position chosen in the copy of the window's account box
    int amountMode = 0;      // 0 all, 1 exact, 2 range
    BoxAmount amountFrom;
    BoxAmount amountTo;
    std::optional<qint64> payeeNumber; // none when no payee line is selected (income)
};

enum class SearchField { Year, AmountFrom, AmountTo };

struct SearchRefusal {
    Refusal refusal;
    SearchField field; // where the focus goes
};

// A year must be chosen; the first amount is needed for an exact amount or a range, the second
// for a range only, and a box that is needed must hold an amount.
std::optional<SearchRefusal> CheckTransactionSearch(const TransactionSearchForm& form);

// Writes the accepted criteria: the year, the month when one is chosen, the account position,
// the amounts (a range's bounds in order) and the payee when one is chosen.
void AcceptTransactionSearch(const TransactionSearchForm& form, BookkeepingState& books);

} // namespace ovra
