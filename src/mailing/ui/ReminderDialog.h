#pragma once

#include <QDate>
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ovra {

class AppState;
class MonthGrid;

// frmUpdateReminder, "Update Reminder": adds a reminder (EditMode::Add) or changes
// CurrentReminderNumber. The day is picked in a month grid that Previous and Next move; OK
// refuses a day before today and an empty text. After an add CurrentReminderNumber is the new
// reminder's; IsDialogCancelled stays set unless OK saved.
class ReminderDialog final : public QDialog {
    Q_OBJECT
public:
    ReminderDialog(AppState& state, QWidget* parent);

    // Reads the reminder to change, beside the window; false when another user deleted it
    // meanwhile (wasDeletedMeanwhile) or the read was refused (the user was told either way):
    // the dialog is then not shown.
    bool load();
    // The reminder being changed was deleted by another user, before the dialog opened or
    // before OK: nothing was written.
    bool wasDeletedMeanwhile() const { return wasDeleted_; }

private:
    void showPickedDay();
    void dayClicked(int day);
    void stepMonth(int months);
    void okClicked();

    AppState& state_;
    bool isAdding_;
    bool wasDeleted_ = false;
    QDate picked_;

    QLabel* lblReminder;
    QLineEdit* txtReminder;
    QLabel* lbl70Char;
    QLabel* lblNotes;
    QPlainTextEdit* txtNotes;
    QLabel* lblFormat;
    QGroupBox* fraReminderDate;
    MonthGrid* grid_;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QLabel* lblDaysFromToday;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
