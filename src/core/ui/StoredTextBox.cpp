/*
 * Shows a long stored text cut short in a plain-text box while keeping the whole text for saving.
 * A child object with a known name holds the whole text and makes the box read-only. boxText looks
 * for that child first. Any later change of the box's text ends the child and restores the box's
 * earlier read-only state.
 */
#include "core/ui/StoredTextBox.h"

#include "core/NumberFormatting.h"
#include "platform/Messages.h"

#include <QPlainTextEdit>

namespace ovra {

namespace {

const QString kCutTextName = QStringLiteral("cutStoredText");

// A stored text the box shows cut: kept whole for the save while the box shows it. Any other
// text the program puts in the box ends it.
class CutStoredText final : public QObject {
public:
    CutStoredText(QPlainTextEdit* box, QString whole)
        : QObject(box), box_(box), whole_(std::move(whole)), wasReadOnly_(box->isReadOnly()) {
        setObjectName(kCutTextName);
        // The cut text is set before textChanged is connected, so showing it does not end the
        // holder at once.
        box->setPlainText(whole_.left(kLongestShownText));
        box->setReadOnly(true);
        connect(box, &QPlainTextEdit::textChanged, this, &CutStoredText::end);
    }

    const QString& whole() const { return whole_; }

    void end() {
        // The holder disconnects first, so restoring the box cannot call end again. Its name is
        // cleared so cutTextOf stops finding it before deleteLater removes it.
        disconnect(box_, nullptr, this, nullptr);
        setObjectName(QString());
        box_->setReadOnly(wasReadOnly_);
        deleteLater();
    }

private:
    QPlainTextEdit* box_;
    QString whole_;
    bool wasReadOnly_;
};

CutStoredText* cutTextOf(const QPlainTextEdit* box) {
    return dynamic_cast<CutStoredText*>(
        box->findChild<QObject*>(kCutTextName, Qt::FindDirectChildrenOnly));
}

} // namespace

void showStoredText(QPlainTextEdit* box, const QString& stored, const QString& field,
                    Messages& messages) {
    if (CutStoredText* cut = cutTextOf(box)) {
        // An earlier holder is ended first, so its read-only state comes back before the new text
        // is judged.
        cut->end();
    }
    if (stored.size() <= kLongestShownText) {
        box->setPlainText(stored);
        return;
    }
    new CutStoredText(box, stored);
    const QString picture = QStringLiteral("#,##0");
    messages.warning(
        QStringLiteral("%1: the stored text is %2 characters long, more than the %3 a box shows. "
                       "It is shown cut to its first %3 characters and cannot be changed here; it "
                       "is kept as it is stored.")
            .arg(field, FormatPicture(qint64(stored.size()), picture),
                 FormatPicture(qint64(kLongestShownText), picture)),
        QStringLiteral("Stored Text Too Long"));
}

QString boxText(const QPlainTextEdit* box) {
    const CutStoredText* cut = cutTextOf(box);
    return cut ? cut->whole() : box->toPlainText();
}

} // namespace ovra
