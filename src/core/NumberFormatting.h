#pragma once

#include "platform/Currency.h"

#include <QString>
#include <optional>

namespace ovra {

// Reads an amount the user typed, exactly or not at all, the same in every locale. Taken: the
// program's own form, an optional "-" and the currency symbol (before or after the sign), digits
// with "," between groups of three in the whole part after a first group of one to three digits
// that is not a zero, "." and at most `decimals` decimals ("1,234.50", "$1,234.50",
// "-$1,234.50"); digits of other scripts (Arabic-Indic, full-width) count by their values, as
// the same digits in another form. A text without a point whose only comma stands before one or
// two final digits ("12,50", "12,5") has a decimal comma, since nobody types a thousands
// separator there; "0,125" is then three decimals, not 125. Blanks around the text are ignored.
// Anything else (empty text, another comma, letters, an exponent, hex, a second sign or point,
// more decimals, more than Currency holds) gives nullopt: the text is not an amount.
std::optional<Currency> ReadTypedAmount(const QString& text, const QString& currencySymbol,
                                        int decimals);

// What an amount box says when its text is not an amount and no message of its own is given.
inline constexpr char kEnterAnAmountText[] = "Enter an amount such as 1,234.50.";

// Amounts typed to the cent (order figures, bookkeeping amounts, inventory costs) keep two
// decimals.
inline constexpr int kCentDecimals = 2;

// What an amount box holds when it is read.
struct BoxAmount {
    // nullopt: typed text that is not an amount, or a damaged stored value the box was given.
    std::optional<Currency> amount;
    bool typed = false; // the user changed what the program put in the box
    bool blank = false; // typed, and nothing but blanks: worth 0
};

// A box's text as the user typed it: ReadTypedAmount's reading, a blank box being worth 0.
BoxAmount ReadTypedBox(const QString& text, const QString& currencySymbol, int decimals);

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

// What a list or a box shows in place of a damaged stored value: never a number.
inline constexpr char kDamagedValueShown[] = "damaged";

// A stored count as FormatCount shows it, or kDamagedValueShown for a damaged one (nullopt).
QString FormatStoredCount(const std::optional<qint64>& count);

} // namespace ovra
