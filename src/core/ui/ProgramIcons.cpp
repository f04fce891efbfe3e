/*
 * Finds icons by theme name, falling back to the bundled copy, and builds a high-contrast variant:
 * every pixel is recoloured to one ink, with an alpha that grows with the pixel's darkness.
 */
#include "core/ui/ProgramIcons.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>

namespace ovra {

QIcon programIcon(const QString& name) {
    return QIcon::fromTheme(name,
                            QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".png")));
}

QIcon contrastIcon(const QString& name, const QColor& ink) {
    // How strongly a pixel's greyness turns into ink: the pale fill vanishes, the grey outlines
    // become solid.
    constexpr double kInkPerGrey = 2.5;
    const QIcon source = programIcon(name);
    QIcon contrast;
    // An icon that lists no sizes is drawn at 24 by 24.
    const QList<QSize> sizes =
        source.availableSizes().isEmpty() ? QList<QSize>{QSize(24, 24)} : source.availableSizes();
    for (const QSize& size : sizes) {
        const QImage pale = source.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QImage lines(pale.size(), QImage::Format_ARGB32);
        for (int y = 0; y < pale.height(); ++y) {
            for (int x = 0; x < pale.width(); ++x) {
                const QColor pixel = pale.pixelColor(x, y);
                QColor mark = ink;
                // A pixel of lightness 0.8 keeps (1 - 0.8) * 2.5 = 0.5 of its alpha; lightness 0.6
                // or darker keeps all of it; white keeps none.
                mark.setAlphaF(pixel.alphaF() *
                               std::min(1.0, (1 - pixel.lightnessF()) * kInkPerGrey));
                lines.setPixelColor(x, y, mark);
            }
        }
        contrast.addPixmap(QPixmap::fromImage(lines), QIcon::Normal);
        contrast.addPixmap(QPixmap::fromImage(lines), QIcon::Active);
        // The disabled state keeps the untouched pale image.
        contrast.addPixmap(QPixmap::fromImage(pale), QIcon::Disabled);
    }
    return contrast;
}

} // namespace ovra
