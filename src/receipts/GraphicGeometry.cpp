/*
 * Computes, in twips, where the receipt's logo and banner go and where the settings dialog's
 * previews show them. fitIntoBox scales a picture to fill a box while keeping its proportions. The
 * receipt placements use it only through scaleDownIntoBox, so a smaller picture keeps its natural
 * size; the previews always fit. The placement value chooses the horizontal position: left, right,
 * or otherwise centred. Centring splits the leftover span and rounds to the nearest twip.
 */
#include "receipts/GraphicGeometry.h"

#include <cmath>

namespace ovra {

namespace {

// The top-of-page preview box inside its frame.
constexpr QRect kTopOfPageBox{2040, 300, 3570, 735};
// The next-to-company preview: the logo's box in the left half of the area and the other half.
constexpr QRect kNextToCompanyBox{2040, 300, 1785, 735};
// 2040 + 1785: the box's left plus its width, where the second half begins.
constexpr int kNextToCompanyRightHalf = 3825;
constexpr int kBlockGap = 120;

// std::lround rounds halves away from zero, so 2.5 becomes 3.
int nearest(double twips) {
    return int(std::lround(twips));
}

// Centres a length in a span starting at `from`.
int centred(int length, int span, int from) {
    // A length of 1000 in the 5760 logo span from 120 gives (4760) / 2 + 120 = 2500.
    return nearest((span - length) / 2.0 + from);
}

} // namespace

QSize fitIntoBox(QSize picture, QSize box) {
    const double width = picture.width();
    const double height = picture.height();
    // Compares aspect ratios. A 200 x 100 picture (2.0) in a 3570 x 735 box (about 4.86) is
    // relatively taller, so it becomes 735 high and 735 / 100 * 200 = 1470 wide.
    if (width / height > double(box.width()) / box.height()) {
        return {box.width(), nearest(box.width() / width * height)};
    }
    return {nearest(box.height() / height * width), box.height()};
}

namespace {

// fitIntoBox, but only for a picture larger than the box in either direction; a smaller one keeps
// its size.
QSize scaleDownIntoBox(QSize picture, QSize box) {
    // A 6000 x 1000 logo in the 5760 x 2640 area is wider than the area, so it becomes 5760 x 960.
    // A 3000 x 1000 logo fits and is left as it is.
    if (picture.width() > box.width() || picture.height() > box.height()) {
        return fitIntoBox(picture, box);
    }
    return picture;
}

} // namespace

LogoPlace placeLogo(std::optional<QSize> logo, int placement, int layoutLeft, int layoutWidth) {
    if (!logo || logo->isEmpty()) {
        // Without a logo the block keeps its left and takes both areas plus the 120 gap between
        // them.
        return {std::nullopt, layoutLeft, layoutWidth * 2 + kBlockGap};
    }
    const QSize size = scaleDownIntoBox(*logo, kLogoArea);
    // The logo is centred vertically in the area below its 120-twip top.
    const int top = centred(size.height(), kLogoArea.height(), kLogoAreaTop);
    switch (placement) {
    case kLogoLeftOfBlock:
        return {QRect(QPoint(centred(size.width(), kLogoArea.width(), kLogoAreaLeftOfBlock), top),
                      size),
                kLogoAreaRightOfBlock, layoutWidth};
    case kLogoRightOfBlock:
        return {QRect(QPoint(centred(size.width(), kLogoArea.width(), kLogoAreaRightOfBlock), top),
                      size),
                kLogoAreaLeftOfBlock, layoutWidth};
    default:
        // Any other placement puts the logo at the block's own left and leaves the block where it
        // is.
        return {QRect(QPoint(layoutLeft, top), size), layoutLeft, layoutWidth};
    }
}

std::optional<QRect> placeBanner(std::optional<QSize> banner, int placement) {
    if (!banner || banner->isEmpty()) {
        return std::nullopt;
    }
    const QSize size = scaleDownIntoBox(*banner, kBannerArea);
    // 480 + 10920 = 11400; a right-placed banner ends exactly at this edge.
    const int rightEdge = kBannerLeft + kBannerArea.width();
    const int left = placement == kPlacedLeft ? kBannerLeft
                     : placement == kPlacedRight
                         ? rightEdge - size.width()
                         : centred(size.width(), kBannerArea.width(), kBannerLeft);
    return QRect(QPoint(left, kBannerTop), size);
}

QRect topOfPagePreview(QSize picture, int placement) {
    const QSize size = fitIntoBox(picture, kTopOfPageBox.size());
    const int left = placement == kPlacedLeft ? kTopOfPageBox.left()
                     : placement == kPlacedRight
                         ? kTopOfPageBox.left() + kTopOfPageBox.width() - size.width()
                         : centred(size.width(), kTopOfPageBox.width(), kTopOfPageBox.left());
    return {QPoint(left, centred(size.height(), kTopOfPageBox.height(), kTopOfPageBox.top())),
            size};
}

NextToCompanyPreview nextToCompanyPreview(QSize picture, int placement) {
    // Any placement other than left puts the logo in the right half.
    const bool isLeft = placement == kLogoLeftOfBlock;
    const int logoHalf = isLeft ? kNextToCompanyBox.left() : kNextToCompanyRightHalf;
    const int otherHalf = isLeft ? kNextToCompanyRightHalf : kNextToCompanyBox.left();
    NextToCompanyPreview preview;
    preview.companyNameLeft = otherHalf;
    preview.messageLeft = logoHalf;
    // An empty picture leaves the logo as a null QRect; the name and message halves are still set.
    if (!picture.isEmpty()) {
        const QSize size = fitIntoBox(picture, kNextToCompanyBox.size());
        preview.logo = QRect(
            QPoint(centred(size.width(), kNextToCompanyBox.width(), logoHalf),
                   centred(size.height(), kNextToCompanyBox.height(), kNextToCompanyBox.top())),
            size);
    }
    return preview;
}

} // namespace ovra
