#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <type_traits>
#include <utility>

namespace ovra {

// Creates a control with the objectName by which code and tests find it; the remaining arguments
// go to the control's constructor before its parent (a caption, for instance).
template <typename Widget, typename... Args>
Widget* makeNamed(const QString& objectName, QWidget* parent, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(objectName);
    // Labels show stored and typed text (names, addresses, a lock's holder) as it was written,
    // never as markup: a company stored as "<b>Acme</b>" reads just so.
    if constexpr (std::is_base_of_v<QLabel, Widget>) {
        widget->setTextFormat(Qt::PlainText);
    }
    return widget;
}

// A label that needs no name of its own, showing its text as written like every other label.
inline QLabel* makePlainLabel(QWidget* parent, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The objectName of one element of a control array: element 0 of optStatus is "optStatus_0".
inline QString indexedName(const QString& name, int index) {
    return name + QLatin1Char('_') + QString::number(index);
}

} // namespace ovra
