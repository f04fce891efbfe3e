#include "core/ui/OneColumnTable.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace ovra {

QModelIndex OneColumnTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if ((action == MovePageDown || action == MovePageUp) && current.isValid()) {
        // A page holds its first row and the rows below it that it shows whole; a key moves to
        // the last of them, or from it to the first.
        const int wholeRows =
            viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize());
        const int step = std::max(1, wholeRows - 1);
        const int lastRow = model()->rowCount(rootIndex()) - 1;
        const int row = action == MovePageDown ? std::min(current.row() + step, lastRow)
                                               : std::max(current.row() - step, 0);
        return model()->index(row, current.column(), rootIndex());
    }
    // A table's Home and End keep to the row, as in a spreadsheet; a list's go to its first and
    // last rows, as Ctrl+Home and Ctrl+End go in a table.
    if (action == MoveHome || action == MoveEnd) {
        modifiers |= Qt::ControlModifier;
    }
    return QTableView::moveCursor(action, modifiers);
}

void OneColumnTable::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    showAWholeRowAtTheHead();
}

void OneColumnTable::updateGeometries() {
    QTableView::updateGeometries();
    showAWholeRowAtTheHead();
}

void OneColumnTable::showAWholeRowAtTheHead() {
    // Scrolled to its end row by row, a table shows its last row at the foot, part of the row
    // above the page at the head; the list shows the page's first row whole, as on any other
    // page, and the rest of the view empty.
    const QScrollBar* bar = verticalScrollBar();
    QHeaderView* rows = verticalHeader();
    if (verticalScrollMode() != ScrollPerItem || bar->maximum() == 0 ||
        bar->value() != bar->maximum()) {
        return;
    }
    const int shownFrom = rows->offset();
    rows->setOffsetToSectionPosition(bar->value());
    if (rows->offset() != shownFrom) {
        viewport()->update();
    }
}

} // namespace ovra
