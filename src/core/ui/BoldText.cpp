/*
 * Sets bold on a copy of the widget's font. boldCaption bolds a group box, then clears bold on its
 * direct children, which would otherwise inherit it.
 */
#include "core/ui/BoldText.h"

#include <QGroupBox>

namespace ovra {

void setBold(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void boldCaption(QGroupBox* frame) {
    setBold(frame, true);
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        setBold(child, false);
    }
}

} // namespace ovra
