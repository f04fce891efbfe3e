/*
 * Formats and reads the dates, times and percentage changes the program shows and accepts. Output
 * uses fixed English month and day names, a twelve-hour clock, and the locale's short date forced
 * to a four-digit year. Input first tries a numeric day, month and year, ordered by the locale
 * unless the first field has four digits, and falls back to a form with a month name. Both readers
 * build the date through MakeDate, so years outside the stored range and days a month lacks fail
 * the same way. Percentage changes are rounded by formatTenths on the float's decimal digits.
 */
#include "core/DateFormatting.h"

#include "platform/WallClock.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <cmath>

namespace ovra {

namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
// A rise above this is shown as "+999%" rather than with four digits before the point.
constexpr double kHighestShownRise = 999.9;

constexpr std::array<const char*, 12> kLongMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// QDate counts Monday as day 1 and Sunday as day 7.
constexpr std::array<const char*, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

// The percentage with one decimal, rounded half away from zero on the seven significant digits
// that a single-precision value carries, so that a ratio such as 2007 against 2000 reads 0.4 and
// not the 0.3 that its binary neighbour below 0.35 would give.
QString formatTenths(float percent) {
    // Six decimals in 'e' form always give seven significant digits whatever the size: 0.35f
    // prints as "3.500000e-01", not as its binary value 0.3499999...
    const QString digits = QString::number(double(percent), 'e', 6); // d.dddddde[+-]xx
    const qsizetype exponentAt = digits.indexOf(QLatin1Char('e'));
    const QString mantissa = digits.left(exponentAt).remove(QLatin1Char('.'));
    const int exponent = digits.mid(exponentAt + 1).toInt();
    // The seven mantissa digits stand for mantissa * 10^(exponent - 6); in tenths that is
    // mantissa * 10^(exponent - 5).
    const int shift = exponent - 5;
    QString tenths;
    // For a value of at least 100000 (exponent 5 or more), the tenths are the mantissa followed by
    // zeros, and no rounding is needed.
    if (shift >= 0) {
        tenths = mantissa + QString(shift, QLatin1Char('0'));
    } else if (-shift > mantissa.size()) {
        tenths = QStringLiteral("0");
    } else {
        qint64 divisor = 1;
        for (int i = 0; i < -shift; ++i) {
            divisor *= 10;
        }
        const qint64 value = mantissa.toLongLong();
        // The digits are rounded half up, which is away from zero for a positive value. For 0.35:
        // mantissa 3500000 and shift -6 give (3500000 + 500000) / 1000000 = 4. For 25.0: mantissa
        // 2500000 and shift -4 give 250.
        tenths = QString::number((value + divisor / 2) / divisor);
    }
    // A single digit means less than one unit, so a zero is put in front to give the point a digit
    // before it: "4" becomes "04" and then "0.4".
    if (tenths.size() < 2) {
        tenths.prepend(QLatin1Char('0'));
    }
    return tenths.left(tenths.size() - 1) + QLatin1Char('.') + tenths.right(1);
}

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

DateOrder localeDateOrder() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    // The year comes first only when it precedes both the day and the month. A format without 'y'
    // gives -1 here and never picks this order.
    if (year >= 0 && year < month && year < day) {
        return DateOrder::YearMonthDay;
    }
    // Otherwise the day before the month means day-month-year; the United States' "M/d/yy" falls
    // to month-day-year.
    return day < month ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
}

// The year a user meant by one, two or four digits; nullopt for three.
std::optional<int> typedYear(const QString& digits) {
    const int value = digits.toInt();
    if (digits.size() == 4) {
        return value;
    }
    if (digits.size() <= 2) {
        // Two digits pivot at 30: "29" is 2029 and "30" is 1930. One digit works the same way, so
        // "5" is 2005. Four digits are taken as typed, so "0050" is 50, which MakeDate later
        // refuses.
        return value < 30 ? 2000 + value : 1900 + value;
    }
    return std::nullopt;
}

bool isAmPmText(const QString& typed, const QString& localeText, QLatin1Char letter) {
    // Accepts the locale's own AM or PM text, or the English letter alone or followed by "m", in
    // any case.
    return typed.compare(localeText, Qt::CaseInsensitive) == 0 ||
           typed.compare(QString(letter), Qt::CaseInsensitive) == 0 ||
           typed.compare(QString(letter) + QLatin1Char('m'), Qt::CaseInsensitive) == 0;
}

std::optional<QTime> parseTypedTime(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))? ?(\\S+)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    int hour = match.captured(1).toInt();
    const QString suffix = match.captured(4);
    if (!suffix.isEmpty()) {
        const QLocale locale;
        const bool am = isAmPmText(suffix, locale.amText(), QLatin1Char('a'));
        const bool pm = isAmPmText(suffix, locale.pmText(), QLatin1Char('p'));
        // With a suffix the hour must be 1 to 12. A suffix that is neither AM nor PM text fails
        // the whole time rather than being ignored.
        if ((!am && !pm) || hour < 1 || hour > 12) {
            return std::nullopt;
        }
        // "12 am" becomes 0, because 12 % 12 is 0; "12 pm" stays 12; "3 pm" gives 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Without seconds, captured(3) is empty and toInt gives 0. QTime rejects an hour above 23 or a
    // minute above 59, so "24:00" and "9:75" give nullopt.
    const QTime time(hour, match.captured(2).toInt(), match.captured(3).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// A month or weekday name as a user may type it: either case, a trailing "." ignored.
QString withoutFinalDot(const QString& text) {
    return text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text;
}

bool isNameOf(const QString& typed, const QString& name) {
    const QString bare = withoutFinalDot(name);
    // A name that is empty once its dot is removed is skipped, so a typed "" or "." never matches
    // it.
    return !bare.isEmpty() && withoutFinalDot(typed).compare(bare, Qt::CaseInsensitive) == 0;
}

// The month a name stands for, long or short, in English or in the default locale; 0 for none.
int monthOfName(const QString& typed) {
    const QLocale locale;
    for (int month = 1; month <= 12; ++month) {
        const QString english = QString::fromLatin1(kLongMonthNames[month - 1]);
        // The first month with any matching form wins: the English long and three-letter names,
        // then the locale's long and short names, both in their in-sentence and standalone forms.
        for (const QString& name :
             {english, english.left(3), locale.monthName(month, QLocale::LongFormat),
              locale.monthName(month, QLocale::ShortFormat),
              locale.standaloneMonthName(month, QLocale::LongFormat),
              locale.standaloneMonthName(month, QLocale::ShortFormat)}) {
            if (isNameOf(typed, name)) {
                return month;
            }
        }
    }
    return 0;
}

bool isWeekdayName(const QString& typed) {
    const QLocale locale;
    for (int day = 1; day <= 7; ++day) {
        const QString english = QString::fromLatin1(kDayNames[day - 1]);
        // QLocale numbers weekdays the same way QDate does, so day indexes both kDayNames and the
        // locale's names.
        for (const QString& name :
             {english, english.left(3), locale.dayName(day, QLocale::LongFormat),
              locale.dayName(day, QLocale::ShortFormat)}) {
            if (isNameOf(typed, name)) {
                return true;
            }
        }
    }
    return false;
}

// A date written with its month's name, as long date forms write it: "July 17, 2024",
// "Wednesday, July 17th, 2024", "17 July 2024", "17. Juli 2024".
std::optional<QDate> parseNamedMonthDate(const QString& typed) {
    static const QRegularExpression pattern(
        QStringLiteral(
            "^(?:([^\\d\\s,]+),? )?(?:([^\\d\\s,]+) (\\d{1,2})(?:st|nd|rd|th)?,? (\\d{1,4})"
            "|(\\d{1,2})\\.? ([^\\d\\s,]+),? (\\d{1,4}))$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(typed);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // The leading word must be a weekday name in English or the locale's language, but it is not
    // compared with the weekday of the date read.
    if (match.hasCaptured(1) && !isWeekdayName(match.captured(1))) {
        return std::nullopt;
    }
    const bool monthFirst = match.hasCaptured(2);
    const int month = monthOfName(match.captured(monthFirst ? 2 : 6));
    const std::optional<int> year = typedYear(match.captured(monthFirst ? 4 : 7));
    if (month == 0 || !year) {
        return std::nullopt;
    }
    // The year goes through typedYear, so "July 17, 24" gives 2024 and a three-digit year fails.
    // MakeDate then refuses a day the month lacks, such as "February 30, 2024".
    return MakeDate(month, match.captured(monthFirst ? 3 : 5).toInt(), *year);
}

QString fourDigitYearFormat() {
    static const QRegularExpression years(QStringLiteral("y+"));
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A form with a month name (the C locale's "d MMM yyyy") could not be read back: ISO can.
    if (format.contains(QLatin1String("MMM"))) {
        // The ISO form reads back through ParseUserDate, whose four-digit first field forces
        // year-month-day.
        return QStringLiteral("yyyy-MM-dd");
    }
    // Every run of 'y' becomes "yyyy", so "M/d/yy" becomes "M/d/yyyy" and "dd.MM.yy" becomes
    // "dd.MM.yyyy".
    return QString(format).replace(years, QStringLiteral("yyyy"));
}

} // namespace

std::optional<QDate> MakeDate(int month, int day, int year) {
    // QDate itself accepts years outside this range, so the range is checked before the date is
    // built.
    if (year < kFirstYear || year > kLastYear) {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

QDate GetToday(const Clock& clock) {
    return clock.today();
}

QString GetMonthName(int month, const QString& style) {
    if (month < 1 || month > 12) {
        return QString();
    }
    const QString name = QString::fromLatin1(kLongMonthNames[month - 1]);
    // Only the exact text "L" selects the long name; "l", "S" and the empty text all give three
    // letters.
    return style == QLatin1String("L") ? name : name.left(3);
}

QString GetMonthNameOfDate(const QDate& date, const QString& style) {
    return GetMonthName(date.month(), style);
}

QString GetDayName(const QDate& date) {
    if (!date.isValid()) {
        return QString();
    }
    return QString::fromLatin1(kDayNames[date.dayOfWeek() - 1]);
}

QString GetDaySuffix(const QDate& date) {
    switch (date.day()) {
    case 1:
    case 21:
    case 31:
        return QStringLiteral("st");
    case 2:
    case 22:
        return QStringLiteral("nd");
    case 3:
    case 23:
        return QStringLiteral("rd");
    // Every day not listed takes "th", including 11 to 13, and 0, which is what an invalid date
    // reports.
    default:
        return QStringLiteral("th");
    }
}

QString FormatMonthDay(const QDate& date) {
    if (!date.isValid()) {
        return QString();
    }
    return GetMonthNameOfDate(date, QStringLiteral("L")) + QLatin1Char(' ') +
           QString::number(date.day()) + GetDaySuffix(date);
}

QString FormatLongDate(const QDate& date) {
    if (!date.isValid()) {
        return QString();
    }
    return FormatMonthDay(date) + QStringLiteral(", ") + QString::number(date.year());
}

QString FormatTime(const QTime& time) {
    const int hour = time.hour();
    // Hour 0 shows as 12, and 13 to 23 lose 12. Noon keeps 12 and takes "pm" because 12 < 12 is
    // false, so 12:05 gives "12:05pm".
    const int shownHour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
    return QString::number(shownHour) + QLatin1Char(':') +
           QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) +
           (hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

QString FormatShortDate(const QDate& date) {
    return date.isValid() ? QLocale().toString(date, fourDigitYearFormat()) : QString();
}

QString FormatShortDate(const QDateTime& dateTime) {
    const QString date = FormatShortDate(dateTime.date());
    const QTime time = dateTime.time();
    // A time of exactly midnight is read as a date with no time of day, so only the date is shown.
    if (date.isEmpty() || time == QTime(0, 0)) {
        return date;
    }
    QString timeFormat = QLocale().timeFormat(QLocale::ShortFormat);
    // Seconds are added only when the locale's short form lacks them. Each "mm" becomes "mm:ss",
    // so "h:mm AP" at 3:04:05 PM shows "3:04:05 PM".
    if (time.second() != 0 && !timeFormat.contains(QLatin1String("ss"))) {
        timeFormat.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    }
    return date + QLatin1Char(' ') + QLocale().toString(time, timeFormat);
}

std::optional<QDateTime> ParseUserDate(const QString& text) {
    // Locales put narrow or non-breaking spaces between a time and its AM/PM.
    QString typed;
    for (const QChar c : text) {
        // Every kind of whitespace becomes a plain space, because the patterns below match only
        // the literal space.
        typed += c.isSpace() ? QLatin1Char(' ') : c;
    }
    // The pattern takes three numeric fields. Through \2 the second separator must repeat the
    // first, so "1/5-2005" fails. A space is allowed beside each separator, and a trailing dot
    // after the year ("17.7.2024.") is allowed. An optional time follows after spaces or ISO's
    // "T".
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{1,4}) ?([/.-]) ?(\\d{1,2}) ?\\2 ?(\\d{1,4})\\.?(?:(?: +|T)(\\S.*))?$"));
    // simplified trims the ends and collapses runs of spaces, so " 1 / 5 / 2005 " still matches.
    const QRegularExpressionMatch match = pattern.match(typed.simplified());
    if (!match.hasMatch()) {
        const std::optional<QDate> named = parseNamedMonthDate(typed.simplified());
        // A date with a named month carries no time, so wallClockTime is given only the date.
        return named ? std::optional<QDateTime>(wallClockTime(*named)) : std::nullopt;
    }
    const QString first = match.captured(1);
    const QString middle = match.captured(3);
    const QString last = match.captured(4);
    // A four-digit first field forces year-month-day whatever the locale, so "2005-01-05" reads
    // the same everywhere. Otherwise the order of the locale's short date decides.
    const DateOrder order = first.size() == 4 ? DateOrder::YearMonthDay : localeDateOrder();
    QString dayText = middle;
    QString monthText = first;
    QString yearText = last;
    if (order == DateOrder::DayMonthYear) {
        dayText = first;
        monthText = middle;
    } else if (order == DateOrder::YearMonthDay) {
        yearText = first;
        monthText = middle;
        dayText = last;
    }
    // Only the year may have more than two digits. In month-day-year, "123/4/05" puts "123" in the
    // month and fails here rather than in QDate.
    if (dayText.size() > 2 || monthText.size() > 2) {
        return std::nullopt;
    }
    const std::optional<int> year = typedYear(yearText);
    if (!year) {
        return std::nullopt;
    }
    const std::optional<QDate> date = MakeDate(monthText.toInt(), dayText.toInt(), *year);
    if (!date) {
        return std::nullopt;
    }
    // Midnight stands for no time typed, which matches FormatShortDate leaving a midnight time
    // off.
    QTime time(0, 0);
    if (match.hasCaptured(5)) {
        const std::optional<QTime> typedTime = parseTypedTime(match.captured(5));
        // A time part that does not read as a time fails the whole entry rather than being
        // dropped.
        if (!typedTime) {
            return std::nullopt;
        }
        time = *typedTime;
    }
    return wallClockTime(*date, time);
}

namespace {

// The change in currency units, worked out in 128 bits: two sums each within the range of money
// may differ by more than it holds.
double changeOf(Currency current, Currency base) {
    return double(WideInteger(current.stored()) - WideInteger(base.stored())) / Currency::kScale;
}

} // namespace

QString FormatPercentChange(Currency base, Currency current) {
    // With a zero base there is no ratio: two zeros give "-", and any other current amount gives
    // "+999%".
    if (base.isZero()) {
        return current.isZero() ? QStringLiteral("-") : QStringLiteral("+999%");
    }
    // A fall to nothing is -100%; from a negative base, reaching zero is a rise like any other.
    if (current.isZero() && base > Currency()) {
        return QStringLiteral("(-100%)");
    }
    if (base == current) {
        return QStringLiteral("0%");
    }
    // Dividing by the size of the base keeps the sign of the change when the base is a loss.
    const double baseSize = std::fabs(base.toDouble());
    if (base > current) {
        // For a fall, the negated change over the size of the base is positive. From 200 to 150
        // the change is -50, so the percentage is 25 and the text "(-25.0%)".
        const auto percent = float(changeOf(current, base) * -100 / baseSize);
        return QStringLiteral("(-") + formatTenths(percent) + QStringLiteral("%)");
    }
    // From a negative base a rise also divides by the base's size. From -200 to -100 the change is
    // 100, which gives 50 and "+50.0%".
    const auto percent = float(changeOf(current, base) * 100 / baseSize);
    // Only rises are capped. A fall from a negative base can pass 100 and is shown in full: from
    // -100 to -350 gives "(-250.0%)".
    if (double(percent) > kHighestShownRise) {
        return QStringLiteral("+999%");
    }
    return QLatin1Char('+') + formatTenths(percent) + QLatin1Char('%');
}

} // namespace ovra
