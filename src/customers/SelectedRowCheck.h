#pragma once

#include <QString>

namespace ovra {

class Messages;

// How a list's commands name its rows when there is none to act on.
struct ListedRowNames {
    QString noneListedTitle;   // "No Orders"
    QString mustSelectText;    // "Must select order first."
    QString noneSelectedTitle; // "No Order Selected"
};

const ListedRowNames& customerRowNames();
const ListedRowNames& orderRowNames();

// Whether a command has a selected row to act on; when not, the user is told why: the list is
// empty (`emptyListText`), or no row is selected.
bool hasSelectedRow(Messages& messages, const ListedRowNames& names, int rowCount, bool isSelected,
                    const char* emptyListText);
// "Must select <row> first."
void warnNoRowSelected(Messages& messages, const ListedRowNames& names);

} // namespace ovra
