#pragma once

#include <QLatin1String>
#include <QString>

namespace ovra {

// Removes the space character from both ends, and nothing else: tabs and other white space that
// a user managed to type stay, as the stored data has always kept them.
QString TrimBlanks(const QString& text);

// Fixed-width column text for the lists shown in the fixed-pitch font. The caller's text is
// trimmed in place, as every caller that keeps the padded value expects. Alignment "L" puts the
// blanks on the left (right-aligned text), "R" on the right, "M" on both sides with the odd blank
// on the right; any other alignment gives the empty text. A text longer than the width is cut.
// Throws std::invalid_argument for a negative width.
QString PadText(QString& text, int width, const QString& alignment);
// PadText's column ('L', 'R' or 'M') appended to a row being built, leaving the text as it is:
// long lists build their rows with it, without PadText's copies.
void AppendPadded(QString& row, QStringView text, int width, char alignment);
// A row's last column of numbers: right-aligned in `width` as AppendPadded puts it, and whole
// when it is wider, since a number cut short would read as another.
void AppendLastNumber(QString& row, QStringView text, int width);

// The digits 0 to 9 of the text in their order.
QString KeepDigits(const QString& text);

// Every apostrophe doubled, then trimmed. SQL values are always bound, so this is for texts that
// are shown or stored in that form, never for building SQL.
QString DoubleApostrophes(const QString& text);

// The text without apostrophes, then trimmed.
QString RemoveApostrophes(const QString& text);

// The number a typed text starts with, leading blanks ignored: an optional sign, digits and an
// optional decimal part ("12abc" gives 12, " -3.5" gives -3.5); 0 when the text does not start
// with a number.
double NumericValue(const QString& text);

// Key-press filter of the number-only boxes: digits, backspace (8) and delete (127) pass; every
// other key code becomes 0 so that the box drops it.
void FilterNumericKey(int& keyCode);

// A typed text made literal inside a LIKE pattern: '%', '_' and the escape character itself are
// escaped, so the caller adds its own '%' and '_' wildcards around it and appends
// kLikeEscapeClause after the pattern's placeholder.
QString EscapeLikeText(const QString& typed);
inline constexpr QLatin1String kLikeEscapeClause{" ESCAPE '\\'"};

} // namespace ovra
