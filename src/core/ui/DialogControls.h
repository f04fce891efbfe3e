#pragma once

#include "core/ui/BoldText.h"

#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractItemModel;
class QAbstractItemView;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QTableView;
class QPlainTextEdit;
class QRadioButton;
class QScrollBar;
class QWidget;

// Controls many windows build the same way.
namespace ovra {

// A text box into which the user types at most maxLength characters, as the stored field holds;
// text the program sets is shown whole.
QLineEdit* makeLimitedBox(const QString& objectName, QWidget* parent, int maxLength);

// A box of several lines that the user types notes into; Tab leaves it for the next control, as
// it leaves every other box, rather than typing a tab character.
QPlainTextEdit* makeNotesBox(const QString& objectName, QWidget* parent);

// A read-only list of the model's rows, one selected at a time; its rows are of one height, so
// that a list of thousands lays out at once.
QListView* makeRowList(const QString& objectName, QWidget* parent, QAbstractItemModel* model);
// The row selected in such a list, -1 when none is.
int selectedRow(const QListView* list);
// The same list for hundreds of thousands of rows: a table of one column with neither headers nor
// grid, which looks and answers as the list does, but places its rows of one height by arithmetic
// where a list view lays out every row again after each change of its model.
QTableView* makeLongRowList(const QString& objectName, QWidget* parent, QAbstractItemModel* model);

// A vertical scroll bar no taller than its two arrows: it steps a value up or down by one, as
// the date pickers' bars and the size order's bar do.
QScrollBar* makeStepBar(const QString& objectName, QWidget* parent);

// A caption in bold, as windows head their boxes and lists.
QLabel* makeBoldLabel(const QString& objectName, QWidget* parent, const QString& caption);

// A frame with a bold caption holding two option buttons in regular type, named as a control
// array (optionName_0, optionName_1), side by side or one above the other.
struct OptionFrame {
    QGroupBox* frame;
    QRadioButton* first;
    QRadioButton* second;
};
OptionFrame makeOptionFrame(QWidget* parent, const QString& frameName, const QString& caption,
                            const QString& optionName, const QString& first, const QString& second,
                            bool stacked = false);
// The "Status" frame: fraStatus with optStatus_0 "Active" and optStatus_1 "INACTIVE".
OptionFrame makeStatusFrame(QWidget* parent);

// A row with the leading controls at its left edge and the trailing ones at its right, as a
// dialog's buttons (OK, Cancel) sit at its right.
QHBoxLayout* makeSplitRow(std::initializer_list<QWidget*> leading,
                          std::initializer_list<QWidget*> trailing);

// Enter or Return on the control runs the action: on a list what a double click does, in a box
// what the box is filled in for.
void onEnterKey(QWidget* control, std::function<void()> action);

// The action runs whenever the list's selection changes, by mouse, keys or code, and reads the
// selection as it stands: a mouse press moves the current row before it selects, so a reaction to
// the current row alone would find nothing selected yet. Muting the list (a QListWidget) or its
// selection model (any other list) mutes the action.
void onSelectionChanged(QAbstractItemView* list, std::function<void()> action);

} // namespace ovra
