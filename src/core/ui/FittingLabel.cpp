#include "core/ui/FittingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <algorithm>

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
    QFont fitted = font();
    if (fitted.pointSizeF() <= 0) {
        fitted.setPointSizeF(QFontInfo(fitted).pointSizeF());
    }
    const int room = textRoom();
    double width = QFontMetricsF(fitted).horizontalAdvance(text());
    // The advance scales almost in proportion to the size, so one step lands close; the loop takes
    // the last fractions off where rounding left the text a hair too wide.
    while (width > room && room > 0 && fitted.pointSizeF() > 1) {
        const double scaled = fitted.pointSizeF() * room / width;
        fitted.setPointSizeF(std::max(1.0, std::min(scaled, fitted.pointSizeF() - 0.25)));
        width = QFontMetricsF(fitted).horizontalAdvance(text());
    }
    return fitted;
}

QSize FittingLabel::sizeHint() const {
    const QMargins frame = contentsMargins();
    return {roomWidth_ + 2 * margin() + frame.left() + frame.right(), QLabel::sizeHint().height()};
}

QSize FittingLabel::minimumSizeHint() const {
    return sizeHint();
}

void FittingLabel::paintEvent(QPaintEvent* event) {
    const QFont fitted = drawnFont();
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
