/*
 * Cuts a plain-text box to its first maxLength characters after each change, leaving the cursor at
 * the end.
 */
#include "core/ui/TextLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace ovra {

void limitTextLength(QPlainTextEdit* box, int maxLength) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() <= maxLength) {
            return;
        }
        // This re-emits textChanged; that pass finds the text within the limit and returns.
        box->setPlainText(text.left(maxLength));
        box->moveCursor(QTextCursor::End);
    });
}

} // namespace ovra
