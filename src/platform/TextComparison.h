#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// How the program compares text that people read: the order of lists and the test for a name that
// is already taken.
namespace ovra {

// The order of the company database's text columns (COLLATE NOCASE): the letters A to Z without
// regard to case, every other character by its code point. A list sorted here stands in the same
// order as the lists the database sorts.
int compareText(QStringView one, QStringView other);
inline bool textSortsBefore(QStringView one, QStringView other) {
    return compareText(one, other) < 0;
}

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
