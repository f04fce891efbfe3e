/*
 * Writes picture and text files for the receipt tests. BMP, JPEG and PNG go through QImage with
 * the resolution stored as dots per metre, while the GIF and the PNG that claims a size are
 * assembled byte by byte. cutShort rewrites an existing file without its tail. Every writer ends
 * in writeBytes, which truncates the file first and fails on a short write.
 */
#include "TestPictures.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

namespace ovra::test {

namespace {

constexpr double kInchesPerMetre = 0.0254;

void appendLittleEndian16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

// qToBigEndian reorders the value on little-endian hosts, so the four raw bytes appended are
// always most significant first, as PNG lengths, sizes and CRCs require.
void appendBigEndian32(QByteArray& bytes, quint32 value) {
    const quint32 big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char*>(&big), 4);
}

// A GIF of 128 palette entries whose first is the colour, its pixels coded as 8-bit codes with a
// clear code every 100 pixels, so the code width never grows.
QByteArray gifBytes(QSize pixels, const QColor& colour) {
    constexpr int kClear = 128;
    constexpr int kEnd = 129;
    constexpr int kCodesBetweenClears = 100;
    QByteArray bytes("GIF89a");
    appendLittleEndian16(bytes, pixels.width());
    appendLittleEndian16(bytes, pixels.height());
    bytes.append(char(0xF6)).append(char(0)).append(char(0)); // 128-entry table, background 0
    QByteArray palette(128 * 3, char(0));
    palette[0] = char(colour.red());
    palette[1] = char(colour.green());
    palette[2] = char(colour.blue());
    bytes.append(palette);
    // 0x2C opens the image descriptor; the zero after its position and size means no local colour
    // table and no interlacing.
    bytes.append(char(0x2C));
    appendLittleEndian16(bytes, 0);
    appendLittleEndian16(bytes, 0);
    appendLittleEndian16(bytes, pixels.width());
    appendLittleEndian16(bytes, pixels.height());
    bytes.append(char(0));
    bytes.append(char(7)); // code size: 8-bit codes
    QByteArray codes;
    for (int pixel = 0; pixel < pixels.width() * pixels.height(); ++pixel) {
        // After a clear code, entries are added from 130 on, one per later code, so 100 pixels
        // reach at most 229, below the 256 that would widen codes to 9 bits.
        if (pixel % kCodesBetweenClears == 0) {
            codes.append(char(kClear));
        }
        codes.append(char(0));
    }
    codes.append(char(kEnd));
    // Each sub-block carries at most 255 bytes behind its length byte; a zero-length block then
    // ends the image and 0x3B ends the file.
    for (qsizetype from = 0; from < codes.size(); from += 255) {
        const QByteArray block = codes.mid(from, 255);
        bytes.append(char(block.size())).append(block);
    }
    bytes.append(char(0)).append(char(0x3B));
    return bytes;
}

// Bitwise CRC-32 with the reflected polynomial, as PNG chunks carry it.
quint32 pngChecksum(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void appendPngChunk(QByteArray& bytes, const QByteArray& type, const QByteArray& data) {
    appendBigEndian32(bytes, quint32(data.size()));
    bytes.append(type).append(data);
    // The CRC covers the chunk type and data but not the length.
    appendBigEndian32(bytes, pngChecksum(type + data));
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate keeps an earlier, longer file from leaving its tail behind.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace

bool writePicture(const QString& path, PictureFormat format, QSize pixels, int dotsPerInch,
                  const QColor& colour) {
    if (format == PictureFormat::Gif) {
        return writeBytes(path, gifBytes(pixels, colour));
    }
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(colour);
    // For example, 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780 per metre.
    const int dotsPerMetre = qRound(dotsPerInch / kInchesPerMetre);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // Any format other than Bmp or Jpeg falls through to PNG.
    const char* name = format == PictureFormat::Bmp    ? "BMP"
                       : format == PictureFormat::Jpeg ? "JPEG"
                                                       : "PNG";
    return image.save(path, name);
}

bool writePngClaiming(const QString& path, QSize pixels) {
    QByteArray bytes("\x89PNG\r\n\x1A\n", 8);
    QByteArray header;
    appendBigEndian32(header, quint32(pixels.width()));
    appendBigEndian32(header, quint32(pixels.height()));
    header.append(char(8)).append(char(2)).append(3, char(0)); // 8-bit RGB
    appendPngChunk(bytes, "IHDR", header);
    // The data is 64 filler bytes, unrelated to the claimed width and height.
    appendPngChunk(bytes, "IDAT", QByteArray(64, char(0x55)));
    appendPngChunk(bytes, "IEND", {});
    return writeBytes(path, bytes);
}

bool cutShort(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    constexpr qsizetype kDropped = 16;
    return writeBytes(path, bytes.left(bytes.size() - kDropped));
}

bool writeText(const QString& path, const QByteArray& text) {
    return writeBytes(path, text);
}

} // namespace ovra::test
