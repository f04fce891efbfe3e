#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// How the program compares text that people read: the order of lists and the test for a name that
// is already taken.
namespace ovra {

// The alphabetical order of every list, as an English-language directory reads names: the texts
// compared with their accents removed and their case folded ("ábaco", "ABBOTT", "ÄBC", "äbc",
// "Øst", "Zebra"), then the texts themselves, character by character, to break the ties. The order
// is total and the same on every machine and in every locale.
int compareText(QStringView one, QStringView other);
inline bool textSortsBefore(QStringView one, QStringView other) {
    return compareText(one, other) < 0;
}

// The text the order compares first: every character decomposed, its combining marks dropped and
// its case folded ("Ägypten" reads "agypten"); the letters without a decomposition read as a
// reader looks them up ("Øst" reads "ost", "Æble" "aeble", "Straße" "strasse", "Þór" "thor").
// Folding a text's parts and joining them gives the text's fold, so a folded beginning is the
// beginning of the folded text.
QString foldedForOrder(QStringView text);
// Two texts in their characters' order (the order of their code points), which breaks the ties
// of compareText and compares folded texts.
int compareCodePoints(QStringView one, QStringView other);
// A UTF-16 code unit's place in that order: the units run in code-point order but for the
// surrogates of U+10000 and above, which follow U+E000 to U+FFFF as they do in UTF-8.
char16_t codePointRank(char16_t unit);

// The order of compareText over UTF-8, as the database hands over the texts it sorts.
int compareTextUtf8(QByteArrayView one, QByteArrayView other);

// The collation that sorts by compareText in SQL ("ORDER BY Description COLLATE OVRA_NAMES"). It
// is registered on every connection the program opens and never named in the file's schema: the
// columns keep their own collation, so every other program still reads the file.
inline constexpr char kNameCollation[] = "OVRA_NAMES";

// Two names are the same when their upper-case forms are, letter case of every script included:
// "Éclairs" and "éclairs" are one name, which the columns' collation, folding A to Z only, misses.
QString upperCaseName(QStringView text);
QByteArray upperCaseNameUtf8(QByteArrayView utf8);
bool isSameName(QStringView one, QStringView other);

// SQL that is true when `column` holds the same name as the bound parameter, by the rule of
// isSameName; the function it calls is registered on every connection the program opens, and is
// never stored in the file's schema, so every other program still reads the file.
QString sameNameSql(const QString& column);
inline constexpr char kUpperCaseNameFunction[] = "OVRA_UPPER_NAME";

} // namespace ovra
