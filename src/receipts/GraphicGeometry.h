#pragma once

#include <QRect>
#include <QSize>
#include <optional>

namespace ovra {

// Where the receipt's two pictures go, in twips from their section's top-left corner: the logo
// beside the company block (Section33) in the left or the right area, the banner at the top of
// the page (Section8). A picture larger than its area is scaled down into it.
inline constexpr int kLogoAreaTop = 120;
inline constexpr int kLogoAreaLeftOfBlock = 120; // the company block's own left
inline constexpr int kLogoAreaRightOfBlock = 6000;
inline constexpr QSize kLogoArea{5760, 2640};
inline constexpr int kBannerTop = 240;
inline constexpr int kBannerLeft = 480;
inline constexpr QSize kBannerArea{10920, 2400};

// Placements as the options store them.
inline constexpr int kLogoLeftOfBlock = 0;
inline constexpr int kLogoRightOfBlock = 1;
inline constexpr int kPlacedLeft = 0;
inline constexpr int kPlacedRight = 1;

// The picture's size fitted into the box keeping its proportions, enlarged or reduced: as wide as
// the box when it is relatively wider, else as tall; each side to the nearest twip.
QSize fitIntoBox(QSize picture, QSize box);

// The logo and the company block of one document.
struct LogoPlace {
    std::optional<QRect> logo; // nothing: no logo
    int blockLeft = 0;
    int blockWidth = 0;
};

// From the logo's natural size (nothing: no logo, switched off or unusable) and its placement:
// without a logo the company block spreads over the logo's area, twice the layout's width plus
// the gap; a logo is centred in the area on its side and the block moves to the other; any other
// placement moves neither (the logo stays at the block's own left).
LogoPlace placeLogo(std::optional<QSize> logo, int placement, int layoutLeft, int layoutWidth);

// The banner's rectangle from its natural size and placement (left, right, anything else
// centred), or nothing without a banner.
std::optional<QRect> placeBanner(std::optional<QSize> banner, int placement);

// The show-on-receipts dialog's previews, in twips inside their frames. The top-of-page
// preview: the picture fitted into its box and placed left, right or (any other placement)
// centred in it.
QRect topOfPagePreview(QSize picture, int placement);

// The next-to-company preview: the logo fitted into one half of the area and the company name
// in the other; placed left, the logo takes the left half, otherwise (a stored placement without
// a button included) the right.
struct NextToCompanyPreview {
    QRect logo;
    int companyNameLeft = 0;
    int messageLeft = 0; // where "No Graphic Selected" or "Error Loading" shows in its place
};
NextToCompanyPreview nextToCompanyPreview(QSize picture, int placement);
// The company name's left without a logo shown: the middle of the area.
inline constexpr int kCompanyNameAlone = 2930;

} // namespace ovra
