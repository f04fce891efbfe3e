#pragma once

#include <QDate>

class QDialog;

namespace ovra::bench {

// Sets a date of a dialog that picks dates with scroll bars (the criteria dialog, the e-mail list
// builder) as a user does: the year, month and day bars of the row (0 the first date, 1 the last).
void setDateBars(QDialog& dialog, int row, const QDate& day);

} // namespace ovra::bench
