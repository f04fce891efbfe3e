#include "books/TransactionSearch.h"

#include "core/TextFormatting.h"

#include <utility>

namespace ovra {

namespace {

constexpr int kExactAmount = 1;
constexpr int kAmountRange = 2;

Currency typedAmount(const QString& text) {
    return Currency::parse(CleanAmountText(text)).value_or(Currency());
}

SearchRefusal noAmount(SearchField field) {
    return {{QStringLiteral("Must enter amount."), QStringLiteral("No Amount Entered")}, field};
}

} // namespace

std::optional<SearchRefusal> CheckTransactionSearch(const TransactionSearchForm& form) {
    if (!form.year) {
        return SearchRefusal{
            {QStringLiteral("Must select year first."), QStringLiteral("No Year Selected")},
            SearchField::Year};
    }
    if (form.amountMode >= kExactAmount && form.amountFromText.trimmed().isEmpty()) {
        return noAmount(SearchField::AmountFrom);
    }
    if (form.amountMode == kAmountRange && form.amountToText.trimmed().isEmpty()) {
        return noAmount(SearchField::AmountTo);
    }
    return std::nullopt;
}

void AcceptTransactionSearch(const TransactionSearchForm& form, BookkeepingState& books) {
    TransactionSearchCriteria& search = books.search;
    books.transactionYear = *form.year;
    search.isByMonth = form.month > 0;
    if (search.isByMonth) {
        books.transactionMonth = form.month;
    }
    search.accountIndex = form.accountIndex;
    search.amountFrom = typedAmount(form.amountFromText);
    search.amountMode = form.amountMode;
    if (form.amountMode == kExactAmount) {
        search.amountTo = search.amountFrom;
    } else if (form.amountMode == kAmountRange) {
        search.amountTo = typedAmount(form.amountToText);
        if (search.amountTo < search.amountFrom) {
            std::swap(search.amountFrom, search.amountTo);
        }
    }
    if (form.payeeNumber) {
        search.payeeNumber = *form.payeeNumber;
    }
}

} // namespace ovra
