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

// A number as a format picture of the reports and windows says, the same in every locale. In the
// picture "0" is a digit always written, "#" a digit written only when needed, "," anywhere in
// the whole part groups thousands with ",", and "." is the decimal point followed by as many
// decimals as the picture shows ("0" always, "#" only when not zero). The value is rounded half
// away from zero to those decimals; a prefix (a currency sign) stands before the digits and a
// negative value's "-" before the prefix: FormatPicture(-1234, "#,##0.00", "$") is "-$1,234.00".
QString FormatPicture(Currency amount, const QString& picture, const QString& prefix = {});
QString FormatPicture(qint64 value, const QString& picture, const QString& prefix = {});

// An amount as every window and report shows it: the picture "#,###,##0.00" ("1,234.50", "-0.25",
// "0.00").
QString FormatAmount(Currency amount);

// A whole number as the picture "#,###,##0" shows it ("1,234", "-12", "0").
QString FormatCount(qint64 count);

} // namespace ovra
