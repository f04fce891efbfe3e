#pragma once

#include <QString>
#include <QWidget>
#include <utility>

namespace ovra {

// Creates a control with the objectName by which code and tests find it; the remaining arguments
// go to the control's constructor before its parent (a caption, for instance).
template <typename Widget, typename... Args>
Widget* makeNamed(const QString& objectName, QWidget* parent, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(objectName);
    return widget;
}

// The objectName of one element of a control array: element 0 of optStatus is "optStatus_0".
inline QString indexedName(const QString& name, int index) {
    return name + QLatin1Char('_') + QString::number(index);
}

} // namespace ovra
