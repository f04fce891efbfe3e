#pragma once

#include "platform/Currency.h"

#include <QString>
#include <optional>

namespace ovra {

// Reads an amount typed into a money box: an optional sign, an optional currency symbol (before
// or after the sign), digits with "," between thousands, "." and decimals. More than four
// decimals round half to even, as every conversion to Currency does. Blanks around the text are
// ignored. Empty text, letters or a misplaced "," give nullopt: the text is not an amount.
std::optional<Currency> ParseAmountText(const QString& text, const QString& currencySymbol);

// An amount as every window and report shows it, whatever the locale: "," between thousands,
// "." and exactly two decimals rounded half away from zero, a leading "-" when negative
// ("1,234.50", "-0.25", "0.00").
QString FormatAmount(Currency amount);

// A whole number with "," between thousands ("1,234", "-12", "0").
QString FormatCount(qint64 count);

} // namespace ovra
