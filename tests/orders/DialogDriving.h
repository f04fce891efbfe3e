#pragma once

#include "NamedControl.h"

#include <QDialog>
#include <QPushButton>
#include <functional>

// Driving the order dialogs as a user does in the tests: controls found by objectName, modal
// dialogs answered in place of being shown.
namespace ovra::test::orders {

using test::control;

inline void click(QWidget& window, const char* name) {
    control<QPushButton>(window, name)->click();
}

// A dialog runner for AppState::runDialog: acts on each dialog RunModal would show and returns
// the result the user's clicks gave it.
inline std::function<int(QDialog&)> answeredBy(std::function<void(QDialog&)> act) {
    return [act = std::move(act)](QDialog& dialog) {
        act(dialog);
        return dialog.result();
    };
}

} // namespace ovra::test::orders
