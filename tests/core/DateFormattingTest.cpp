/*
 * Checks ovra's helpers that turn dates, times and percentage changes into text, and
 * ovra::ParseUserDate, which reads typed dates. Most tests are data-driven: each row fixes one
 * input and the exact expected output. Locale-sensitive rows set the default QLocale through
 * PinnedLocale for the length of one row, and C is put back afterward so other tests run in the C
 * locale. Parsing rows compare against ovra::wallClockTime applied to the expected value. A
 * round-trip test feeds FormatShortDate's output back into ParseUserDate under several locales.
 */
#include "core/DateFormatting.h"

#include "TestRegistry.h"
#include "platform/WallClock.h"

#include <QLocale>
#include <QTest>

using ovra::Currency;

namespace {

// The default locale for one test: short dates are the user's own.
class PinnedLocale {
public:
    // Replaces the process-wide default locale, which changes what FormatShortDate and
    // ParseUserDate produce in the rows below.
    explicit PinnedLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    // Restores C, not whatever the default was before, so every test after this object ends sees
    // the C locale.
    ~PinnedLocale() { QLocale::setDefault(QLocale::c()); }
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;
};

// The parse result is dereferenced directly, so every literal passed here must be one that
// Currency::parse accepts.
Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace

class DateFormattingTest : public QObject {
    Q_OBJECT
private slots:
    void makesDates_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("date");
        QTest::newRow("ordinary") << 1 << 5 << 2005 << QDate(2005, 1, 5);
        QTest::newRow("leap day") << 2 << 29 << 2004 << QDate(2004, 2, 29);
        // MakeDate checks the calendar: February 29 exists in 2004 but not in 2005. An empty
        // optional compares here as the invalid QDate().
        QTest::newRow("no leap day") << 2 << 29 << 2005 << QDate();
        QTest::newRow("April 31st") << 4 << 31 << 2005 << QDate();
        QTest::newRow("day 0") << 4 << 0 << 2005 << QDate();
        QTest::newRow("month 13") << 13 << 1 << 2005 << QDate();
        // Year 0 is rejected in the same way as an out-of-range month or day.
        QTest::newRow("year 0") << 1 << 1 << 0 << QDate();
    }
    void makesDates() {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, year);
        QFETCH(QDate, date);
        QCOMPARE(ovra::MakeDate(month, day, year).value_or(QDate()), date);
    }

    void todayComesFromTheClock() {
        // The clock is fixed two seconds before midnight, and GetToday must return that clock's
        // date rather than the real one.
        const ovra::FixedClock clock(QDateTime(QDate(2024, 3, 9), QTime(23, 59, 58)));
        QCOMPARE(ovra::GetToday(clock), QDate(2024, 3, 9));
    }

    void namesMonths_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("name");
        QTest::newRow("long") << 1 << "L"
                              << "January";
        QTest::newRow("short") << 9 << "S"
                               << "Sep";
        QTest::newRow("May long") << 5 << "L"
                                  << "May";
        QTest::newRow("May short") << 5 << "S"
                                   << "May";
        // Only an upper-case "L" asks for the long name; any other style, even "l", gives the
        // three-letter form.
        QTest::newRow("lower-case style is short") << 12 << "l"
                                                   << "Dec";
        // Months outside 1 to 12 give an empty name rather than failing.
        QTest::newRow("month 13") << 13 << "L"
                                  << "";
        QTest::newRow("month 0") << 0 << "S"
                                 << "";
    }
    void namesMonths() {
        QFETCH(int, month);
        QFETCH(QString, style);
        QFETCH(QString, name);
        QCOMPARE(ovra::GetMonthName(month, style), name);
    }

    void formatsDates_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("dayName");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("longDate");
        QTest::newRow("1st") << QDate(2005, 1, 1) << "Saturday"
                             << "st"
                             << "January 1st, 2005";
        QTest::newRow("2nd") << QDate(2006, 7, 2) << "Sunday"
                             << "nd"
                             << "July 2nd, 2006";
        QTest::newRow("3rd") << QDate(2006, 7, 3) << "Monday"
                             << "rd"
                             << "July 3rd, 2006";
        // 11, 12 and 13 take "th" even though they end in 1, 2 and 3; 21, 22, 23 and 31 go back to
        // st, nd and rd.
        QTest::newRow("11th") << QDate(2006, 7, 11) << "Tuesday"
                              << "th"
                              << "July 11th, 2006";
        QTest::newRow("12th") << QDate(2006, 7, 12) << "Wednesday"
                              << "th"
                              << "July 12th, 2006";
        QTest::newRow("13th") << QDate(2006, 5, 13) << "Saturday"
                              << "th"
                              << "May 13th, 2006";
        QTest::newRow("21st") << QDate(2006, 9, 21) << "Thursday"
                              << "st"
                              << "September 21st, 2006";
        QTest::newRow("22nd") << QDate(2005, 3, 22) << "Tuesday"
                              << "nd"
                              << "March 22nd, 2005";
        QTest::newRow("23rd") << QDate(2006, 6, 23) << "Friday"
                              << "rd"
                              << "June 23rd, 2006";
        QTest::newRow("31st") << QDate(2006, 12, 31) << "Sunday"
                              << "st"
                              << "December 31st, 2006";
        // An invalid date yields an empty day name and an empty long date, but the suffix is still
        // "th".
        QTest::newRow("invalid") << QDate() << ""
                                 << "th"
                                 << "";
    }
    void formatsDates() {
        QFETCH(QDate, date);
        QFETCH(QString, dayName);
        QFETCH(QString, suffix);
        QFETCH(QString, longDate);
        QCOMPARE(ovra::GetDayName(date), dayName);
        QCOMPARE(ovra::GetDaySuffix(date), suffix);
        QCOMPARE(ovra::FormatLongDate(date), longDate);
        // FormatMonthDay must match the long date up to its comma, and the short month name must
        // match its first three letters. For example, "September 21st, 2006" gives "September
        // 21st" and "Sep".
        QCOMPARE(ovra::FormatMonthDay(date), longDate.section(QLatin1Char(','), 0, 0));
        QCOMPARE(ovra::GetMonthNameOfDate(date, QStringLiteral("S")), longDate.left(3));
    }

    void formatsTimes_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        // Uses a 12-hour clock with no leading zero on the hour; hour 0 shows as 12am and hour 12
        // as 12pm.
        QTest::newRow("midnight") << QTime(0, 0) << "12:00am";
        QTest::newRow("after midnight") << QTime(0, 5) << "12:05am";
        // Seconds are dropped, not rounded: 9:05:59 shows as 9:05am.
        QTest::newRow("morning") << QTime(9, 5, 59) << "9:05am";
        QTest::newRow("noon") << QTime(12, 0) << "12:00pm";
        QTest::newRow("after noon") << QTime(12, 30) << "12:30pm";
        QTest::newRow("afternoon") << QTime(13, 10) << "1:10pm";
        QTest::newRow("last minute") << QTime(23, 59) << "11:59pm";
    }
    void formatsTimes() {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(ovra::FormatTime(time), text);
    }

    void formatsPercentChange_data() {
        QTest::addColumn<Currency>("base");
        QTest::addColumn<Currency>("current");
        QTest::addColumn<QString>("text");
        // The change is measured against the base: 200 to 250 is +50/200, shown as "+25.0%". Falls
        // are wrapped in parentheses.
        QTest::newRow("rise") << money("200") << money("250") << "+25.0%";
        QTest::newRow("fall") << money("200") << money("150") << "(-25.0%)";
        // Rises above 999.9% are capped as "+999%" with no decimal; 1 to 20 would be +1900%.
        QTest::newRow("rise above 999.9") << money("1") << money("20") << "+999%";
        // A zero base with no change gives "-"; a rise from a zero base is shown as the cap.
        QTest::newRow("both zero") << money("0") << money("0") << "-";
        QTest::newRow("from zero") << money("0") << money("5") << "+999%";
        // A fall to zero shows "(-100%)" with no decimal place, and an unchanged value shows "0%".
        QTest::newRow("to zero") << money("200") << money("0") << "(-100%)";
        QTest::newRow("unchanged") << money("12.34") << money("12.34") << "0%";
        QTest::newRow("thirds") << money("300") << money("400") << "+33.3%";
        // 400 to 401 is exactly +0.25%, and the half rounds up to +0.3%.
        QTest::newRow("half rounds away from zero") << money("400") << money("401") << "+0.3%";
        // 2000 to 2007 is exactly 0.35%, which a double stores slightly below 0.35. The expected
        // text still rounds the decimal half up to 0.4.
        QTest::newRow("decimal half, binary below") << money("2000") << money("2007") << "+0.4%";
        // A fall too small to show keeps its parentheses and minus sign: -0.00001% prints as
        // "(-0.0%)".
        QTest::newRow("tiny fall") << money("100000") << money("99999.99") << "(-0.0%)";
        // Falls are not capped, and large values carry no thousands separator.
        QTest::newRow("large fall, no grouping") << money("100") << money("-1400") << "(-1500.0%)";
        // With a negative base the change is divided by the base's size, so the sign follows the
        // direction. For example, -200 to 100 is +300/200 = +150.0%, and -200 to -300 is -100/200
        // = -50.0%.
        QTest::newRow("rise from a loss") << money("-200") << money("100") << "+150.0%";
        QTest::newRow("deeper loss") << money("-200") << money("-300") << "(-50.0%)";
        QTest::newRow("loss to zero") << money("-200") << money("0") << "+100.0%";
    }
    void formatsPercentChange() {
        QFETCH(Currency, base);
        QFETCH(Currency, current);
        QFETCH(QString, text);
        QCOMPARE(ovra::FormatPercentChange(base, current), text);
    }

    void formatsShortDates_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("United States")
            << "en_US" << QDateTime(QDate(2005, 1, 5), QTime(0, 0)) << "1/5/2005";
        QTest::newRow("Germany") << "de_DE" << QDateTime(QDate(2005, 1, 5), QTime(0, 0))
                                 << "05.01.2005";
        QTest::newRow("Sweden") << "sv_SE" << QDateTime(QDate(2005, 1, 5), QTime(0, 0))
                                << "2005-01-05";
        // The C locale gives ISO year-month-day order.
        QTest::newRow("C locale, as on CI")
            << "C" << QDateTime(QDate(2005, 1, 5), QTime(0, 0)) << "2005-01-05";
        QTest::newRow("C locale with time")
            << "C" << QDateTime(QDate(2005, 1, 5), QTime(15, 4, 9)) << "2005-01-05 15:04:09";
        // A time follows the date after a space only when the value is not midnight, and seconds
        // appear only when they are nonzero, as 15:04 against 15:04:09 shows.
        QTest::newRow("with time")
            << "de_DE" << QDateTime(QDate(2005, 1, 5), QTime(15, 4)) << "05.01.2005 15:04";
        QTest::newRow("with seconds")
            << "de_DE" << QDateTime(QDate(2005, 1, 5), QTime(15, 4, 9)) << "05.01.2005 15:04:09";
        QTest::newRow("invalid") << "en_US" << QDateTime() << "";
    }
    void formatsShortDates() {
        QFETCH(QString, locale);
        QFETCH(QDateTime, value);
        QFETCH(QString, shown);
        const PinnedLocale pinned(locale);
        QCOMPARE(ovra::FormatShortDate(value), shown);
        // The QDate overload must give the same text as the date part, which is everything before
        // the first space.
        QCOMPARE(ovra::FormatShortDate(value.date()), shown.section(QLatin1Char(' '), 0, 0));
    }

    void readsTypedDates_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDateTime>("value");
        const QDateTime fifthOfJanuary(QDate(2005, 1, 5), QTime(0, 0));
        QTest::newRow("month first") << "en_US"
                                     << "1/5/2005" << fifthOfJanuary;
        QTest::newRow("leading zeros") << "en_US"
                                       << " 01/05/2005 " << fifthOfJanuary;
        // Two-digit years fall in a window: 05 reads as 2005 while 30 reads as 1930.
        QTest::newRow("two-digit year") << "en_US"
                                        << "1/5/05" << fifthOfJanuary;
        QTest::newRow("last century") << "en_US"
                                      << "1/5/30" << QDateTime(QDate(1930, 1, 5), QTime(0, 0));
        // Dashes may replace slashes, and ISO year-month-day is accepted whatever the locale's own
        // order.
        QTest::newRow("dashes") << "en_US"
                                << "1-5-2005" << fifthOfJanuary;
        QTest::newRow("ISO") << "en_US"
                             << "2005-01-05" << fifthOfJanuary;
        // Field order comes from the locale: day first for de_DE and year first for sv_SE, so
        // "05-01-05" there is January 5, 2005.
        QTest::newRow("day first") << "de_DE"
                                   << "5.1.2005" << fifthOfJanuary;
        QTest::newRow("ISO in Germany") << "de_DE"
                                        << "2005-01-05" << fifthOfJanuary;
        QTest::newRow("year first") << "sv_SE"
                                    << "05-01-05" << fifthOfJanuary;
        QTest::newRow("afternoon")
            << "en_US"
            << "1/5/2005 3:04 PM" << QDateTime(QDate(2005, 1, 5), QTime(15, 4));
        // 12am is the hour after midnight, so 12:30am is 00:30. AM and PM may be in upper or lower
        // case, with or without a space.
        QTest::newRow("midnight hour")
            << "en_US"
            << "1/5/2005 12:30am" << QDateTime(QDate(2005, 1, 5), QTime(0, 30));
        QTest::newRow("24-hour clock")
            << "en_US"
            << "1/5/2005 15:04:05" << QDateTime(QDate(2005, 1, 5), QTime(15, 4, 5));
        QTest::newRow("ISO with T")
            << "de_DE"
            << "2005-01-05T15:04" << QDateTime(QDate(2005, 1, 5), QTime(15, 4));
        QTest::newRow("empty") << "en_US"
                               << "" << QDateTime();
        // Long forms may carry a weekday, an ordinal suffix as FormatLongDate writes it, or an
        // abbreviated month with a dot in any case.
        QTest::newRow("long form") << "en_US"
                                   << "Wednesday, January 5, 2005" << fifthOfJanuary;
        QTest::newRow("the program's long form") << "en_US"
                                                 << "January 5th, 2005" << fifthOfJanuary;
        QTest::newRow("short month name") << "en_US"
                                          << "jan. 5 05" << fifthOfJanuary;
        QTest::newRow("long form in Germany") << "de_DE"
                                              << "Mittwoch, 5. Januar 2005" << fifthOfJanuary;
        // English month names are read even when the locale is French.
        QTest::newRow("English month in France") << "fr_FR"
                                                 << "5 January 2005" << fifthOfJanuary;
        // Rejected inputs compare as an invalid QDateTime. They include unknown words, a missing
        // year, impossible days or months, and numbers read in the locale's order (1/13 in de_DE
        // is month 13).
        QTest::newRow("letters") << "en_US"
                                 << "Janus 5 2005" << QDateTime();
        QTest::newRow("not a weekday") << "en_US"
                                       << "Someday, January 5, 2005" << QDateTime();
        QTest::newRow("no year") << "en_US"
                                 << "January 5" << QDateTime();
        QTest::newRow("January 32nd") << "en_US"
                                      << "January 32nd, 2005" << QDateTime();
        QTest::newRow("February 30th") << "en_US"
                                       << "2/30/2005" << QDateTime();
        QTest::newRow("month 13") << "en_US"
                                  << "13/5/2005" << QDateTime();
        QTest::newRow("month first in Germany") << "de_DE"
                                                << "1/13/2005" << QDateTime();
        // Only two- or four-digit years are read, and separators must not mix. Hours must fit
        // their clock: 13 with PM fails, though 24-hour times like 15:04:05 are accepted.
        QTest::newRow("three-digit year") << "en_US"
                                          << "1/5/205" << QDateTime();
        QTest::newRow("mixed separators") << "en_US"
                                          << "1/5-2005" << QDateTime();
        QTest::newRow("hour 25") << "en_US"
                                 << "1/5/2005 25:00" << QDateTime();
        QTest::newRow("hour 13 PM") << "en_US"
                                    << "1/5/2005 13:00 PM" << QDateTime();
        // Text left over after the date and time makes the whole input fail.
        QTest::newRow("trailing words") << "en_US"
                                        << "1/5/2005 soon" << QDateTime();
    }
    void readsTypedDates() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDateTime, value);
        const PinnedLocale pinned(locale);
        // A failed parse becomes an invalid QDateTime; the expected value is passed through
        // ovra::wallClockTime before the comparison.
        QCOMPARE(ovra::ParseUserDate(typed).value_or(QDateTime()), ovra::wallClockTime(value));
    }

    void readsBackWhatItShows() {
        // Day 31 cannot be read as a month, and hour 23 needs afternoon hours kept. A round trip
        // therefore matches only if each locale's field order and clock survive, and the nonzero
        // seconds must survive too.
        const QDateTime value(QDate(2029, 12, 31), QTime(23, 4, 9));
        for (const char* name :
             {"C", "en_US", "en_GB", "de_DE", "fr_FR", "sv_SE", "ja_JP", "hu_HU"}) {
            // Each pass pins one locale and restores C when the iteration ends.
            const PinnedLocale pinned(QString::fromLatin1(name));
            QCOMPARE(ovra::ParseUserDate(ovra::FormatShortDate(value)).value_or(QDateTime()),
                     ovra::wallClockTime(value));
        }
    }
};

OVRA_TEST(DateFormattingTest)
#include "DateFormattingTest.moc"
