#pragma once

#include <QString>

namespace ovra {

// What a message box says: its text and its title.
struct MessageText {
    QString text;
    QString title;
};

// Told when a row the user chose was deleted by another user before it was read or saved.
MessageText RecordDeletedMessage();

} // namespace ovra
