#pragma once

#include <QRegularExpression>
#include <QString>
#include <QValidator>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Length limits that govern what the user types, never what the program shows. A stored order
// number, a computed amount or a stored rate may be longer than the box lets a user type; it is
// shown whole, and saved as it was when the user leaves it alone.
namespace ovra {

// Refuses a typed or pasted change that leaves the box longer than maxLength characters and
// longer than it was, or, with a pattern, that does not match it whole: a paste too long for the
// box is refused whole rather than cut, and the user is told at once beside the box
// (lengthLimitText), so no typed character is dropped without a word. Text the program sets passes
// as it is.
class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(QLineEdit* box, int maxLength, const QString& typedPattern = {});
    State validate(QString& input, int& position) const override;

private:
    QLineEdit* box_;
    int maxLength_;
    QRegularExpression typedText_;
    qsizetype lengthBefore_ = 0;
    mutable bool refusedForLength_ = false;
};

// Puts a typing limit (and optionally a pattern typed text must match, "[0-9]*") on the box,
// replacing any validator it had.
void limitTypedLength(QLineEdit* box, int maxLength, const QString& typedPattern = {});

// The same for a multi-line box: typing or pasting beyond the limit keeps only as much of the
// new text as fits, as a line edit's limit does, and says so in the same way.
void limitTextLength(QPlainTextEdit* box, int maxLength);

// What the limit's message calls the box and what it suggests: "Tax", "type 1234.50 without $
// and ,". Without a caption the box goes by its label's text, or "This box".
void describeTypedLength(QWidget* box, const QString& caption, const QString& hint = {});

// "Tax holds 7 characters: type 1234.50 without $ and ,", "Notes holds 255 characters."
QString lengthLimitText(const QWidget* box, int maxLength);

} // namespace ovra
