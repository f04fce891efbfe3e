/*
 * Decides, for a shortcut-override key event, whether the focused widget keeps an editing key
 * rather than letting a menu shortcut take it. Editable text inputs keep copy, cut, paste, select
 * all, undo, redo, save, bold and italic. Item views keep only copy and select all. Every other
 * widget keeps no key.
 */
#include "shell/ui/EditingKeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ovra {

namespace {

// An editable combo box counts as text input; a combo box that is not editable does not.
bool isTextInput(QWidget* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->isEditable();
    }
    return qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
           qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
}

bool matchesAny(QKeyEvent* key, std::initializer_list<QKeySequence::StandardKey> keys) {
    for (const auto standard : keys) {
        if (key->matches(standard)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool keepsEditingKey(QObject* target, QEvent* shortcutOverride) {
    auto* widget = qobject_cast<QWidget*>(target);
    // Only the widget holding the focus keeps a key; an event that reaches a parent or any other
    // widget returns false.
    if (!widget || widget != QApplication::focusWidget()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(shortcutOverride);
    if (isTextInput(widget)) {
        return matchesAny(key, {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo,
                                QKeySequence::Save, QKeySequence::Bold, QKeySequence::Italic});
    }
    if (qobject_cast<QAbstractItemView*>(widget)) {
        return matchesAny(key, {QKeySequence::Copy, QKeySequence::SelectAll});
    }
    return false;
}

} // namespace ovra
