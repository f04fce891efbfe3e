#pragma once

#include "products/CatalogueQueries.h"

#include <QString>
#include <Qt>
#include <functional>
#include <vector>

class QAbstractItemView;
class QLabel;
class QListView;
class QListWidget;
class QWidget;

// The short lists of the catalogue windows (lines, styles, transactions), each entry carrying its
// row's key, and the column headings over the fixed-pitch lists. What is selected is read from the
// selection itself, never from the current row, which a mouse press moves before it selects.
namespace ovra {

class KeyedListModel;

// "ALL LINES" and then the lines given (read by `lines`), the signals muted.
void showLines(QListWidget* list, const std::vector<CatalogueEntry>& lines);
// The styles given (read by `styles`), the signals muted.
void showStyles(QListWidget* list, const std::vector<CatalogueEntry>& styles);

// lstItems: the items in fixed pitch over the model, wide enough for rows of rowLength characters
// and high enough for so many of them.
QListView* makeItemList(QWidget* parent, KeyedListModel* model, int rowLength, int rows);
// A fixed-pitch list as wide as rows of so many characters, and as high as so many rows.
void setFixedPitchListSize(QAbstractItemView* list, int characters, int rows);

// The key of the selected entry; 0 when none is selected.
qint64 selectedKey(const QListWidget* list);
bool hasSelection(const QListWidget* list);
// Runs `action` whenever a row is chosen, by click or key; a row left unselected (a Ctrl+click)
// keeps what the window showed for it.
void onEntryChosen(QListWidget* list, std::function<void()> action);
// A line or style by description, with "*" after an inactive one.
void addEntry(QListWidget* list, const CatalogueEntry& entry);
// Any row text carrying its key.
void addEntry(QListWidget* list, const QString& text, qint64 key);
// The first row carrying the key, or -1.
int rowOfKey(const QListWidget* list, qint64 key);
// Makes the row current and selected without the list's signals, so that the caller runs the
// list's Click itself, or leaves it muted; -1 leaves no row selected.
void selectRowQuietly(QListWidget* list, int row);
void selectRowQuietly(QAbstractItemView* list, int row);
// The selected row of a list, or -1.
int selectedRow(const QAbstractItemView* list);
// The row to select once one was removed: the one now at its place, else the one before it, else
// none (-1).
int rowAfterRemoval(int removed, int count);
// Removes the row without the list's signals and returns the row to select in its stead
// (rowAfterRemoval), so that the caller runs the list's Click once, on that row.
int removeRowQuietly(QListWidget* list, int row);

// A column heading as wide as its column of the fixed-pitch rows below it.
QLabel* columnHeading(const QString& name, QWidget* parent, const QString& caption, int columns,
                      Qt::Alignment alignment = Qt::AlignLeft);
// The heading over a column of colour codes, which take at most three of its places: it reaches a
// place into the gap before the column (the heading before it is a place narrower) and its title
// ends a place early, so that a title as wide as the column stands apart from the next heading.
QLabel* colorHeading(const QString& name, QWidget* parent, const QString& caption, int columns);
// Makes a heading as wide as another number of columns.
void setColumnWidth(QLabel* heading, int columns);

} // namespace ovra
