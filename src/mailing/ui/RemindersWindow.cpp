/*
 * Shows every reminder, the selected one's notes, how many days its date lies from today and its
 * month, and stores the start-up choice. Reading goes through listedReminders, which fetches the
 * list and the reminder to select in one database read. showReminders fills the list and passes
 * that reminder to showReminder, which sets the notes, the day distance and the calendar.
 * reminders_ holds one entry per list line, so a list row is also an index into it; shown_ holds
 * the reminder last read and decides what setCalendar shows. Add and Change tell the dialog what
 * to do through state_.keys.editMode and state_.mailing.reminderNumber, then list the reminders
 * again.
 */
#include "mailing/ui/RemindersWindow.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/LoadingControls.h"
#include "core/OptionsStore.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/StoredTextBox.h"
#include "mailing/MailingHelp.h"
#include "mailing/MonthCells.h"
#include "mailing/ui/MonthGrid.h"
#include "mailing/ui/ReminderDialog.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace ovra {

namespace {

// Saved with OptionTable::Number in showRemindersChosen to store isShowRemindersAlways.
constexpr int kShowRemindersAlwaysOption = 50;
// Title shared by the empty-list warnings of changeClicked and deleteClicked.
const QString kNoReminders = QStringLiteral("No Reminders");

} // namespace

RemindersWindow::RemindersWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::Reminder, Placement::Centred) {
    setObjectName(QStringLiteral("frmReminder"));
    setWindowTitle(QStringLiteral("Reminders"));
    setHelpContext(state_, *this, kRemindersHelp);

    lblReminders = makeBoldLabel(QStringLiteral("lblReminders"), this, QStringLiteral("Reminders"));
    lblReminders->setAlignment(Qt::AlignCenter);
    lstReminders = makeNamed<QListWidget>(QStringLiteral("lstReminders"), this);
    lstReminders->setFont(FixedPitchFont(8.25));
    lstReminders->setMinimumSize(480, 160);
    cmdAdd = makeNamed<QPushButton>(QStringLiteral("cmdAdd"), this, QStringLiteral("&Add"));
    cmdChange =
        makeNamed<QPushButton>(QStringLiteral("cmdChange"), this, QStringLiteral("&Change"));
    cmdDelete =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("&Delete"));
    lblNotes = makeBoldLabel(QStringLiteral("lblNotes"), this,
                             QStringLiteral("Notes for Selected Reminder"));
    lblNotes->setAlignment(Qt::AlignCenter);
    txtNotes = makeNamed<QPlainTextEdit>(QStringLiteral("txtNotes"), this);
    txtNotes->setReadOnly(true);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fraCalendar = makeNamed<QGroupBox>(QStringLiteral("fraCalendar"), this);
    // The grid sits inside fraCalendar, whose title setCalendar sets to the long form of the
    // month's shown day.
    grid_ = new MonthGrid(state_.options, fraCalendar);
    lblDays = makeNamed<QLabel>(QStringLiteral("lblDays"), this);
    lblDays->setAlignment(Qt::AlignCenter);
    const OptionFrame start =
        makeOptionFrame(this, QStringLiteral("fraShowReminders"),
                        QStringLiteral("Show Reminders When Program Starts:"),
                        QStringLiteral("optShowReminders"), QStringLiteral("Always"),
                        QStringLiteral("If Reminders Exist for Current or Past Date"), true);
    fraShowReminders = start.frame;
    optShowReminders_0 = start.first;
    optShowReminders_1 = start.second;
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    setEscapeButton(cmdClose);
    boldCaption(fraCalendar);

    auto* calendar = new QVBoxLayout(fraCalendar);
    calendar->addWidget(grid_);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdAdd, cmdChange, cmdDelete}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(lstReminders, 1);
    top->addLayout(buttons);
    auto* notes = new QVBoxLayout;
    notes->addWidget(lblNotes);
    notes->addWidget(txtNotes, 1);
    auto* month = new QVBoxLayout;
    month->addWidget(fraCalendar);
    month->addWidget(lblDays);
    auto* middle = new QHBoxLayout;
    middle->addLayout(notes, 1);
    middle->addLayout(month);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraShowReminders, 1);
    bottom->addWidget(cmdClose, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblReminders);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    SetColors(state_.options, *this, {lblDays, txtNotes, optShowReminders_0, optShowReminders_1},
              {lblReminders, lblNotes, fraShowReminders, fraCalendar});
    connect(lstReminders, &QListWidget::currentRowChanged, this,
            reportingErrors(this, state_.messages, [this](int row) {
                // currentRowChanged also reports -1 when the list is cleared or emptied; the guard
                // keeps reminderSelected from indexing reminders_ with -1.
                if (row >= 0) {
                    reminderSelected();
                }
            }));
    connect(lstReminders, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, &RemindersWindow::changeClicked));
    // Enter in the list does what Change does.
    onEnterKey(lstReminders, reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    connect(cmdAdd, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &RemindersWindow::addClicked));
    connect(cmdChange, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &RemindersWindow::changeClicked));
    connect(cmdDelete, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &RemindersWindow::deleteClicked));
    for (QRadioButton* option : {optShowReminders_0, optShowReminders_1}) {
        connect(option, &QRadioButton::toggled, this,
                reportingErrors(this, state_.messages, [this](bool on) {
                    // toggled fires for the button turned off as well as the one turned on, so
                    // `on` saves once per change; isLoadingControls is set by the LoadingControls
                    // guard in loaded(), so setting the button from the stored option does not
                    // write it back.
                    if (on && !state_.windows.isLoadingControls) {
                        showRemindersChosen();
                    }
                }));
    }
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &RemindersWindow::closeClicked));
}

// The reminders by date, with the one the window selects read whole: CurrentReminderNumber's,
// else the first.
struct RemindersWindow::Listed {
    std::vector<Reminder> reminders;
    // -1 only when there are no reminders.
    int row = -1;
    // Empty when row is -1, or when the reminder at row was gone by the time it was read;
    // showReminder takes the second case as a deletion.
    std::optional<Reminder> selected;
};

// Runs inside the caller's read, so the list and the selected reminder come from one access. For
// numbers 4, 9 and 12, wanted 9 gives row 1; a number not in the list, such as one just deleted,
// falls back to row 0.
RemindersWindow::Listed RemindersWindow::listedReminders(Database& db, qint64 wanted) {
    Listed listed;
    listed.reminders = ovra::loadReminders(db);
    const auto found = std::find_if(listed.reminders.begin(), listed.reminders.end(),
                                    [wanted](const Reminder& one) { return one.number == wanted; });
    if (found != listed.reminders.end()) {
        listed.row = int(found - listed.reminders.begin());
    } else if (!listed.reminders.empty()) {
        listed.row = 0;
    }
    if (listed.row >= 0) {
        listed.selected = readReminder(db, listed.reminders[std::size_t(listed.row)].number);
    }
    return listed;
}

void RemindersWindow::loaded() {
    // The options are read first, so the radio button below reflects the stored
    // isShowRemindersAlways.
    reloadWindowOptions(state_, {OptionTable::Number});
    lblDays->clear();
    {
        const LoadingControls loading(state_);
        (state_.options.isShowRemindersAlways ? optShowReminders_0 : optShowReminders_1)
            ->setChecked(true);
    }
    // Clears a number left from an earlier use; the opening list asks for 0 itself, and later
    // loadReminders calls use whatever Change, Delete or the dialog put here.
    state_.mailing.reminderNumber = 0;
    Listed listed;
    if (!readOpening([&listed](Database& db) { listed = listedReminders(db, 0); })) {
        // The opening read was refused, so nothing is filled in.
        return;
    }
    showReminders(std::move(listed));
    setCalendar();
}

void RemindersWindow::loadReminders() {
    Listed listed;
    // The number is captured before the read, as set by Change, Delete or the dialog after an add.
    if (!readBeside([&listed, wanted = state_.mailing.reminderNumber](Database& db) {
            listed = listedReminders(db, wanted);
        })) {
        return;
    }
    showReminders(std::move(listed));
}

void RemindersWindow::showReminders(Listed listed) {
    {
        // With signals blocked, clearing and selecting do not fire currentRowChanged, which would
        // read the selected reminder a second time; listed already holds it.
        const QSignalBlocker blocker(lstReminders);
        lstReminders->clear();
        reminders_ = std::move(listed.reminders);
        for (const Reminder& reminder : reminders_) {
            lstReminders->addItem(reminderListLine(reminder));
        }
        lstReminders->setCurrentRow(listed.row);
    }
    txtNotes->clear();
    // Cleared before showReminder, so a failed selection or an empty list leaves no notes or stale
    // reminder behind; with row -1 the calendar falls back to today's month.
    shown_.reset();
    if (listed.row >= 0) {
        showReminder(listed.selected);
    } else {
        lblDays->clear();
        setCalendar();
    }
}

void RemindersWindow::selectRow(int row) {
    {
        // Blocked here, so the reminder is read once, by the explicit call below.
        const QSignalBlocker blocker(lstReminders);
        lstReminders->setCurrentRow(row);
    }
    if (row >= 0) {
        reminderSelected();
    } else {
        lblDays->clear();
        setCalendar();
    }
}

// A reminder another user deleted meanwhile: the user is told and sees the list as it is now.
void RemindersWindow::recordDeleted() {
    const MessageText deleted = RecordDeletedMessage();
    state_.messages.warning(deleted.text, deleted.title);
    // Lists again around state_.mailing.reminderNumber; when that is the deleted reminder,
    // listedReminders selects the first row instead.
    loadReminders();
}

void RemindersWindow::reminderSelected() {
    // Callers pass here only with a row of 0 or more: the currentRowChanged handler and selectRow
    // both check.
    const qint64 number = reminders_[std::size_t(lstReminders->currentRow())].number;
    std::optional<Reminder> reminder;
    if (!readBeside([&reminder, number](Database& db) { reminder = readReminder(db, number); },
                    [this] {
                        // The list stays on the reminder whose notes the window shows.
                        const auto shown = std::find_if(
                            reminders_.begin(), reminders_.end(), [this](const Reminder& one) {
                                return shown_ && one.number == shown_->number;
                            });
                        const QSignalBlocker blocker(lstReminders);
                        // Signals stay blocked so going back does not start another read; with
                        // nothing shown the list ends with no selection.
                        lstReminders->setCurrentRow(
                            shown == reminders_.end() ? -1 : int(shown - reminders_.begin()));
                    })) {
        return;
    }
    showReminder(reminder);
}

void RemindersWindow::showReminder(const std::optional<Reminder>& reminder) {
    // Assigned before the check, so a deleted reminder leaves shown_ empty and the calendar shows
    // today's month after the reload.
    shown_ = reminder;
    if (!shown_) {
        recordDeleted();
        return;
    }
    showStoredText(txtNotes, shown_->notes, QStringLiteral("Reminder Notes"), state_.messages);
    // daysTo counts forward from today: a reminder three days ahead gives 3, one two days past
    // gives -2.
    lblDays->setText(reminderDistanceText(state_.clock.today().daysTo(shown_->date)));
    setCalendar();
}

void RemindersWindow::setCalendar() {
    const QDate today = state_.clock.today();
    const QDate day = shown_ ? shown_->date : today;
    grid_->showMonth(day.year(), day.month());
    const bool isTodaysMonth = day.year() == today.year() && day.month() == today.month();
    // 0 is passed where there is no day to mark: a reminder on the 5th of next month marks day 5
    // and no today; with nothing shown only today is marked, in today's month.
    grid_->markDays(shown_ ? day.day() : 0, isTodaysMonth ? today.day() : 0);
    fraCalendar->setTitle(FormatLongDate(day));
}

// The window steps aside while the dialog is open.
bool RemindersWindow::runReminderDialog() {
    ReminderDialog dialog(state_, this);
    // The dialog did not open: either the read was refused, or the reminder was deleted meanwhile
    // and the list must drop it.
    if (!dialog.load()) {
        if (dialog.wasDeletedMeanwhile()) {
            loadReminders();
        }
        return false;
    }
    QWidget* frame = parentWidget();
    if (frame) {
        // The parent frame is hidden only while the modal dialog runs and shown again after it.
        frame->hide();
    }
    RunModal(state_, dialog);
    if (frame) {
        frame->show();
    }
    // True when OK saved, since isDialogCancelled stays set otherwise, or when the reminder was
    // deleted before OK; the list needs reading again in both cases.
    return !state_.keys.isDialogCancelled || dialog.wasDeletedMeanwhile();
}

void RemindersWindow::addClicked() {
    // Set before the dialog, which reads the mode when it loads.
    state_.keys.editMode = EditMode::Add;
    if (runReminderDialog()) {
        loadReminders();
    }
}

void RemindersWindow::changeClicked() {
    state_.keys.editMode = EditMode::Change;
    // An empty list gets its own message before the missing-selection check.
    if (reminders_.empty()) {
        state_.messages.warning(QStringLiteral("No reminders to change."), kNoReminders);
        return;
    }
    const int row = lstReminders->currentRow();
    if (row < 0) {
        state_.messages.warning(QStringLiteral("Select Reminder."),
                                QStringLiteral("No Reminder Selected"));
        return;
    }
    // The dialog reads from here which reminder to change.
    state_.mailing.reminderNumber = reminders_[std::size_t(row)].number;
    if (runReminderDialog()) {
        loadReminders();
    }
}

void RemindersWindow::deleteClicked() {
    const int row = lstReminders->currentRow();
    // Also covers an empty list, where no row can be current.
    if (row < 0) {
        state_.messages.warning(QStringLiteral("No reminders to delete."), kNoReminders);
        return;
    }
    if (!state_.messages.question(QStringLiteral("Are you sure you want to delete the reminder?"),
                                  QStringLiteral("Delete Reminder?"))) {
        return;
    }
    // Set so that recordDeleted, if the reminder is already gone, reloads around it and falls back
    // to the first row.
    state_.mailing.reminderNumber = reminders_[std::size_t(row)].number;
    // A false result means another user deleted the reminder first; the list is then read again
    // rather than edited.
    if (!deleteReminder(state_.company(), state_.mailing.reminderNumber)) {
        recordDeleted();
        return;
    }
    txtNotes->clear();
    shown_.reset();
    // reminders_ and the list lose the same index, keeping one entry per line without reading
    // again.
    reminders_.erase(reminders_.begin() + row);
    {
        const QSignalBlocker blocker(lstReminders);
        delete lstReminders->takeItem(row);
    }
    // Selects the reminder that moved into the deleted row, or the new last one: deleting row 0 of
    // three selects row 0, deleting row 2 of three selects row 1, and deleting the only row gives
    // -1, which clears the day distance and shows today's month.
    selectRow(std::min(row, int(reminders_.size()) - 1));
}

void RemindersWindow::showRemindersChosen() {
    // Saved at once on each change; there is no separate OK for this choice.
    state_.options.isShowRemindersAlways = optShowReminders_0->isChecked();
    OptionsStore(state_).saveOption(OptionTable::Number, kShowRemindersAlwaysOption);
}

void RemindersWindow::closeClicked() {
    closeWindow();
    // The home screen is shown once this window has closed.
    host_.showHomeScreen();
}

} // namespace ovra
