/*
 * Fixed-width column and text-cleaning helpers for lists, typed values and search patterns.
 * PadText and AppendLastNumber both lay out their text through AppendPadded, which trims only
 * space characters and writes straight into the row. The other helpers filter digits, apostrophes,
 * keys and LIKE wildcards, or parse a leading number.
 */
#include "core/TextFormatting.h"

#include <algorithm>
#include <stdexcept>

namespace ovra {

namespace {

constexpr QChar kBlank = QLatin1Char(' ');
constexpr QChar kApostrophe = QLatin1Char('\'');
constexpr QChar kLikeEscape = QLatin1Char('\\');
constexpr int kKeyBackspace = 8;
constexpr int kKeyDelete = 127;

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

namespace {

QStringView trimmedBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    // Only U+0020 is trimmed; tabs count as text.
    while (first < end && text[first] == kBlank) {
        ++first;
    }
    while (end > first && text[end - 1] == kBlank) {
        --end;
    }
    return text.mid(first, end - first);
}

} // namespace

QString TrimBlanks(const QString& text) {
    return trimmedBlanks(text).toString();
}

QString PadText(QString& text, int width, const QString& alignment) {
    if (width < 0) {
        throw std::invalid_argument("PadText: negative width");
    }
    text = TrimBlanks(text);
    if (width < text.size()) {
        // A text longer than the width is cut before the alignment is checked, so a wrong
        // alignment still returns the cut text.
        return text.left(width);
    }
    if (alignment != QLatin1String("L") && alignment != QLatin1String("R") &&
        alignment != QLatin1String("M")) {
        return QString();
    }
    QString padded;
    // alignment is one of the single letters checked above, so its first character is the whole of
    // it.
    AppendPadded(padded, text, width, alignment[0].toLatin1());
    return padded;
}

void AppendPadded(QString& row, QStringView text, int width, char alignment) {
    const QStringView trimmed = trimmedBlanks(text).left(width);
    const qsizetype blanks = width - trimmed.size();
    // Width 7, "abc": 4 blanks; 'L' puts all 4 before, 'M' 2 before and 2 after, 'R' none before.
    // Width 6 with 'M': 1 before, 2 after.
    const qsizetype before = alignment == 'L' ? blanks : alignment == 'M' ? blanks / 2 : 0;
    // One growth and plain writes: lists pad several columns of a hundred thousand rows.
    const qsizetype start = row.size();
    // The row grows by exactly width characters, all of them written below.
    row.resize(start + width);
    QChar* out = std::fill_n(row.data() + start, before, kBlank);
    out = std::copy(trimmed.begin(), trimmed.end(), out);
    std::fill_n(out, blanks - before, kBlank);
}

void AppendLastNumber(QString& row, QStringView text, int width) {
    const QStringView trimmed = trimmedBlanks(text);
    // A wider number is appended whole, so that row runs past the column's width.
    if (trimmed.size() > width) {
        row.append(trimmed);
        return;
    }
    AppendPadded(row, trimmed, width, 'L');
}

QString KeepDigits(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            digits += c;
        }
    }
    return digits;
}

QString DoubleApostrophes(const QString& text) {
    QString doubled = text;
    doubled.replace(kApostrophe, QStringLiteral("''"));
    return TrimBlanks(doubled);
}

QString RemoveApostrophes(const QString& text) {
    QString removed = text;
    removed.remove(kApostrophe);
    return TrimBlanks(removed);
}

double NumericValue(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] == QLatin1Char(' ')) {
        ++end;
    }
    const qsizetype start = end;
    // The sign is only looked for after the leading blanks and stays in the parsed text.
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+'))) {
        ++end;
    }
    bool seenPoint = false;
    while (end < text.size() && ((text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9')) ||
                                 (!seenPoint && text[end] == QLatin1Char('.')))) {
        seenPoint = seenPoint || text[end] == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    return ok ? value : 0;
}

void FilterNumericKey(int& keyCode) {
    const bool digit = keyCode >= '0' && keyCode <= '9';
    if (!digit && keyCode != kKeyBackspace && keyCode != kKeyDelete) {
        // Zero is the code the box drops.
        keyCode = 0;
    }
}

QString EscapeLikeText(const QString& typed) {
    QString escaped;
    escaped.reserve(typed.size());
    for (const QChar c : typed) {
        // "50%_a\b" becomes "50\%\_a\\b".
        if (c == kLikeEscape || c == QLatin1Char('%') || c == QLatin1Char('_')) {
            escaped += kLikeEscape;
        }
        escaped += c;
    }
    return escaped;
}

} // namespace ovra
