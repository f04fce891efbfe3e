/*
 * Finds the button whose marked caption letter matches an Alt key press in a window.
 */
#include "shell/ui/WindowAccessKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>

namespace ovra {

QAbstractButton* accessKeyButton(const QWidget* window, const QKeyEvent* key) {
    // Any modifier besides Alt, Shift included, means no match; key must not be null.
    if (!window || key->modifiers() != Qt::AltModifier) {
        return nullptr;
    }
    const QKeySequence pressed(key->keyCombination());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed) {
            return button;
        }
    }
    return nullptr;
}

} // namespace ovra
