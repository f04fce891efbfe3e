/*
 * Chains each control to the next in the list; an empty or one-control list changes nothing.
 */
#include "core/ui/TabOrder.h"

#include <QWidget>

namespace ovra {

void chainTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

} // namespace ovra
