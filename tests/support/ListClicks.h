#pragma once

class QAbstractItemView;

namespace ovra::test {

// Clicks the row as a mouse does: a press and a release on the list's viewport in the middle of
// the row, which Qt turns into a move of the current row followed by the selection. The list's
// window is shown first, since a list lays out its rows only once it is shown.
void clickRow(QAbstractItemView* list, int row);

} // namespace ovra::test
