/*
 * Picks the receipt's two optional pictures: the one next to the company and the one at the top of
 * the page. Each picture has its own show switch, file name and placement in the options. A
 * picture is left out, with no error, when its switch is off, when graphicFilePath finds no path
 * for its name, or when the cache's loaded picture is not usable.
 */
#include "receipts/ReceiptGraphics.h"

#include "core/OptionValues.h"
#include "receipts/PictureFile.h"

namespace ovra {

namespace {

std::optional<ReceiptPicture> chosenPicture(bool isShown, const QString& name, int placement,
                                            const QString& graphicsPath, PictureCache& pictures) {
    if (!isShown) {
        return std::nullopt;
    }
    const std::optional<QString> path = graphicFilePath(graphicsPath, name);
    if (!path) {
        return std::nullopt;
    }
    const LoadedPicture picture = pictures.picture(*path);
    if (!picture.isUsable()) {
        return std::nullopt;
    }
    // The placement number is passed through unchanged, alongside the image and its size in twips
    // from the load.
    return ReceiptPicture{picture.image, picture.twips, placement};
}

} // namespace

ReceiptGraphics receiptGraphics(const OptionValues& options, const QString& graphicsPath,
                                PictureCache& pictures) {
    return {chosenPicture(options.isNextToCompanyGraphicShown, options.nextToCompanyGraphicFile,
                          options.nextToCompanyGraphicPlacement, graphicsPath, pictures),
            chosenPicture(options.isTopOfPageGraphicShown, options.topOfPageGraphicFile,
                          options.topOfPageGraphicPlacement, graphicsPath, pictures)};
}

} // namespace ovra
