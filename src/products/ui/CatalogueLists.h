#pragma once

#include "products/CatalogueQueries.h"

#include <QString>
#include <Qt>

class QLabel;
class QListWidget;
class QWidget;

// The short lists of the catalogue windows (lines, styles, transactions), each entry carrying its
// row's key as the original's list boxes carried item data, and the column headings over the
// fixed-pitch lists.
namespace ovra {

// The key of the selected entry; 0 when none is selected.
qint64 selectedKey(const QListWidget* list);
bool hasSelection(const QListWidget* list);
// A line or style by description, with "*" after an inactive one.
void addEntry(QListWidget* list, const CatalogueEntry& entry);
// The first row carrying the key, or -1.
int rowOfKey(const QListWidget* list, qint64 key);
// The row to select once one was removed: the one now at its place, else the one before it, else
// none (-1).
int rowAfterRemoval(int removed, int count);

// A column heading as wide as its column of the fixed-pitch rows below it.
QLabel* columnHeading(const QString& name, QWidget* parent, const QString& caption, int columns,
                      Qt::Alignment alignment = Qt::AlignLeft);
// Makes a heading as wide as another number of columns.
void setColumnWidth(QLabel* heading, int columns);

} // namespace ovra
