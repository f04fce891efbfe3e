#pragma once

#include <QColor>
#include <QSize>
#include <QString>

namespace ovra::test {

// Picture files written by the tests. Qt writes BMP, JPEG and PNG with the resolution asked for;
// it writes no GIF, so that one is made here (GIF states no resolution).
enum class PictureFormat { Bmp, Gif, Jpeg, Png };

// One colour all over; false when the file could not be written.
bool writePicture(const QString& path, PictureFormat format, QSize pixels, int dotsPerInch,
                  const QColor& colour);

// A small PNG whose header claims the given size and whose pixel data is nonsense: refused for
// its size, it is never decoded.
bool writePngClaiming(const QString& path, QSize pixels);

// The file without its last 16 bytes: its header whole, its end missing.
bool cutShort(const QString& path);

bool writeText(const QString& path, const QByteArray& text);

} // namespace ovra::test
