/*
 * Draws the start-up window by hand: a fixed-size frameless splash centred on the primary screen,
 * with a title, a line graph, currency signs and a bottom notice line. Callers change the notice
 * through showNotice or showWaitNotice, and each repaints at once. Only the wait notice shows the
 * End button, and its click is passed on as endChosen.
 */
#include "shell/ui/SplashWindow.h"

#include "core/WindowPlacement.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace ovra {

namespace {

// Positions in this file are in twips, fifteen to a pixel, so at(4830, 3315) is the point (322,
// 221).
QPointF at(int x, int y) {
    return QPointF(x / 15.0, y / 15.0);
}

QFont splashFont(double points, bool bold, bool italic = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmStart"));
    setFixedSize(twips(5790), twips(3660));
    // The wait cursor covers the whole window, but the End button sets its own arrow so it still
    // looks clickable.
    setCursor(Qt::WaitCursor);
    end_ = new QPushButton(QStringLiteral("&End"), this);
    end_->setObjectName(QStringLiteral("cmdEnd"));
    end_->setCursor(Qt::ArrowCursor);
    // The button sits in the bottom strip at the right, from (322, 221) to (384, 243) pixels.
    end_->setGeometry(QRectF(at(4830, 3315), at(5760, 3645)).toRect());
    end_->hide();
    connect(end_, &QPushButton::clicked, this, &SplashWindow::endChosen);
    // Without a primary screen the window stays where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void SplashWindow::showNotice(const QString& notice) {
    notice_ = notice;
    end_->hide();
    repaint();
}

void SplashWindow::showWaitNotice(const QString& notice) {
    notice_ = notice;
    end_->show();
    repaint();
}

QString SplashWindow::notice() const {
    return notice_.isEmpty() ? QStringLiteral("Orders, customers and books for the small business")
                             : notice_;
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 160));
    const QColor yellow(255, 255, 0);

    painter.setPen(yellow);
    painter.setFont(splashFont(18, true));
    painter.drawText(QRectF(at(240, 120), at(4500, 720)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Ovra Small Business"));
    painter.setFont(splashFont(12, true));
    painter.drawText(QRectF(at(4560, 120), at(5640, 720)), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("2005"));

    const QPointF graph[] = {at(360, 2640),  at(1560, 1920), at(2040, 2040), at(2640, 1680),
                             at(3240, 1800), at(3720, 1560), at(4680, 1680), at(5400, 1200)};
    painter.setPen(QPen(yellow, 3));
    painter.drawPolyline(graph, int(std::size(graph)));

    painter.setPen(Qt::white);
    painter.setFont(splashFont(13.5, true, true));
    painter.drawText(at(480, 1560), QStringLiteral("Customers"));
    painter.drawText(at(2280, 1440), QStringLiteral("Orders"));
    painter.drawText(at(3960, 1320), QStringLiteral("Profit"));
    painter.setFont(splashFont(18, true));
    painter.drawText(at(1200, 2400), QStringLiteral("$"));
    painter.drawText(at(2760, 2280), QString(QChar(0x00A3)));
    painter.drawText(at(4320, 2160), QString(QChar(0x20AC)));

    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(at(0, 2880), at(5790, 2880));
    const QRectF band(at(0, 2895), at(5790, 3300));
    painter.fillRect(band, QColor(0, 128, 0));
    painter.setFont(splashFont(10, true));
    // The version text is inset 12 pixels from the band's right edge.
    painter.drawText(band.adjusted(0, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Version 6.0"));
    painter.setFont(splashFont(8, false));
    // Beside the End button the notice keeps to its left, on two lines when it must.
    const int noticeRight = end_->isVisible() ? 4800 : 5790;
    // The button starts at 4830 twips, so ending the notice at 4800 leaves 30 twips, two pixels,
    // between them; without the button the notice spans the full 5790 width.
    painter.drawText(QRectF(at(60, 3300), at(noticeRight, 3660)),
                     Qt::AlignCenter | Qt::TextWordWrap, notice());
}

} // namespace ovra
