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

bool isSameName(QStringView one, QStringView other) {
    return upperCaseName(one) == upperCaseName(other);
}

QString sameNameSql(const QString& column) {
    return QStringLiteral("%1(%2) = %1(?)").arg(QLatin1String(kUpperCaseNameFunction), column);
}

} // namespace ovra
