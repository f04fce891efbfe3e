/*
 * Builds the dialog that adds or changes one reminder: its text, its notes and a date picked on a
 * MonthGrid. isAdding_ is fixed from the edit mode at construction. load then sets the cancelled
 * flag and the starting date, and for a change reads the stored reminder, returning false when the
 * read fails or the record is gone. picked_ is the only date state, and every change to it is
 * redrawn through showPickedDay. okClicked checks the input through reminderRefusal, adds or
 * changes the record, and clears isDialogCancelled only when that succeeds.
 */
#include "mailing/ui/ReminderDialog.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/StoredTextBox.h"
#include "mailing/MailingHelp.h"
#include "mailing/MonthCells.h"
#include "mailing/Reminders.h"
#include "mailing/ui/MonthGrid.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

ReminderDialog::ReminderDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      isAdding_(state.keys.editMode == EditMode::Add) {
    setObjectName(QStringLiteral("frmUpdateReminder"));
    setWindowTitle(QStringLiteral("Update Reminder"));
    setHelpContext(state_, *this, kReminderDialogHelp);

    lblReminder = makeBoldLabel(QStringLiteral("lblReminder"), this, QStringLiteral("Reminder:"));
    txtReminder = makeLimitedBox(QStringLiteral("txtReminder"), this, kLongestReminderText);
    // The reminder box is at least 60 average characters wide.
    txtReminder->setMinimumWidth(txtReminder->fontMetrics().averageCharWidth() * 60);
    lblReminder->setBuddy(txtReminder);
    lbl70Char =
        makeNamed<QLabel>(QStringLiteral("lbl70Char"), this, QStringLiteral("70 Characters"));
    lblNotes = makeBoldLabel(QStringLiteral("lblNotes"), this, QStringLiteral("Notes:"));
    txtNotes = makeNotesBox(QStringLiteral("txtNotes"), this);
    lblNotes->setBuddy(txtNotes);
    lblFormat = makeNamed<QLabel>(QStringLiteral("lblFormat"), this,
                                  QStringLiteral("Use the Enter Key to Format Notes"));
    lblFormat->setAlignment(Qt::AlignCenter);
    fraReminderDate = makeNamed<QGroupBox>(QStringLiteral("fraReminderDate"), this);
    grid_ = new MonthGrid(state_.options, fraReminderDate);
    cmdPrevious = makeNamed<QPushButton>(QStringLiteral("cmdPrevious"), fraReminderDate,
                                         QStringLiteral("&Previous"));
    cmdNext =
        makeNamed<QPushButton>(QStringLiteral("cmdNext"), fraReminderDate, QStringLiteral("&Next"));
    lblDaysFromToday = makeNamed<QLabel>(QStringLiteral("lblDaysFromToday"), this);
    lblDaysFromToday->setAlignment(Qt::AlignCenter);
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    // No default button: Enter in the notes starts a new line.
    for (QPushButton* button : {cmdPrevious, cmdNext, cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
    }
    boldCaption(fraReminderDate);

    auto* month = new QVBoxLayout(fraReminderDate);
    month->addWidget(grid_);
    auto* steps = new QHBoxLayout;
    steps->addWidget(cmdPrevious);
    steps->addStretch();
    steps->addWidget(cmdNext);
    month->addLayout(steps);
    auto* text = new QHBoxLayout;
    text->addWidget(lblReminder);
    text->addWidget(txtReminder, 1);
    text->addWidget(lbl70Char);
    auto* notes = new QVBoxLayout;
    notes->addWidget(lblNotes);
    notes->addWidget(txtNotes, 1);
    notes->addWidget(lblFormat);
    auto* calendar = new QVBoxLayout;
    calendar->addWidget(fraReminderDate);
    calendar->addWidget(lblDaysFromToday);
    calendar->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(notes, 1);
    middle->addLayout(calendar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    SetColors(state_.options, *this, {lbl70Char, lblFormat, lblDaysFromToday},
              {lblReminder, lblNotes, fraReminderDate});
    selectTextOnFocus({txtReminder});
    connect(grid_, &MonthGrid::dayClicked, this, &ReminderDialog::dayClicked);
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { stepMonth(1); });
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReminderDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ReminderDialog::load() {
    // Set first, so any close other than a successful OK reads as cancelled.
    state_.keys.isDialogCancelled = true;
    picked_ = state_.clock.today();
    if (!isAdding_) {
        std::optional<Reminder> reminder;
        // Any outcome other than OpeningRead::Read ends load with false, leaving the dialog
        // unfilled.
        if (readCompanyForOpening(state_, *this, windowTitle(),
                                  [&reminder, number = state_.mailing.reminderNumber](
                                      Database& db) { reminder = readReminder(db, number); }) !=
            OpeningRead::Read) {
            return false;
        }
        // A missing record is reported as deleted, and wasDeleted_ lets the caller tell this apart
        // from a failed read.
        if (!reminder) {
            const MessageText deleted = RecordDeletedMessage();
            state_.messages.warning(deleted.text, deleted.title);
            wasDeleted_ = true;
            return false;
        }
        txtReminder->setText(reminder->description);
        showStoredText(txtNotes, reminder->notes, QStringLiteral("Reminder Notes"),
                       state_.messages);
        // For a change, the stored date replaces today as the starting pick.
        picked_ = reminder->date;
    }
    showPickedDay();
    return true;
}

void ReminderDialog::showPickedDay() {
    grid_->showMonth(picked_.year(), picked_.month());
    // Today is passed as 0, so only the picked day is marked.
    grid_->markDays(picked_.day(), 0);
    fraReminderDate->setTitle(FormatLongDate(picked_));
    // The distance is counted in days from today; for example, a pick three days ahead gives 3,
    // and a past pick gives a negative count.
    lblDaysFromToday->setText(pickedDayDistanceText(state_.clock.today().daysTo(picked_)));
}

void ReminderDialog::dayClicked(int day) {
    // A clicked day always belongs to the shown month, which is picked_'s month, so the new date
    // is valid.
    picked_ = QDate(picked_.year(), picked_.month(), day);
    showPickedDay();
}

// The day number stays, lowered to the new month's last day where it is shorter.
void ReminderDialog::stepMonth(int months) {
    picked_ = picked_.addMonths(months);
    showPickedDay();
}

void ReminderDialog::okClicked() {
    if (const std::optional<MessageText> refusal =
            reminderRefusal(picked_, state_.clock.today(), txtReminder->text())) {
        state_.messages.warning(refusal->text, refusal->title);
        // The focus moves to the text only when the date is today or later, so a refusal for a
        // past date leaves the focus where it was.
        if (picked_ >= state_.clock.today()) {
            txtReminder->setFocus();
        }
        return;
    }
    if (isAdding_) {
        // The new reminder's number is stored in the shared state, so the caller can find the
        // added record.
        state_.mailing.reminderNumber =
            addReminder(state_.company(), picked_, txtReminder->text(), boxText(txtNotes));
    } else if (!changeReminder(state_.company(), state_.mailing.reminderNumber, picked_,
                               txtReminder->text(), boxText(txtNotes))) {
        // A change that finds no record is reported as deleted and rejected, so isDialogCancelled
        // stays true.
        const MessageText deleted = RecordDeletedMessage();
        state_.messages.warning(deleted.text, deleted.title);
        wasDeleted_ = true;
        reject();
        return;
    }
    state_.keys.isDialogCancelled = false;
    accept();
}

} // namespace ovra
