#pragma once

#include "core/ui/ChildWindow.h"
#include "mailing/Reminders.h"

#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ovra {

class Database;
class MonthGrid;

// frmReminder, "Reminders": every reminder by date, the selected one's notes, how far its day
// lies from today and its month with the day marked; Add, Change and Delete through the reminder
// dialog; and whether the program opens this window at every start.
class RemindersWindow final : public ChildWindow {
    Q_OBJECT
public:
    RemindersWindow(AppState& state, ChildWindowHost& host);

protected:
    void loaded() override;

private:
    struct Listed;
    static Listed listedReminders(Database& db, qint64 wanted);
    // Lists the reminders again beside the window; refused, the window keeps what it showed.
    void loadReminders();
    void showReminders(Listed listed);
    void selectRow(int row);
    // Reads the selected reminder beside the window; refused, the list goes back to the reminder
    // shown.
    void reminderSelected();
    void showReminder(const std::optional<Reminder>& reminder);
    void setCalendar();
    void recordDeleted();
    bool runReminderDialog();
    void addClicked();
    void changeClicked();
    void deleteClicked();
    void showRemindersChosen();
    void closeClicked();

    std::vector<Reminder> reminders_; // one per line of lstReminders
    std::optional<Reminder> shown_;   // the selected reminder as last read

    QLabel* lblReminders;
    QListWidget* lstReminders;
    QPushButton* cmdAdd;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    QLabel* lblNotes;
    QPlainTextEdit* txtNotes;
    QGroupBox* fraCalendar;
    MonthGrid* grid_;
    QLabel* lblDays;
    QGroupBox* fraShowReminders;
    QRadioButton* optShowReminders_0;
    QRadioButton* optShowReminders_1;
    QPushButton* cmdClose;
};

} // namespace ovra
