/*
 * Supplies the wording that customer and order lists use when a command finds no row to act on,
 * and the check that warns and refuses in that case: an empty list is reported ahead of a missing
 * selection.
 */
#include "customers/SelectedRowCheck.h"

#include "platform/Messages.h"

namespace ovra {

// Built on the first call and returned by reference, so every caller shares one set of texts for
// the life of the program.
const ListedRowNames& customerRowNames() {
    static const ListedRowNames names{QStringLiteral("No Customers"),
                                      QStringLiteral("Must select customer first."),
                                      QStringLiteral("No Customer Selected")};
    return names;
}

const ListedRowNames& orderRowNames() {
    static const ListedRowNames names{QStringLiteral("No Orders"),
                                      QStringLiteral("Must select order first."),
                                      QStringLiteral("No Order Selected")};
    return names;
}

bool hasSelectedRow(Messages& messages, const ListedRowNames& names, int rowCount, bool isSelected,
                    const char* emptyListText) {
    // Tested before the selection, so an empty list gets its own text and title even when
    // isSelected is also false.
    if (rowCount == 0) {
        messages.warning(QLatin1String(emptyListText), names.noneListedTitle);
        return false;
    }
    if (!isSelected) {
        warnNoRowSelected(messages, names);
        return false;
    }
    return true;
}

void warnNoRowSelected(Messages& messages, const ListedRowNames& names) {
    messages.warning(names.mustSelectText, names.noneSelectedTitle);
}

} // namespace ovra
