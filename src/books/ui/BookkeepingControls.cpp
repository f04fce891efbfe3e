/*
 * Builds the account type option frame by handing its fixed object names and captions to the
 * shared makeOptionFrame helper.
 */
#include "books/ui/BookkeepingControls.h"

namespace ovra {

OptionFrame makeAccountTypeFrame(QWidget* parent, bool stacked) {
    return makeOptionFrame(parent, QStringLiteral("fraAccountType"), QStringLiteral("Account Type"),
                           QStringLiteral("optAccountType"), QStringLiteral("Expense"),
                           QStringLiteral("Income"), stacked);
}

} // namespace ovra
