#include "platform/TextComparison.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cstring>

namespace ovra {

namespace {

// The first code point whose fold is not looked up in the table of folds.
constexpr char32_t kFoldTableEnd = 0x2000;
// Entries of the table of folds: a combining mark folds to nothing; a character whose fold is
// longer than one code unit is folded when it comes.
constexpr char16_t kFoldsToNothing = 0;
constexpr char16_t kFoldedWhenMet = 0xFFFF;

template <typename Unit> bool isAscii(Unit unit) {
    return unit < Unit(0x80);
}

char16_t asciiFold(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
}

void appendCodePoint(QString& out, char32_t codePoint) {
    if (QChar::requiresSurrogates(codePoint)) {
        out += QChar(QChar::highSurrogate(codePoint));
        out += QChar(QChar::lowSurrogate(codePoint));
    } else {
        out += QChar(char16_t(codePoint));
    }
}

// Letters that have no decomposition, read as the letters a reader of an English-language
// directory looks them up under; by their case-folded forms, so that the capitals follow.
const char* spelledFold(char32_t folded) {
    switch (folded) {
    case U'\u00E6': // æ
        return "ae";
    case U'\u00F8': // ø
        return "o";
    case U'\u00DF': // ß, and the capital ẞ that folds to it
        return "ss";
    case U'\u00FE': // þ
        return "th";
    case U'\u0111': // đ
        return "d";
    case U'\u0142': // ł
        return "l";
    case U'\u0153': // œ
        return "oe";
    default:
        return nullptr;
    }
}

void appendFoldedCodePoint(QString& out, char32_t codePoint) {
    const auto appendKept = [&out](char32_t part) {
        if (QChar::category(part) == QChar::Mark_NonSpacing) {
            return;
        }
        const char32_t folded = QChar::toCaseFolded(part);
        if (const char* spelled = spelledFold(folded)) {
            out += QLatin1String(spelled);
        } else {
            appendCodePoint(out, folded);
        }
    };
    if (QChar::decompositionTag(codePoint) != QChar::Canonical) {
        appendKept(codePoint);
        return;
    }
    const QString decomposed =
        QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_D);
    for (const char32_t part : decomposed.toUcs4()) {
        appendKept(part);
    }
}

// The folds of the Latin, Greek and Cyrillic letters and their neighbours, which most accented
// names are written in: folding one needs no decomposition at the time.
const std::array<char16_t, kFoldTableEnd - 0x80>& foldTable() {
    static const auto table = [] {
        std::array<char16_t, kFoldTableEnd - 0x80> folds{};
        QString folded;
        for (char32_t codePoint = 0x80; codePoint < kFoldTableEnd; ++codePoint) {
            folded.clear();
            appendFoldedCodePoint(folded, codePoint);
            folds[codePoint - 0x80] = folded.size() > 1  ? kFoldedWhenMet
                                      : folded.isEmpty() ? kFoldsToNothing
                                                         : folded[0].unicode();
        }
        return folds;
    }();
    return table;
}

void appendFolded(QString& out, QStringView text) {
    const auto& table = foldTable();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (isAscii(unit)) {
            out += QChar(asciiFold(unit));
            continue;
        }
        if (unit < kFoldTableEnd) {
            if (const char16_t fold = table[unit - 0x80]; fold != kFoldedWhenMet) {
                if (fold != kFoldsToNothing) {
                    out += QChar(fold);
                }
                continue;
            }
        }
        char32_t codePoint = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(unit, text[++i].unicode());
        }
        appendFoldedCodePoint(out, codePoint);
    }
}

int sign(qsizetype difference) {
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// The comparison of the plain ASCII beginning two texts share, which decides most comparisons
// without folding anything: each ASCII character folds to one character by itself.
struct AsciiComparison {
    bool decided = false;
    int order = 0;         // when decided
    qsizetype checked = 0; // characters compared; the rest is left to the full comparison
    int firstDifference = 0;
};

template <typename Unit>
AsciiComparison compareAscii(const Unit* one, qsizetype oneSize, const Unit* other,
                             qsizetype otherSize) {
    AsciiComparison result;
    const qsizetype common = std::min(oneSize, otherSize);
    qsizetype i = 0;
    for (; i < common; ++i) {
        const Unit a = one[i];
        const Unit b = other[i];
        if (!isAscii(a) || !isAscii(b)) {
            result.checked = i;
            return result;
        }
        if (a != b) {
            const char16_t foldedA = asciiFold(char16_t(a));
            const char16_t foldedB = asciiFold(char16_t(b));
            if (foldedA != foldedB) {
                return {true, foldedA < foldedB ? -1 : 1, i, 0};
            }
            if (result.firstDifference == 0) {
                result.firstDifference = a < b ? -1 : 1;
            }
        }
    }
    result.checked = i;
    if (oneSize == otherSize) {
        return {true, result.firstDifference, i, 0};
    }
    // The longer text goes on; an ASCII character there makes its fold the longer one.
    const bool oneIsLonger = oneSize > otherSize;
    if (isAscii(oneIsLonger ? one[i] : other[i])) {
        return {true, oneIsLonger ? 1 : -1, i, 0};
    }
    return result;
}

int compareFolds(QStringView one, QStringView other) {
    return compareCodePoints(foldedForOrder(one), foldedForOrder(other));
}

} // namespace

char16_t codePointRank(char16_t unit) {
    if (unit < 0xD800) {
        return unit;
    }
    return char16_t(unit >= 0xE000 ? unit - 0x800 : unit + 0x2000);
}

int compareCodePoints(QStringView one, QStringView other) {
    const qsizetype common = std::min(one.size(), other.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t a = one[i].unicode();
        const char16_t b = other[i].unicode();
        if (a != b) {
            return codePointRank(a) < codePointRank(b) ? -1 : 1;
        }
    }
    return sign(one.size() - other.size());
}

QString foldedForOrder(QStringView text) {
    // Most texts are plain ASCII, folded in place without growing the result.
    QString folded(text.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(folded.data());
    qsizetype i = 0;
    for (; i < text.size() && isAscii(text[i].unicode()); ++i) {
        out[i] = asciiFold(text[i].unicode());
    }
    if (i < text.size()) {
        folded.truncate(i);
        appendFolded(folded, text.sliced(i));
    }
    return folded;
}

int compareText(QStringView one, QStringView other) {
    const AsciiComparison ascii =
        compareAscii(one.utf16(), one.size(), other.utf16(), other.size());
    if (ascii.decided) {
        return ascii.order;
    }
    const QStringView oneRest = one.sliced(ascii.checked);
    const QStringView otherRest = other.sliced(ascii.checked);
    if (const int order = compareFolds(oneRest, otherRest); order != 0) {
        return order;
    }
    return ascii.firstDifference != 0 ? ascii.firstDifference
                                      : compareCodePoints(oneRest, otherRest);
}

int compareTextUtf8(QByteArrayView one, QByteArrayView other) {
    const auto* oneBytes = reinterpret_cast<const uchar*>(one.data());
    const auto* otherBytes = reinterpret_cast<const uchar*>(other.data());
    const AsciiComparison ascii = compareAscii(oneBytes, one.size(), otherBytes, other.size());
    if (ascii.decided) {
        return ascii.order;
    }
    const QByteArrayView oneRest = one.sliced(ascii.checked);
    const QByteArrayView otherRest = other.sliced(ascii.checked);
    if (const int order = compareFolds(QString::fromUtf8(oneRest), QString::fromUtf8(otherRest));
        order != 0) {
        return order;
    }
    if (ascii.firstDifference != 0) {
        return ascii.firstDifference;
    }
    // UTF-8 bytes run in code-point order; bytes that are no UTF-8 still compare.
    const qsizetype common = std::min(oneRest.size(), otherRest.size());
    const int bytes = common == 0 ? 0 : std::memcmp(oneRest.data(), otherRest.data(), common);
    return bytes != 0 ? sign(bytes) : sign(oneRest.size() - otherRest.size());
}

QString upperCaseName(QStringView text) {
    return text.toString().toUpper();
}

// The database calls this for every row of a table it searches for a name; most names are plain
// ASCII, whose upper case needs no conversion to UTF-16 and back.
QByteArray upperCaseNameUtf8(QByteArrayView utf8) {
    const bool isAsciiText =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
    if (!isAsciiText) {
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
