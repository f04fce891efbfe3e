#pragma once

#include <QtGlobal>

namespace ovra {

// AccountType of accounts, subaccounts and transactions.
constexpr int kIncomeType = 1;
constexpr int kExpenseType = 2;

// The income account that the orders fill when gross sales come from order entry.
constexpr qint64 kGrossSalesAccount = 1;

} // namespace ovra
