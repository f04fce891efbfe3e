#include "platform/StoredValues.h"

#include "platform/WallClock.h"

#include <limits>
#include <optional>

namespace ovra {

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QDate kNoDateDay(1953, 5, 22);

char16_t codeOf(QChar c) {
    return c.unicode();
}
char16_t codeOf(char c) {
    return char16_t(uchar(c));
}

// The number the digits text[from, from + count) spell, or nothing when one of them is not a digit
// 0 to 9: a blank, a sign, a letter or another script's digit stands where no number of a stored
// date can, and no number it could be taken for is a date's.
template <typename Text> std::optional<int> digitsAt(const Text& text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = codeOf(text[i]);
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The numbers of the stored form read directly: lists show thousands of dates, and Qt's general
// parser takes tens of microseconds for each. For any other text, numbers that are no date.
struct StoredForm {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Checked without a QDate or QTime made: the engine checks every row a report reads.
    bool isValid() const {
        return QTime::isValid(hour, minute, second) && QDate::isValid(year, month, day);
    }
    QDate date() const { return isValid() ? QDate(year, month, day) : QDate(); }
    QDateTime dateTime() const {
        return isValid() ? wallClockTime(QDate(year, month, day), QTime(hour, minute, second))
                         : QDateTime();
    }
};

template <typename Text> StoredForm storedFormOf(const Text& text) {
    if (text.size() != kFormat.size() || codeOf(text[4]) != u'-' || codeOf(text[7]) != u'-' ||
        codeOf(text[10]) != u' ' || codeOf(text[13]) != u':' || codeOf(text[16]) != u':') {
        return {};
    }
    const std::optional<int> numbers[] = {digitsAt(text, 0, 4),  digitsAt(text, 5, 2),
                                          digitsAt(text, 8, 2),  digitsAt(text, 11, 2),
                                          digitsAt(text, 14, 2), digitsAt(text, 17, 2)};
    for (const std::optional<int>& number : numbers) {
        if (!number) {
            return {};
        }
    }
    return {*numbers[0], *numbers[1], *numbers[2], *numbers[3], *numbers[4], *numbers[5]};
}

} // namespace

double realFromStored(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return value.isNull() ? 0 : std::numeric_limits<double>::quiet_NaN();
    }
}

QString storedDateTime(const QDateTime& value) {
    // Seconds only: a stored value must compare equal to what the program reads back.
    return value.toString(kFormat);
}

QString storedDate(const QDate& value) {
    // Midnight as text, not the day's first moment on this computer's clock: where a clock change
    // skips midnight, that moment is one o'clock.
    return storedDateTime(wallClockTime(value));
}

QDateTime dateTimeFromStored(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    const QString text = value.toString();
    const QDateTime parsed = storedFormOf(text).dateTime();
    if (parsed.isValid()) {
        return parsed;
    }
    // Another program's date, or date and time: each part read by itself, without a time zone.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QDate date = QDate::fromString(text.left(blank), QStringLiteral("yyyy-MM-dd"));
    const QTime time = blank < 0
                           ? QTime(0, 0)
                           : QTime::fromString(text.mid(blank + 1), QStringLiteral("HH:mm:ss"));
    return time.isValid() ? wallClockTime(date, time) : QDateTime();
}

bool isStoredForm(QByteArrayView text) {
    return storedFormOf(text).isValid();
}

QDate dayOfStoredForm(QByteArrayView text) {
    return storedFormOf(text).date();
}

QDateTime dateTimeOfStoredForm(QByteArrayView text) {
    return storedFormOf(text).dateTime();
}

QDate dayFromStored(QByteArrayView text) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') {
        return {};
    }
    const std::optional<int> year = digitsAt(text, 0, 4);
    const std::optional<int> month = digitsAt(text, 5, 2);
    const std::optional<int> day = digitsAt(text, 8, 2);
    return year && month && day ? QDate(*year, *month, *day) : QDate();
}

QDateTime noDateMarker() {
    return wallClockTime(kNoDateDay);
}

bool isNoDateMarker(const QDateTime& value) {
    // By its date and time, as stored: whatever zone the value was made in.
    return value.date() == kNoDateDay && value.time() == QTime(0, 0);
}

} // namespace ovra
