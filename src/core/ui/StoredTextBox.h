#pragma once

#include <QString>

class QPlainTextEdit;

// Free text the program reads back (notes, memos, fine print) is shown in a multi-line box only up
// to a bound: laying text out costs more than in proportion to its length, and a stored text of
// any length would otherwise freeze or end the program when its record is opened.
namespace ovra {

class Messages;

// The longest stored text a box shows. Laying out one unbroken paragraph takes ever longer as it
// grows: far beyond this, a box stops the program for minutes, and a huge text ends it.
inline constexpr qsizetype kLongestShownText = 100000;

// Shows a stored text in the box. A longer text than kLongestShownText is shown cut to it, the
// user is told once naming the field, and the box is read-only until the program puts another
// text in it (the read-only state it had then comes back).
void showStoredText(QPlainTextEdit* box, const QString& stored, const QString& field,
                    Messages& messages);

// The box's text to be saved: the stored text whole and unchanged while the box shows it cut.
QString boxText(const QPlainTextEdit* box);

} // namespace ovra
