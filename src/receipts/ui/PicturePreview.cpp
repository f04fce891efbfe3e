/*
 * Converts twip rectangles to pixels at fifteen twips a pixel and draws pictures stretched over
 * labels placed at them. PreviewBox keeps a fixed size taken from its twips. showLoaded clears
 * both labels, then shows either the refusal in the error label or the picture fitted into the box
 * and centred, working in twips and converting to pixels once at the end.
 */
#include "receipts/ui/PicturePreview.h"

#include "core/ui/BoldText.h"
#include "platform/ui/NamedWidget.h"
#include "receipts/GraphicGeometry.h"
#include "receipts/PictureFile.h"

#include <QLabel>
#include <QPixmap>
#include <cmath>

namespace ovra {

namespace {

constexpr double kTwipsPerPixel = 15;

int pixelsOf(int twips) {
    // Rounds half away from zero: 22 twips is 1.47 pixels and gives 1, while 23 twips is 1.53 and
    // gives 2.
    return int(std::lround(twips / kTwipsPerPixel));
}

} // namespace

QRect pixelsOfTwips(const QRect& twips) {
    // Width and height stay at least one pixel, so a 7-twip picture still gets a label; the corner
    // is not clamped.
    return {pixelsOf(twips.left()), pixelsOf(twips.top()), std::max(1, pixelsOf(twips.width())),
            std::max(1, pixelsOf(twips.height()))};
}

void showPicture(QLabel& image, const QImage& picture, const QRect& pixels) {
    image.setGeometry(pixels);
    image.setPixmap(QPixmap::fromImage(
        picture.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    image.show();
}

QString errorLoadingText(const QString& refusal) {
    return QStringLiteral("Error Loading\n") + refusal;
}

PreviewBox::PreviewBox(const QString& imageName, const QString& errorName,
                       const QString& errorCaption, QSize twips, QWidget* parent)
    : QWidget(parent), twips_(twips), image_(makeNamed<QLabel>(imageName, this)),
      error_(makeNamed<QLabel>(errorName, this, errorCaption)) {
    setFixedSize(pixelsOfTwips(QRect(QPoint(), twips)).size());
    error_->setGeometry(rect());
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    setBold(error_, true);
    clear();
}

void PreviewBox::showLoaded(const LoadedPicture& picture) {
    clear();
    if (!picture.isUsable()) {
        error_->setText(errorLoadingText(picture.refusal));
        error_->show();
        return;
    }
    const QSize size = fitIntoBox(picture.twips, twips_);
    // Centred in twips with integer halves: a 1470 by 735 fit in a 3570 by 735 box starts at
    // (1050, 0), which becomes pixels (70, 0), size 98 by 49.
    const QPoint corner((twips_.width() - size.width()) / 2, (twips_.height() - size.height()) / 2);
    showPicture(*image_, picture.image, pixelsOfTwips(QRect(corner, size)));
}

void PreviewBox::clear() {
    image_->hide();
    image_->clear();
    error_->hide();
}

} // namespace ovra
