/*
 * Gives each box its own event filter that queues a selection on every focus-in. The queued call
 * runs after the widget's own focus and mouse handling, and it does nothing if the focus has
 * already moved on. The selection runs from the start of the text to its last non-space character.
 */
#include "core/ui/SelectOnFocus.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace ovra {

namespace {

qsizetype lengthWithoutTrailingBlanks(const QString& text) {
    qsizetype length = text.size();
    // Only plain spaces are trimmed, so tabs and newlines count as text; an all-space text gives 0
    // and selects nothing.
    while (length > 0 && text.at(length - 1) == QLatin1Char(' ')) {
        --length;
    }
    return length;
}

void selectUpToLastNonBlank(QWidget* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        // An editable combo is selected through its line edit; a non-editable one has none, so
        // nothing is selected.
        box = combo->lineEdit();
    }
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setSelection(0, int(lengthWithoutTrailingBlanks(line->text())));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(int(lengthWithoutTrailingBlanks(plain->toPlainText())),
                           QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

class SelectOnFocusFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                box,
                [box] {
                    if (box->hasFocus()) {
                        selectUpToLastNonBlank(box);
                    }
                },
                Qt::QueuedConnection);
        }
        // The event is never consumed, so the box still handles its own focus.
        return false;
    }
};

} // namespace

void selectTextOnFocus(std::initializer_list<QWidget*> boxes) {
    for (QWidget* box : boxes) {
        box->installEventFilter(new SelectOnFocusFilter(box));
    }
}

} // namespace ovra
