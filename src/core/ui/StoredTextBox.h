#pragma once

#include <QString>

class QPlainTextEdit;

// Free text the program reads back (notes, memos, fine print) is shown in a multi-line box only up
// to a bound: laying text out costs more than in proportion to its length, and a stored text of
// any length would otherwise freeze or end the program when its record is opened.
namespace ovra {

class Messages;

// The longest stored text a box shows. One unbroken paragraph of 100,000 characters takes about a
// second to lay out, of 1,000,000 a minute and a half; 200,000,000 end the program.
inline constexpr qsizetype kLongestShownText = 100000;

// Shows a stored text in the box. A longer text than kLongestShownText is shown cut to it, the
// user is told once naming the field, and the box is read-only until the program puts another
// text in it (the read-only state it had then comes back).
void showStoredText(QPlainTextEdit* box, const QString& stored, const QString& field,
                    Messages& messages);

// The box's text to be saved: the stored text whole and unchanged while the box shows it cut.
QString boxText(const QPlainTextEdit* box);

} // namespace ovra
