#include "platform/TextComparison.h"

#include <algorithm>

namespace ovra {

namespace {

char16_t withoutAsciiCase(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
}

// The database compares UTF-8 bytes, which run in code-point order; UTF-16 code units do not:
// the surrogates of U+10000 and above must follow U+E000 to U+FFFF.
int codePointRank(char16_t unit) {
    if (unit < 0xD800) {
        return unit;
    }
    return unit >= 0xE000 ? unit - 0x800 : unit + 0x2000;
}

} // namespace

int compareText(QStringView one, QStringView other) {
    const qsizetype common = std::min(one.size(), other.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t a = withoutAsciiCase(one[i].unicode());
        const char16_t b = withoutAsciiCase(other[i].unicode());
        if (a != b) {
            return codePointRank(a) < codePointRank(b) ? -1 : 1;
        }
    }
    return one.size() == other.size() ? 0 : (one.size() < other.size() ? -1 : 1);
}

QString upperCaseName(QStringView text) {
    return text.toString().toUpper();
}

// The database calls this for every row of a table it searches for a name; most names are plain
// ASCII, whose upper case needs no conversion to UTF-16 and back.
QByteArray upperCaseNameUtf8(QByteArrayView utf8) {
    const bool isAscii =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
    if (!isAscii) {
        return upperCaseName(QString::fromUtf8(utf8)).toUtf8();
    }
    QByteArray upper = utf8.toByteArray();
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return upper;
}

bool isSameName(QStringView one, QStringView other) {
    return upperCaseName(one) == upperCaseName(other);
}

QString sameNameSql(const QString& column) {
    return QStringLiteral("%1(%2) = %1(?)").arg(QLatin1String(kUpperCaseNameFunction), column);
}

} // namespace ovra
