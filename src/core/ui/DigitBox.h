#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace ovra {

// A number box: a line edit into which the user types or pastes digits only, at most maxLength
// of them, with the objectName by which code and tests find it. A longer number the program
// shows (a stored order number) is shown whole.
QLineEdit* makeDigitBox(const QString& objectName, QWidget* parent, int maxLength);

} // namespace ovra
