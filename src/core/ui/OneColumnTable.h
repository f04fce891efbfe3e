#pragma once

#include <QTableView>

namespace ovra {

// A table of one column and rows of one height that answers the keys and shows its rows as a
// list view does (makeLongRowList): Home and End go to its first and last rows, Page Down and
// Page Up move by the rows a page holds whole less one, and at the end of its range a whole row
// heads the view, where a table moves by the rows a page reaches and shows its last row at the
// foot below part of another.
class OneColumnTable final : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void showAWholeRowAtTheHead();
};

} // namespace ovra
