#pragma once

#include <QString>

namespace ovra {

// What a message box says: its text and its title.
struct MessageText {
    QString text;
    QString title;
};

} // namespace ovra
