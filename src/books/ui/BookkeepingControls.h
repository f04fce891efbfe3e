#pragma once

#include "core/ui/BoldText.h"

#include <QString>
#include <functional>

class QAbstractItemView;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace ovra {

// A caption in bold, as the bookkeeping windows head their boxes.
QLabel* makeBoldLabel(const QString& objectName, QWidget* parent, const QString& caption);

// A frame with a bold caption holding two option buttons in regular type, named as a control
// array: the "Status" frame (fraStatus, optStatus_0 "Active", optStatus_1 "INACTIVE") and the
// "Account Type" frame (fraAccountType, optAccountType_0 "Expense", optAccountType_1 "Income").
struct OptionFrame {
    QGroupBox* frame;
    QRadioButton* first;
    QRadioButton* second;
};
OptionFrame makeStatusFrame(QWidget* parent);
OptionFrame makeAccountTypeFrame(QWidget* parent, bool stacked);

// Enter or Return on the list runs the action, as a double click does.
void onEnterKey(QAbstractItemView* list, std::function<void()> action);

} // namespace ovra
