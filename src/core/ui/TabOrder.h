#pragma once

#include <initializer_list>

class QWidget;

namespace ovra {

// Tab moves through the controls in the order given, the first one after the control that came
// before it: for windows whose layout code makes the controls in another order than a user reads
// them.
void chainTabOrder(std::initializer_list<QWidget*> controls);

} // namespace ovra
