/*
 * Checks DatePickerModel, which holds a month, day and year and keeps them a real calendar date,
 * and the DatePicker widget whose scroll bars and labels show that date. Model tests set one
 * field, then check the resulting date and the day bar's maximum. Widget tests find bars and
 * labels by object name, step the bars and watch the dateChanged signal. Years are held between
 * 1900 and 2100.
 */
#include "core/ui/DatePicker.h"

#include "TestRegistry.h"
#include "core/DatePickerModel.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace ovra;

class DatePickerTest : public QObject {
    Q_OBJECT

    enum class Bar { Month, Day, Year };

private slots:
    void barStepsKeepARealDay_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("value");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<int>("dayMaximum");

        const int month = int(Bar::Month);
        const int day = int(Bar::Day);
        const int year = int(Bar::Year);
        // Changing the month or year lowers the day to the new month's length and resets the day
        // maximum, so March 31 moved to April becomes April 30 with maximum 30.
        QTest::newRow("March 31 to April")
            << QDate(2005, 3, 31) << month << 4 << QDate(2005, 4, 30) << 30;
        QTest::newRow("January 31 to February")
            << QDate(2005, 1, 31) << month << 2 << QDate(2005, 2, 28) << 28;
        QTest::newRow("January 31 to February, leap year")
            << QDate(2004, 1, 31) << month << 2 << QDate(2004, 2, 29) << 29;
        // A lowered day is not raised again: April 30 moved to May stays 30 while the maximum
        // grows to 31.
        QTest::newRow("the day is not raised again")
            << QDate(2005, 4, 30) << month << 5 << QDate(2005, 5, 30) << 31;
        QTest::newRow("February 29 2004 to 2005")
            << QDate(2004, 2, 29) << year << 2005 << QDate(2005, 2, 28) << 28;
        // Leap years follow the Gregorian rule: 2000 has a February 29, while 1900 and 2100 do
        // not.
        QTest::newRow("2000 is a leap year")
            << QDate(1999, 2, 28) << year << 2000 << QDate(2000, 2, 28) << 29;
        QTest::newRow("1900 is not")
            << QDate(1901, 2, 28) << year << 1900 << QDate(1900, 2, 28) << 28;
        QTest::newRow("2100 is not")
            << QDate(2099, 2, 28) << year << 2100 << QDate(2100, 2, 28) << 28;
        QTest::newRow("a year step outside February")
            << QDate(2004, 3, 31) << year << 2005 << QDate(2005, 3, 31) << 31;
        // setDay past the month's end is clamped to its last day.
        QTest::newRow("a day past the month's end")
            << QDate(2005, 2, 10) << day << 31 << QDate(2005, 2, 28) << 28;
    }
    void barStepsKeepARealDay() {
        QFETCH(QDate, start);
        QFETCH(int, bar);
        QFETCH(int, value);
        QFETCH(QDate, shown);
        QFETCH(int, dayMaximum);

        DatePickerModel model(start);
        // The bar was stored as an int in the data table, so it is cast back here.
        switch (Bar(bar)) {
        case Bar::Month:
            model.setMonth(value);
            break;
        case Bar::Day:
            model.setDay(value);
            break;
        case Bar::Year:
            model.setYear(value);
            break;
        }
        QCOMPARE(model.date(), shown);
        QCOMPARE(model.dayMaximum(), dayMaximum);
    }

    void aLoweredDayStaysLoweredWhenTheYearComesBack() {
        DatePickerModel model(QDate(2004, 2, 29));
        // The day lowered to 28 by 2005 stays 28 when 2004 comes back, though the maximum returns
        // to 29 and 29 can then be set.
        model.setYear(2005);
        model.setYear(2004);
        QCOMPARE(model.date(), QDate(2004, 2, 28));
        QCOMPARE(model.dayMaximum(), 29);
        model.setDay(29);
        QCOMPARE(model.date(), QDate(2004, 2, 29));
    }

    void theBarsStopAtTheirEndsWithoutCarrying() {
        DatePicker picker(QDate(2005, 12, 31));
        // Stepping past December or day 31 stops at the bar's end; it does not carry into the next
        // month or year.
        for (const char* name : {"vscMonth", "vscDay"}) {
            picker.findChild<QScrollBar*>(QLatin1String(name))
                ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        }
        QCOMPARE(picker.date(), QDate(2005, 12, 31));
        picker.setDate(QDate(2100, 1, 1));
        // 2100 is the top of the year bar, so one more step leaves the date alone.
        picker.findChild<QScrollBar*>(QStringLiteral("vscYear"))
            ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(picker.date(), QDate(2100, 1, 1));
    }

    void settingADateShowsItEvenWhereTheBarsStand() {
        DatePicker picker(QDate(1900, 1, 1));
        // Going to 2005 and back to 1900 must still update the labels, which join to "Jan11900".
        picker.setDate(QDate(2005, 1, 1));
        picker.setDate(QDate(1900, 1, 1));
        auto text = [&](const char* name) {
            return picker.findChild<QLabel*>(QLatin1String(name))->text();
        };
        QCOMPARE(text("lblMonth") + text("lblDay") + text("lblYear"), QStringLiteral("Jan11900"));
        QCOMPARE(text("lblDayOfWeek"), QStringLiteral("Monday"));
    }

    void yearsOutsideTheBarsAreBroughtInside() {
        // Dates outside 1900 to 2100 are pulled in by year alone: 1850 becomes 1900, and
        // 2200-03-31 becomes 2100-03-31 with month and day kept.
        QCOMPARE(DatePickerModel(QDate(1850, 6, 1)).year(), 1900);
        QCOMPARE(DatePickerModel(QDate(2200, 3, 31)).date(), QDate(2100, 3, 31));
    }

    void theWidgetShowsTheDayAndReportsEachUserChangeOnce() {
        DatePicker picker(QDate(2005, 3, 31));
        auto* month = picker.findChild<QScrollBar*>(QStringLiteral("vscMonth"));
        auto* day = picker.findChild<QScrollBar*>(QStringLiteral("vscDay"));
        QVERIFY(month && day);
        auto text = [&](const char* name) {
            return picker.findChild<QLabel*>(QLatin1String(name))->text();
        };
        QCOMPARE(text("lblMonth") + text("lblDay") + text("lblYear"), QStringLiteral("Mar312005"));
        QCOMPARE(text("lblDayOfWeek"), QStringLiteral("Thursday"));

        QSignalSpy changes(&picker, &DatePicker::dateChanged);
        // One step of the month bar from March 31 sends a single dateChanged with the clamped
        // April 30, and moves the day bar to 30 with maximum 30.
        month->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toDate(), QDate(2005, 4, 30));
        QCOMPARE(day->value(), 30);
        QCOMPARE(day->maximum(), 30);
        QCOMPARE(text("lblMonth") + text("lblDay"), QStringLiteral("Apr30"));
        QCOMPARE(text("lblDayOfWeek"), QStringLiteral("Saturday"));

        // setDate changes the display but does not emit dateChanged, so the count stays at 1.
        picker.setDate(QDate(2004, 2, 29));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(text("lblDay"), QStringLiteral("29"));
    }

    void aSecondRowIsNamedByItsIndex() {
        // The third argument is a row index; with 1, each child's object name gets the suffix
        // "_1".
        DatePicker picker(QDate(2005, 1, 1), nullptr, 1);
        QVERIFY(picker.findChild<QScrollBar*>(QStringLiteral("vscYear_1")));
        QVERIFY(picker.findChild<QLabel*>(QStringLiteral("lblDayOfWeek_1")));
    }
};

OVRA_TEST(DatePickerTest)
#include "DatePickerTest.moc"
