#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace ovra {

// A number box: a line edit of at most maxLength characters that takes digits only, typed or
// pasted, with the objectName by which code and tests find it.
QLineEdit* makeDigitBox(const QString& objectName, QWidget* parent, int maxLength);

} // namespace ovra
