#pragma once

#include <Qt>

class QAbstractItemView;

namespace ovra::test {

// Clicks the row as a mouse does: a press and a release on the list's viewport in the middle of
// the row, which Qt turns into a move of the current row followed by the selection. The list's
// window is shown first, since a list lays out its rows only once it is shown. With Ctrl held, a
// click on the selected row of a single-choice list takes the selection away.
void clickRow(QAbstractItemView* list, int row, Qt::KeyboardModifiers modifiers = {});

// Clicks the check box of the row as a mouse does (a press and a release on it), which ticks or
// unticks the row and then makes the click.
void clickCheckBox(QAbstractItemView* list, int row);

} // namespace ovra::test
