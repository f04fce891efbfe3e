#include "core/ui/TypedLength.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

namespace ovra {

namespace {

// Tells the user beside the box, without stopping the typing, that a keystroke or paste was not
// taken for the box's limit.
void tell(QWidget* box, int maxLength) {
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), lengthLimitText(box, maxLength),
                       box);
}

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
            tell(box_, maxLength_);
            return;
        }
        lengthBefore_ = length;
    }

    QPlainTextEdit* box_;
    int maxLength_;
    qsizetype lengthBefore_;
    bool typed_ = false;
};

constexpr char kCaption[] = "lengthLimitCaption";
constexpr char kHint[] = "lengthLimitHint";

// The box's name for the message: the one given, or its label's text without the access key's
// "&" and the closing ":".
QString captionOf(const QWidget* box) {
    if (const QString given = box->property(kCaption).toString(); !given.isEmpty()) {
        return given;
    }
    for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() == box) {
            QString text = label->text().remove(QLatin1Char('&')).trimmed();
            while (text.endsWith(QLatin1Char(':'))) {
                text.chop(1);
            }
            if (!text.isEmpty()) {
                return text;
            }
        }
    }
    return QStringLiteral("This box");
}

} // namespace

TypedLengthValidator::TypedLengthValidator(QLineEdit* box, int maxLength,
                                           const QString& typedPattern)
    : QValidator(box), box_(box), maxLength_(maxLength),
      typedText_(typedPattern.isEmpty() ? QString()
                                        : QRegularExpression::anchoredPattern(typedPattern)),
      lengthBefore_(box->text().size()) {
    connect(box, &QLineEdit::textChanged, this,
            [this](const QString& text) { lengthBefore_ = text.size(); });
    connect(box, &QLineEdit::inputRejected, this, [this] {
        if (refusedForLength_) {
            tell(box_, maxLength_);
        }
    });
}

QValidator::State TypedLengthValidator::validate(QString& input, int&) const {
    // setText leaves the box unmodified: what the program shows is never refused.
    refusedForLength_ = false;
    if (!box_->isModified()) {
        return Acceptable;
    }
    if (!typedText_.pattern().isEmpty() && !typedText_.match(input).hasMatch()) {
        return Invalid;
    }
    refusedForLength_ = input.size() > maxLength_ && input.size() > lengthBefore_;
    return refusedForLength_ ? Invalid : Acceptable;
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

void describeTypedLength(QWidget* box, const QString& caption, const QString& hint) {
    box->setProperty(kCaption, caption);
    box->setProperty(kHint, hint);
}

QString lengthLimitText(const QWidget* box, int maxLength) {
    const QString hint = box->property(kHint).toString();
    return QStringLiteral("%1 holds %2 characters").arg(captionOf(box)).arg(maxLength) +
           (hint.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + hint);
}

} // namespace ovra
