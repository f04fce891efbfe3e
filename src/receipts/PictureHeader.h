#pragma once

#include <QByteArray>
#include <optional>

namespace ovra {

// What a picture file's own structure says before its pixels are decoded: the resolution it
// states and whether the file holds all of its parts. Qt's readers decode a cut-off JPEG or BMP
// without complaint (the missing part grey or black), so completeness is read here.
struct PictureHeader {
    // Dots per inch across and down, where the file states them in absolute units.
    std::optional<double> dotsPerInchX;
    std::optional<double> dotsPerInchY;
    // False when the file ends before its format's end: no end-of-image marker (JPEG), no
    // trailer (GIF), no IEND chunk (PNG), fewer pixel bytes than the header promises (BMP).
    bool isComplete = true;
};

// The header of the bytes of a file of Qt's format name "bmp", "gif", "jpeg" or "png"; any other
// format states nothing and counts as complete.
PictureHeader readPictureHeader(const QByteArray& format, const QByteArray& bytes);

} // namespace ovra
