#pragma once

#include <QString>

namespace ovra {

// What the label, e-mail list and reminder windows hand one another.
struct MailingState {
    // IsLabelBold, IsLabelItalic: the label sheet's type, plain each time the sheet opens and
    // switched by the main window's Bold and Italic buttons.
    bool isLabelBold = false;
    bool isLabelItalic = false;
    // EmailListFileName: the list the e-mail lists window shows and acts on; the list builder
    // leaves its new list's name here once the file is written.
    QString emailListFileName;
    // CurrentReminderNumber: the reminder selected or changed; a new one's number after an add.
    qint64 reminderNumber = 0;
};

} // namespace ovra
