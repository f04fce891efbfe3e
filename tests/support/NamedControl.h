#pragma once

#include <QString>
#include <QWidget>

namespace ovra::test {

// The window's control of that objectName, found as a user's eye finds it. A missing control (or
// window) ends the run with its name: every later step would only crash on it.
template <typename Control> Control* control(const QWidget* window, const QString& name) {
    auto* found = window ? window->findChild<Control*>(name) : nullptr;
    if (!found) {
        qFatal("no control %s", qPrintable(name));
    }
    return found;
}

template <typename Control> Control* control(const QWidget& window, const QString& name) {
    return control<Control>(&window, name);
}

} // namespace ovra::test
