#pragma once

#include "core/ui/DialogControls.h"

namespace ovra {

// The "Account Type" frame: fraAccountType with optAccountType_0 "Expense" and
// optAccountType_1 "Income", side by side or one above the other.
OptionFrame makeAccountTypeFrame(QWidget* parent, bool stacked);

} // namespace ovra
