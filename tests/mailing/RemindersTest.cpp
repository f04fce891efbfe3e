/*
 * Tests the reminders' pure helpers and their storage. The helpers covered are the layout of a
 * month into calendar cells, the texts telling how far a day is, the refusal of bad input and Qt's
 * month stepping. The storage test adds, reads, lists, changes and deletes reminders in a fixture
 * database.
 */
#include "mailing/Reminders.h"

#include "MailingFixture.h"
#include "TestRegistry.h"
#include "mailing/MonthCells.h"

#include <QTest>

using namespace ovra;

class RemindersTest : public QObject {
    Q_OBJECT
private slots:
    void laysAMonthIntoTheCells_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("lastCell");
        // The first cell is the weekday of the 1st, counting Sunday as 0. 1 October 2005 was a
        // Saturday, so day 1 sits in cell 6 and day 31 in cell 6 + 30 = 36.
        QTest::newRow("31 days from a Saturday") << 2005 << 10 << 6 << 36;
        QTest::newRow("28 days from a Sunday") << 2015 << 2 << 0 << 27;
        QTest::newRow("29 days from a Thursday") << 2024 << 2 << 4 << 32;
    }
    void laysAMonthIntoTheCells() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, firstCell);
        QFETCH(int, lastCell);
        const MonthCells cells = monthCells(year, month);
        for (int i = 0; i < kMonthCellCount; ++i) {
            // Cells from firstCell to lastCell hold 1, 2, 3, and so on; every other cell holds 0.
            const int expected = i >= firstCell && i <= lastCell ? i - firstCell + 1 : 0;
            QCOMPARE(cells[std::size_t(i)], expected);
        }
    }

    void saysHowFarADayIs_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("today") << 0 << "TODAY"
                               << "TODAY";
        QTest::newRow("tomorrow") << 1 << "TOMORROW"
                                  << "TOMORROW";
        QTest::newRow("ahead") << 12 << "12 Days from Today"
                               << "12 Days from Today";
        QTest::newRow("yesterday") << -1 << "YESTERDAY"
                                   << "YESTERDAY";
        // Only a past day of more than one day ago reads differently in the window and in the
        // dialog.
        QTest::newRow("past") << -12 << "PAST DATE - 12 Days Ago"
                              << "12 Days Ago";
    }
    void saysHowFarADayIs() {
        QFETCH(int, days);
        QFETCH(QString, window);
        QFETCH(QString, dialog);
        QCOMPARE(reminderDistanceText(days), window);
        QCOMPARE(pickedDayDistanceText(days), dialog);
    }

    void theNextMonthKeepsTheDayWhereItCan() {
        // Qt's addMonths clamps to the month's last day: 31 January goes to 29 February in a leap
        // year and to 28 February otherwise.
        QCOMPARE(QDate(2024, 1, 31).addMonths(1), QDate(2024, 2, 29));
        QCOMPARE(QDate(2023, 1, 31).addMonths(1), QDate(2023, 2, 28));
        QCOMPARE(QDate(2024, 1, 15).addMonths(-1), QDate(2023, 12, 15));
    }

    void refusesAPastDayFirstThenAnEmptyText() {
        const QDate today(2024, 7, 17);
        // A past date is refused even when the text is blank too, so the date is checked first;
        // text of spaces only counts as empty.
        QCOMPARE(reminderRefusal(today.addDays(-1), today, "  ")->title,
                 QStringLiteral("Invalid Reminder Date"));
        QCOMPARE(reminderRefusal(today, today, "  ")->title, QStringLiteral("No Reminder Entered"));
        QVERIFY(!reminderRefusal(today, today, "Call Ann"));
    }

    void storesRemindersAndTellsOfOnesDeletedMeanwhile() {
        test::MailingFixture fixture;
        Database& db = fixture.db();
        db.exec(QStringLiteral("DELETE FROM Reminder"));
        const QDate day(2024, 7, 20);
        // The description is trimmed at both ends. The notes lose only their trailing spaces, as
        // the check below shows: their leading spaces and inner line breaks stay.
        const qint64 first = addReminder(db, day, "  Call Ann  ", "  line 1\n  line 2   ");
        const qint64 second = addReminder(db, day.addDays(-2), "Pay rent", "");
        // Numbers are handed out one after another.
        QCOMPARE(second, first + 1);
        const std::optional<Reminder> read = readReminder(db, first);
        QVERIFY(read);
        QCOMPARE(read->description, QStringLiteral("Call Ann"));
        QCOMPARE(read->notes, QStringLiteral("  line 1\n  line 2"));
        QCOMPARE(read->date, day);
        std::vector<Reminder> all = loadReminders(db);
        QCOMPARE(all.size(), std::size_t(2));
        // Listed by date, not by number: the second reminder, two days earlier, comes first.
        QCOMPARE(all.front().number, second);
        QVERIFY(changeReminder(db, second, day.addDays(5), "Pay rent!", "x"));
        // Moved five days on, the changed reminder now lists last.
        QCOMPARE(loadReminders(db).back().description, QStringLiteral("Pay rent!"));
        QVERIFY(deleteReminder(db, first));
        // Deleting or changing a reminder that is already gone returns false.
        QVERIFY(!deleteReminder(db, first));
        QVERIFY(!changeReminder(db, first, day, "Gone", ""));
        QCOMPARE(loadReminders(db).size(), std::size_t(1));
    }
};

OVRA_TEST(RemindersTest)
#include "RemindersTest.moc"
