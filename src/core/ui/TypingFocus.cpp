/*
 * Remembers, across the whole program, the last editable box to get focus. After a dialog, focus
 * goes back to that box when a button has taken it. followTypingFocus must have run for that
 * fallback to be known. The constructor prefers the window's current focus widget when it is a
 * typing box.
 */
#include "core/ui/TypingFocus.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ovra {

namespace {

QPointer<QWidget>& lastBox() {
    // A QPointer, so a box deleted since reads as null rather than dangling.
    static QPointer<QWidget> box;
    return box;
}

bool isTypingBox(const QWidget* widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        // A combo counts only when editable, and a text edit only when not read-only; any line
        // edit or spin box counts.
        return combo->isEditable();
    }
    const auto* textEdit = qobject_cast<const QTextEdit*>(widget);
    const auto* plainEdit = qobject_cast<const QPlainTextEdit*>(widget);
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || (textEdit && !textEdit->isReadOnly()) ||
           (plainEdit && !plainEdit->isReadOnly());
}

} // namespace

void followTypingFocus() {
    static bool following = false;
    if (following || !qApp) {
        return;
    }
    following = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (now && isTypingBox(now)) {
            lastBox() = now;
        }
    });
}

TypingFocus::TypingFocus(const QWidget* opener) {
    if (!opener) {
        return;
    }
    const QWidget* window = opener->window();
    QWidget* focused = window->focusWidget();
    if (focused && isTypingBox(focused)) {
        box_ = focused;
    } else if (lastBox() && lastBox()->window() == window) {
        box_ = lastBox();
    }
}

void TypingFocus::giveBack() const {
    // A box that is now gone, hidden or disabled is left alone, and the focus moves only off a
    // button.
    if (!box_ || !box_->isVisible() || !box_->isEnabled()) {
        return;
    }
    const QWidget* focused = box_->window()->focusWidget();
    if (qobject_cast<const QAbstractButton*>(focused)) {
        box_->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace ovra
