/*
 * Checks the search dialog's entries and writes the accepted ones into the bookkeeping state.
 * CheckTransactionSearch returns the first refusal in the order year, first amount, second amount,
 * together with the field the focus goes to. AcceptTransactionSearch reads the year without
 * testing it, so it is for entries that have passed the check.
 */
#include "books/TransactionSearch.h"

#include <utility>

namespace ovra {

namespace {

constexpr int kExactAmount = 1;
constexpr int kAmountRange = 2;

// A blank box and a box whose text is not an amount get different messages; a box holding an
// amount passes.
std::optional<SearchRefusal> amountRefusal(const BoxAmount& box, SearchField field) {
    if (box.blank) {
        return SearchRefusal{
            {QStringLiteral("Must enter amount."), QStringLiteral("No Amount Entered")}, field};
    }
    if (!box.amount) {
        return SearchRefusal{{QLatin1String(kEnterAnAmountText), QStringLiteral("Invalid Amount")},
                             field};
    }
    return std::nullopt;
}

} // namespace

std::optional<SearchRefusal> CheckTransactionSearch(const TransactionSearchForm& form) {
    if (!form.year) {
        return SearchRefusal{
            {QStringLiteral("Must select year first."), QStringLiteral("No Year Selected")},
            SearchField::Year};
    }
    // Exact amount and range both need the first box; only a range goes on to the second.
    if (form.amountMode >= kExactAmount) {
        if (auto refusal = amountRefusal(form.amountFrom, SearchField::AmountFrom)) {
            return refusal;
        }
    }
    if (form.amountMode == kAmountRange) {
        return amountRefusal(form.amountTo, SearchField::AmountTo);
    }
    return std::nullopt;
}

void AcceptTransactionSearch(const TransactionSearchForm& form, BookkeepingState& books) {
    TransactionSearchCriteria& search = books.search;
    // The year is read unchecked: CheckTransactionSearch must have returned nullopt first.
    books.transactionYear = *form.year;
    search.isByMonth = form.month > 0;
    // With "All" months, the month stored before is left as it was.
    if (search.isByMonth) {
        books.transactionMonth = form.month;
    }
    search.accountIndex = form.accountIndex;
    // "All" reads no box: what its hidden box holds does not matter.
    search.amountFrom = form.amountFrom.amount.value_or(Currency());
    search.amountMode = form.amountMode;
    if (form.amountMode == kExactAmount) {
        search.amountTo = search.amountFrom;
    } else if (form.amountMode == kAmountRange) {
        search.amountTo = form.amountTo.amount.value_or(Currency());
        // Bounds typed backwards are swapped, so from 50 and to 10 becomes a range of 10 to 50.
        if (search.amountTo < search.amountFrom) {
            std::swap(search.amountFrom, search.amountTo);
        }
    }
    // With no payee line chosen, the payee number stored before stays.
    if (form.payeeNumber) {
        search.payeeNumber = *form.payeeNumber;
    }
}

} // namespace ovra
