/*
 * Drives the reminders child window of a program started at 10:00 on kToday, over a fixture
 * database whose Reminder table is emptied before each test. Tests seed reminders, call start(),
 * then find controls by objectName to click them and read their texts. Modal dialogs are answered
 * through program_->state.runDialog instead of being shown, and message boxes are read back from
 * program_->messages. cleanup drops the program before the fixture whose folder it was started on.
 */
#include "ListClicks.h"
#include "MailingFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"
#include "mailing/Reminders.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

namespace {

// Every relative text checked below, such as TODAY, TOMORROW or 40 Days from Today, is measured
// from this date.
const QDate kToday(2024, 7, 17);

} // namespace

class RemindersWindowTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MailingFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;

    // Looked up again on each call, so before the window has been opened it yields null, as
    // theStartUpChoiceIsSavedAtOnce checks.
    ChildWindow* window() const { return program_->window->openChild(WindowId::Reminder); }
    // Stops the whole run with qFatal rather than returning null, so a renamed control fails at
    // once instead of as a null dereference.
    template <class Control> Control* control(QWidget* parent, const QString& name) const {
        auto* found = parent->findChild<Control*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    // Day d sits in label lblDay_(firstCell + d - 1); with July 2024's firstCell of 1, day 17 is
    // lblDay_17 and lblDay_0 is left blank.
    QLabel* cell(QWidget* parent, int day, int firstCell) const {
        return control<QLabel>(parent, QStringLiteral("lblDay_%1").arg(firstCell + day - 1));
    }
    // A marked day is bold and takes lblDays' text colour as its background.
    bool isMarked(QLabel* cell) const {
        return cell->font().bold() &&
               cell->palette().color(QPalette::Window) ==
                   control<QLabel>(window(), "lblDays")->palette().color(QPalette::WindowText);
    }
    void click(QWidget* parent, const char* button) {
        QTest::mouseClick(control<QPushButton>(parent, QLatin1String(button)), Qt::LeftButton);
    }
    // Startup messages are cleared so that later checks see only what the test itself triggers.
    void start() {
        program_ =
            std::make_unique<ShellTestProgram>(fixture_->folder, QDateTime(kToday, QTime(10, 0)));
        QVERIFY(program_->start());
        program_->messages.clear();
    }

private slots:
    void init() {
        fixture_ = std::make_unique<MailingFixture>();
        // theStartUpChoiceIsSavedAtOnce expects option 50 to go from this 0 to -1.
        fixture_->db().exec(QStringLiteral("DELETE FROM Reminder"));
        fixture_->db().exec(QStringLiteral("UPDATE NumberOptions SET Option = 0 WHERE "
                                           "OptionNumber = 50"));
    }
    void cleanup() {
        program_.reset();
        fixture_.reset();
    }

    void aReminderDueTodayOpensAtStartWithItsDayMarked() {
        addReminder(fixture_->db(), kToday.addDays(40), "Later", "");
        addReminder(fixture_->db(), kToday, "Call Ann", "About the order");
        start();
        QVERIFY(window());
        QCOMPARE(program_->window->shownChild(), window());
        auto* list = control<QListWidget>(window(), "lstReminders");
        // Row 0 is the reminder due today, although it was inserted after the later one.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->currentItem()->text().endsWith(QStringLiteral("  Call Ann")));
        QCOMPARE(control<QLabel>(window(), "lblDays")->text(), QStringLiteral("TODAY"));
        QCOMPARE(control<QGroupBox>(window(), "fraCalendar")->title(),
                 QStringLiteral("July 17th, 2024"));
        // July 2024 starts on a Monday: day 1 is cell 1.
        QVERIFY(isMarked(cell(window(), 17, 1)));
        QVERIFY(!cell(window(), 16, 1)->font().bold());
        // With day 1 in cell 1, cell 0 stays hidden and all 31 days are shown.
        QVERIFY(control<QLabel>(window(), "lblDay_0")->isHidden());
        QVERIFY(!cell(window(), 31, 1)->isHidden());

        clickRow(list, 1);
        QCOMPARE(control<QLabel>(window(), "lblDays")->text(),
                 QStringLiteral("40 Days from Today"));
        QCOMPARE(control<QGroupBox>(window(), "fraCalendar")->title(),
                 QStringLiteral("August 26th, 2024"));
    }

    void theStartUpChoiceIsSavedAtOnce() {
        start();
        QVERIFY(!window());
        program_->window->runCommand("mnuReminders");
        QVERIFY(window());
        QVERIFY(control<QRadioButton>(window(), "optShowReminders_1")->isChecked());
        // Choosing optShowReminders_0 writes -1 to option 50 at once, with nothing else saved.
        control<QRadioButton>(window(), "optShowReminders_0")->click();
        QCOMPARE(program_->company()
                     .scalar(QStringLiteral("SELECT Option FROM NumberOptions WHERE "
                                            "OptionNumber = 50"))
                     .toInt(),
                 -1);
        // With an empty list, Change only reports and opens no dialog.
        click(window(), "cmdChange");
        QCOMPARE(program_->messages.last().text, QStringLiteral("No reminders to change."));
    }

    // OK with no text is refused first. From July 17, Previous gives June 17 (30 Days Ago) and two
    // Nexts give August 17 (31 Days from Today), and the typed text is stored trimmed.
    void addsThroughTheDialogAndSelectsTheNewReminder() {
        start();
        program_->window->runCommand("mnuReminders");
        QStringList seen;
        program_->state.runDialog = [&](QDialog& dialog) {
            click(&dialog, "cmdOK");
            seen << program_->messages.last().title;
            click(&dialog, "cmdPrevious");
            seen << control<QLabel>(&dialog, "lblDaysFromToday")->text();
            click(&dialog, "cmdNext");
            click(&dialog, "cmdNext");
            control<QLineEdit>(&dialog, "txtReminder")->setText("  Pay rent ");
            click(&dialog, "cmdOK");
            return dialog.result();
        };
        click(window(), "cmdAdd");
        QCOMPARE(seen, (QStringList{"No Reminder Entered", "30 Days Ago"}));
        auto* list = control<QListWidget>(window(), "lstReminders");
        QCOMPARE(list->count(), 1);
        QVERIFY(list->currentItem()->text().endsWith(QStringLiteral("  Pay rent")));
        QCOMPARE(control<QLabel>(window(), "lblDays")->text(),
                 QStringLiteral("31 Days from Today"));
    }

    void aReminderDeletedMeanwhileIsReportedAndTheListReloaded() {
        const qint64 first = addReminder(fixture_->db(), kToday.addDays(1), "Call Ann", "");
        addReminder(fixture_->db(), kToday.addDays(2), "Call Bob", "");
        start();
        program_->window->runCommand("mnuReminders");
        QCOMPARE(control<QLabel>(window(), "lblDays")->text(), QStringLiteral("TOMORROW"));
        fixture_->db().exec(QStringLiteral("DELETE FROM Reminder WHERE ReminderNumber = ?"),
                            {first});
        // The TOMORROW reminder was deleted behind the window; with the confirmation pre-answered
        // yes, Delete reports the missing row and reloads, leaving only Call Bob.
        program_->messages.answer(true);
        click(window(), "cmdDelete");
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("This record was deleted by another user."));
        auto* list = control<QListWidget>(window(), "lstReminders");
        QCOMPARE(list->count(), 1);
        QVERIFY(list->currentItem()->text().endsWith(QStringLiteral("  Call Bob")));
    }

    // From January 31st, Next gives February 28th because February 2025 has no 31st, and OK stores
    // that date.
    void theDialogClipsTheDayToTheNextMonth() {
        const qint64 number = addReminder(fixture_->db(), QDate(2025, 1, 31), "Renew", "");
        start();
        // These keys make the window's Change act on this reminder.
        program_->state.mailing.reminderNumber = number;
        program_->state.keys.editMode = EditMode::Change;
        program_->window->runCommand("mnuReminders");
        QStringList titles;
        program_->state.runDialog = [&](QDialog& dialog) {
            click(&dialog, "cmdNext");
            titles << control<QGroupBox>(&dialog, "fraReminderDate")->title();
            click(&dialog, "cmdOK");
            return dialog.result();
        };
        click(window(), "cmdChange");
        QCOMPARE(titles, QStringList{"February 28th, 2025"});
        QCOMPARE(readReminder(program_->company(), number)->date, QDate(2025, 2, 28));
    }
};

OVRA_TEST(RemindersWindowTest)
#include "RemindersWindowTest.moc"
