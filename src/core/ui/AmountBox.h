#pragma once

#include "core/NumberFormatting.h"

#include <QString>

class QLineEdit;

// Amount boxes: what the program puts in one is remembered with the text it shows, so that a box
// the user leaves alone gives back exactly that amount (a stored price keeps all four decimals,
// though it shows two), and only text the user changed is read as typed. A box the program shows
// an amount in keeps every amount whole (AmountRoom.h).
namespace ovra {

// A stored amount, shown as `text`; read back untouched it is `stored` itself.
void showStoredAmount(QLineEdit* box, Currency stored, const QString& text);
// An amount the program worked out, shown as `text`; read back untouched it is what the text
// says, as if typed, but counts as the program's.
void showAmount(QLineEdit* box, const QString& text);
// A stored amount that is damaged: the box is emptied, and read back untouched it has no amount.
void showDamagedAmount(QLineEdit* box);

// What an amount box's length limit suggests: "type 1234.50 without $ and ,".
QString amountLengthHint(const QString& currencySymbol);

// The box's amount: what the program put there while its text is as shown; otherwise the typed
// text read with ReadTypedBox.
BoxAmount readAmountBox(const QLineEdit* box, const QString& currencySymbol, int decimals);

} // namespace ovra
