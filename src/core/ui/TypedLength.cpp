#include "core/ui/TypedLength.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace ovra {

namespace {

// The multi-line box's limit. Text the program sets with setPlainText or clear arrives while the
// document keeps no undo step, which is how it is told from what the user types or pastes.
class TextLengthLimit final : public QObject {
public:
    TextLengthLimit(QPlainTextEdit* box, int maxLength)
        : QObject(box), box_(box), maxLength_(maxLength), lengthBefore_(box->toPlainText().size()) {
        connect(box->document(), &QTextDocument::contentsChange, this,
                [this] { typed_ = box_->document()->isUndoRedoEnabled(); });
        connect(box, &QPlainTextEdit::textChanged, this, &TextLengthLimit::check);
    }

private:
    void check() {
        const qsizetype length = box_->toPlainText().size();
        const qsizetype allowed = std::max<qsizetype>(maxLength_, lengthBefore_);
        if (typed_ && length > allowed) {
            // The new text ends at the cursor: its last characters are the ones that do not fit.
            QTextCursor cursor = box_->textCursor();
            cursor.clearSelection();
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                                int(length - allowed));
            cursor.removeSelectedText();
            return;
        }
        lengthBefore_ = length;
    }

    QPlainTextEdit* box_;
    int maxLength_;
    qsizetype lengthBefore_;
    bool typed_ = false;
};

} // namespace

TypedLengthValidator::TypedLengthValidator(QLineEdit* box, int maxLength,
                                           const QString& typedPattern)
    : QValidator(box), box_(box), maxLength_(maxLength),
      typedText_(typedPattern.isEmpty() ? QString()
                                        : QRegularExpression::anchoredPattern(typedPattern)),
      lengthBefore_(box->text().size()) {
    connect(box, &QLineEdit::textChanged, this,
            [this](const QString& text) { lengthBefore_ = text.size(); });
}

QValidator::State TypedLengthValidator::validate(QString& input, int&) const {
    // setText leaves the box unmodified: what the program shows is never refused.
    if (!box_->isModified()) {
        return Acceptable;
    }
    if (!typedText_.pattern().isEmpty() && !typedText_.match(input).hasMatch()) {
        return Invalid;
    }
    return input.size() > maxLength_ && input.size() > lengthBefore_ ? Invalid : Acceptable;
}

void limitTypedLength(QLineEdit* box, int maxLength, const QString& typedPattern) {
    // A validator the box owns is replaced; one shared with other boxes is left to its owner.
    if (const QValidator* old = box->validator(); old && old->parent() == box) {
        delete old;
    }
    box->setValidator(new TypedLengthValidator(box, maxLength, typedPattern));
}

void limitTextLength(QPlainTextEdit* box, int maxLength) {
    new TextLengthLimit(box, maxLength);
}

} // namespace ovra
