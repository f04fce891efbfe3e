/*
 * Helpers for the catalogue windows' keyed lists and the fixed-pitch column headings above them.
 * Each QListWidget row stores its key under Qt::UserRole, so keys are read back, and rows found,
 * by scanning the rows. The selected row is read from the selection model. Programmatic selection
 * and removal run with signals blocked, so the caller decides when the Click work runs. Widths are
 * measured in 'M' characters of the fixed-pitch font.
 */
#include "products/ui/CatalogueLists.h"

#include "core/ui/DialogControls.h"
#include "core/ui/FixedPitchFont.h"
#include "platform/ui/NamedWidget.h"
#include "products/ui/KeyedListModel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QSignalBlocker>

namespace ovra {

void showLines(QListWidget* list, const std::vector<CatalogueEntry>& lines) {
    const QSignalBlocker muted(list);
    list->clear();
    // The ALL LINES row carries key 0, the same value selectedKey returns when nothing is
    // selected.
    addEntry(list, {0, QStringLiteral("ALL LINES"), true});
    for (const CatalogueEntry& line : lines) {
        addEntry(list, line);
    }
}

void showStyles(QListWidget* list, const std::vector<CatalogueEntry>& styles) {
    const QSignalBlocker muted(list);
    list->clear();
    for (const CatalogueEntry& style : styles) {
        addEntry(list, style);
    }
}

QListView* makeItemList(QWidget* parent, KeyedListModel* model, int rowLength, int rows) {
    QListView* list = makeRowList(QStringLiteral("lstItems"), parent, model);
    list->setFont(FixedPitchFont());
    setFixedPitchListSize(list, rowLength, rows);
    return list;
}

void setFixedPitchListSize(QAbstractItemView* list, int characters, int rows) {
    // Four characters more leave room for the frame and the scroll bar.
    const QFontMetrics fixed(FixedPitchFont());
    // For example, 60 characters measures a string of 64 Ms, and the height is the font height
    // times the row count.
    list->setMinimumSize(fixed.horizontalAdvance(QString(characters + 4, QLatin1Char('M'))),
                         fixed.height() * rows);
}

qint64 selectedKey(const QListWidget* list) {
    const int row = selectedRow(list);
    // The key is the one addEntry stored under Qt::UserRole.
    return row < 0 ? 0 : list->item(row)->data(Qt::UserRole).toLongLong();
}

bool hasSelection(const QListWidget* list) {
    return selectedRow(list) >= 0;
}

void onEntryChosen(QListWidget* list, std::function<void()> action) {
    // A selection change that leaves nothing selected, such as a Ctrl+click deselect, does not run
    // the action.
    onSelectionChanged(list, [list, action = std::move(action)] {
        if (hasSelection(list)) {
            action();
        }
    });
}

void addEntry(QListWidget* list, const CatalogueEntry& entry) {
    addEntry(list, entry.active ? entry.description : entry.description + QLatin1Char('*'),
             entry.key);
}

void addEntry(QListWidget* list, const QString& text, qint64 key) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, key);
}

int rowOfKey(const QListWidget* list, qint64 key) {
    // Linear scan in row order, so the first matching row wins if a key repeats.
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toLongLong() == key) {
            return row;
        }
    }
    return -1;
}

void selectRowQuietly(QListWidget* list, int row) {
    const QSignalBlocker muted(list);
    // For -1 the selection is also cleared, so selectedRow then reports -1 and selectedKey reports
    // 0.
    list->setCurrentRow(row);
    if (row < 0) {
        list->clearSelection();
    }
}

void selectRowQuietly(QAbstractItemView* list, int row) {
    // The view's selection changes are signalled by its selection model, so that model is what
    // gets muted.
    const QSignalBlocker muted(list->selectionModel());
    const QModelIndex index = list->model()->index(row, 0);
    // ClearAndSelect replaces any earlier selection with this single row, and the row is also made
    // current.
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(index);
}

int selectedRow(const QAbstractItemView* list) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    // When several indexes are selected, the first one listed gives the row.
    return selected.isEmpty() ? -1 : selected.first().row();
}

// For example, removing row 2 of 3 leaves a count of 2, so row 1 is chosen; removing row 0 of 3
// keeps row 0; removing the only row gives -1.
int rowAfterRemoval(int removed, int count) {
    if (removed < count) {
        return removed;
    }
    return count > 0 ? count - 1 : -1;
}

int removeRowQuietly(QListWidget* list, int row) {
    {
        const QSignalBlocker muted(list);
        delete list->takeItem(row);
    }
    return rowAfterRemoval(row, list->count());
}

namespace {

int columnsWidth(int columns) {
    return QFontMetrics(FixedPitchFont()).horizontalAdvance(QString(columns, QLatin1Char('M')));
}

} // namespace

QLabel* columnHeading(const QString& name, QWidget* parent, const QString& caption, int columns,
                      Qt::Alignment alignment) {
    auto* label = makeNamed<QLabel>(name, parent, caption);
    setColumnWidth(label, columns);
    label->setAlignment(alignment | Qt::AlignBottom);
    return label;
}

QLabel* colorHeading(const QString& name, QWidget* parent, const QString& caption, int columns) {
    // Made one column wider with a one-column right margin, so the text area keeps the column's
    // width while the box reaches a place into the gap before it.
    QLabel* label = columnHeading(name, parent, caption, columns + 1, Qt::AlignRight);
    label->setContentsMargins(0, 0, columnsWidth(1), 0);
    return label;
}

void setColumnWidth(QLabel* heading, int columns) {
    heading->setFixedWidth(columnsWidth(columns));
}

} // namespace ovra
