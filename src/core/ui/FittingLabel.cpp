/*
 * Paints a plain-text label in a font that fittingFont shrinks whenever the text is wider than the
 * room between the label's margins. Its size hint reserves only the width that setRoomFor measured
 * for a sample text.
 */
#include "core/ui/FittingLabel.h"

#include "core/ui/FittingFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace ovra {

FittingLabel::FittingLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

FittingLabel::FittingLabel(const QString& text, QWidget* parent) : FittingLabel(parent) {
    setText(text);
}

void FittingLabel::setRoomFor(const QString& text) {
    roomWidth_ = qCeil(QFontMetricsF(font()).horizontalAdvance(text));
    updateGeometry();
}

int FittingLabel::textRoom() const {
    return contentsRect().width() - 2 * margin();
}

QFont FittingLabel::drawnFont() const {
    return fittingFont(font(), text(), textRoom());
}

QSize FittingLabel::sizeHint() const {
    const QMargins frame = contentsMargins();
    return {roomWidth_ + 2 * margin() + frame.left() + frame.right(), QLabel::sizeHint().height()};
}

// The minimum equals the hint, so a layout cannot squeeze the label below the reserved room.
QSize FittingLabel::minimumSizeHint() const {
    return sizeHint();
}

void FittingLabel::paintEvent(QPaintEvent* event) {
    const QFont fitted = drawnFont();
    // An unchanged advance means the text fitted and the font came back as it was, so QLabel
    // paints it. Otherwise the frame and the text are drawn here, in the smaller font, inside the
    // margins.
    if (QFontMetricsF(fitted).horizontalAdvance(text()) ==
        QFontMetricsF(font()).horizontalAdvance(text())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(fitted);
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, box, int(alignment()), palette(), isEnabled(), text(),
                          foregroundRole());
}

} // namespace ovra
