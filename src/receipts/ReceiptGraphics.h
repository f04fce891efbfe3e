#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace ovra {

struct OptionValues;
class PictureCache;

struct ReceiptPicture {
    QImage image;
    QSize twips; // natural size
    int placement = 0;
};

// The logo beside the company block and the banner at the top of the page that one document
// prints, from the options in force when it is formatted. A picture switched off, without a
// file, named outside the graphics folder or unusable is simply absent: a document never stops
// or complains for its pictures (the show-on-receipts dialog tells why one cannot be used).
struct ReceiptGraphics {
    std::optional<ReceiptPicture> logo;
    std::optional<ReceiptPicture> banner;
};

ReceiptGraphics receiptGraphics(const OptionValues& options, const QString& graphicsPath,
                                PictureCache& pictures);

} // namespace ovra
