/*
 * Walks the structure of PNG, JPEG, GIF and BMP bytes already in memory to tell whether the file
 * holds its whole picture and what resolution it states, without decoding any pixels. Bytes wraps
 * the array with range checks and big- and little-endian reads; each walker checks has before
 * reading at a position. Resolutions stated per metre or per centimetre are turned into dots per
 * inch. An unknown format gives a default-constructed PictureHeader.
 */
#include "receipts/PictureHeader.h"

#include <cstdlib>

namespace ovra {

namespace {

constexpr double kInchesPerMetre = 0.0254;
constexpr double kCentimetresPerInch = 2.54;

// Holds a reference to the array, so the array must outlive the view; readPictureHeader keeps both
// within one call.
class Bytes {
public:
    explicit Bytes(const QByteArray& bytes) : bytes_(bytes) {}

    qint64 size() const { return bytes_.size(); }
    bool has(qint64 position, qint64 count) const {
        return position >= 0 && count >= 0 && position + count <= size();
    }
    // There is no range check here; callers test has first.
    quint8 at(qint64 position) const { return quint8(bytes_[qsizetype(position)]); }
    quint32 bigEndian16(qint64 position) const {
        return quint32(at(position)) << 8 | at(position + 1);
    }
    quint32 bigEndian32(qint64 position) const {
        // The bytes 00 00 0B 13 read as 0x0B13, which is 2835.
        return bigEndian16(position) << 16 | bigEndian16(position + 2);
    }
    quint32 littleEndian16(qint64 position) const {
        return quint32(at(position + 1)) << 8 | at(position);
    }
    quint32 littleEndian32(qint64 position) const {
        // The bytes 13 0B 00 00 read as 0x00000B13.
        return littleEndian16(position + 2) << 16 | littleEndian16(position);
    }
    bool startsWith(qint64 position, const char* text) const {
        const QByteArray wanted(text);
        // The range is checked before slicing, so a marker near the end simply fails to match.
        return has(position, wanted.size()) &&
               QByteArrayView(bytes_).sliced(qsizetype(position), wanted.size()) == wanted;
    }
    qint64 indexOf(char byte, qint64 from) const { return bytes_.indexOf(byte, qsizetype(from)); }

private:
    const QByteArray& bytes_;
};

PictureHeader pngHeader(const Bytes& bytes) {
    PictureHeader header;
    // The header stays incomplete unless an IEND chunk is reached.
    header.isComplete = false;
    constexpr qint64 kSignatureLength = 8;
    constexpr qint64 kChunkFrame = 12; // length, type and check sum around the data
    constexpr quint8 kUnitMetre = 1;
    qint64 position = kSignatureLength;
    // Each chunk is a 4-byte length and a 4-byte type, then the data, then a 4-byte check sum; the
    // loop needs the length and the type.
    while (bytes.has(position, 8)) {
        const qint64 length = bytes.bigEndian32(position);
        const qint64 data = position + 8;
        // pHYs data is 4 bytes for X, 4 for Y and 1 unit byte. Only unit 1, per metre, gives a
        // resolution; unit 0 states only an aspect ratio.
        if (bytes.startsWith(position + 4, "pHYs") && length >= 9 && bytes.has(data, 9) &&
            bytes.at(data + 8) == kUnitMetre) {
            // 2835 dots per metre * 0.0254 gives about 72.0 dpi.
            header.dotsPerInchX = bytes.bigEndian32(data) * kInchesPerMetre;
            header.dotsPerInchY = bytes.bigEndian32(data + 4) * kInchesPerMetre;
        }
        if (bytes.startsWith(position + 4, "IEND")) {
            // The file is complete only when the whole IEND chunk, including its check sum, is
            // present.
            header.isComplete = bytes.has(position, kChunkFrame + length);
            return header;
        }
        // An IHDR chunk of length 13 moves the position 25 bytes, from 8 to 33.
        position += kChunkFrame + length;
    }
    return header;
}

bool isStandaloneJpegMarker(quint8 marker) {
    constexpr quint8 kTemporary = 0x01;
    constexpr quint8 kFirstRestart = 0xD0;
    constexpr quint8 kLastRestart = 0xD7;
    // TEM and RST0 to RST7 carry no length field, so nothing follows them.
    return marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart);
}

// The first marker after a scan's entropy-coded data, where a 0xFF is followed by neither a
// stuffed 0x00 nor a restart marker; -1 when the data ends first.
qint64 endOfScan(const Bytes& bytes, qint64 position) {
    for (;;) {
        const qint64 found = bytes.indexOf(char(0xFF), position);
        if (found < 0 || !bytes.has(found, 2)) {
            return -1;
        }
        const quint8 next = bytes.at(found + 1);
        // A stuffed zero, a restart marker or a fill 0xFF belongs to the scan; the search goes on
        // one byte further.
        if (next == 0x00 || isStandaloneJpegMarker(next) || next == 0xFF) {
            position = found + 1;
            continue;
        }
        return found;
    }
}

PictureHeader jpegHeader(const Bytes& bytes) {
    constexpr quint8 kEndOfImage = 0xD9;
    constexpr quint8 kStartOfScan = 0xDA;
    constexpr quint8 kApplication0 = 0xE0;
    constexpr quint8 kUnitInch = 1;
    constexpr quint8 kUnitCentimetre = 2;
    PictureHeader header;
    header.isComplete = false;
    // The reader has already recognised the format, so the opening FF D8 is skipped unchecked.
    qint64 position = 2; // after the start-of-image marker
    bool hasDensity = false;
    for (;;) {
        // Every segment must start with 0xFF; anything else stops the walk with the file
        // incomplete.
        if (!bytes.has(position, 2) || bytes.at(position) != 0xFF) {
            return header;
        }
        // Runs of 0xFF fill bytes are collapsed, leaving the position on the marker byte.
        while (bytes.has(position, 2) && bytes.at(position) == 0xFF) {
            ++position; // fill bytes before a marker
        }
        const quint8 marker = bytes.at(position++);
        if (marker == kEndOfImage) {
            header.isComplete = true;
            return header;
        }
        if (isStandaloneJpegMarker(marker)) {
            continue;
        }
        if (!bytes.has(position, 2)) {
            return header;
        }
        // The length counts its own two bytes but not the marker, so adding it lands on the next
        // marker.
        const qint64 length = bytes.bigEndian16(position);
        // Only the first JFIF APP0 segment counts. After the length come "JFIF" and a zero byte, a
        // 2-byte version, the unit at +9, and the X and Y densities at +10 and +12, which
        // has(position, 14) covers.
        if (marker == kApplication0 && !hasDensity && length >= 14 &&
            bytes.startsWith(position + 2, "JFIF") && bytes.has(position, 14)) {
            hasDensity = true;
            const quint8 unit = bytes.at(position + 9);
            const double scale = unit == kUnitInch         ? 1.0
                                 : unit == kUnitCentimetre ? kCentimetresPerInch
                                                           : 0.0;
            if (scale > 0) {
                header.dotsPerInchX = bytes.bigEndian16(position + 10) * scale;
                header.dotsPerInchY = bytes.bigEndian16(position + 12) * scale;
            }
        }
        position += length;
        if (marker == kStartOfScan) {
            // After the scan header, the entropy-coded data is skipped to the next real marker. A
            // -1 fails has on the next pass, leaving the file incomplete.
            position = endOfScan(bytes, position);
        }
    }
}

// Skips a run of GIF data sub-blocks up to and past its empty terminator; -1 when the data
// ends first.
qint64 afterSubBlocks(const Bytes& bytes, qint64 position) {
    while (bytes.has(position, 1)) {
        const quint8 length = bytes.at(position);
        // Each sub-block is a length byte followed by that many bytes; a zero length ends the run.
        position += 1 + length;
        if (length == 0) {
            return position;
        }
    }
    return -1;
}

PictureHeader gifHeader(const Bytes& bytes) {
    constexpr qint64 kScreenDescriptorEnd = 13;
    constexpr qint64 kImageDescriptorLength = 9;
    constexpr quint8 kColourTableFlag = 0x80;
    constexpr quint8 kImage = 0x2C;
    constexpr quint8 kExtension = 0x21;
    constexpr quint8 kTrailer = 0x3B;
    const auto colourTableLength = [](quint8 flags) -> qint64 {
        // A table holds 2^(n+1) colours of 3 bytes each; flags 0xF7 give 3 * 256 = 768 bytes.
        return (flags & kColourTableFlag) != 0 ? 3 * (qint64(2) << (flags & 7)) : 0;
    };
    PictureHeader header;
    header.isComplete = false;
    if (!bytes.has(0, kScreenDescriptorEnd)) {
        return header;
    }
    // The 6-byte signature and the 7-byte screen descriptor end at 13; the descriptor's flags are
    // at byte 10.
    qint64 position = kScreenDescriptorEnd + colourTableLength(bytes.at(10));
    bool hasImage = false;
    for (;;) {
        // A file that ends exactly where a block would start counts as complete if it held an
        // image.
        if (position == bytes.size()) {
            // A file without its trailer that ends where a block would start still holds every
            // image it has.
            header.isComplete = hasImage;
            return header;
        }
        if (!bytes.has(position, 1)) {
            return header;
        }
        const quint8 block = bytes.at(position++);
        if (block == kTrailer) {
            header.isComplete = hasImage;
            return header;
        }
        if (block == kExtension) {
            // An extension is a label byte followed by sub-blocks.
            position = afterSubBlocks(bytes, position + 1);
        } else if (block == kImage && bytes.has(position, kImageDescriptorLength)) {
            // The 9-byte image descriptor has its flags at +8. Its local colour table follows,
            // then the code-size byte, then the image's sub-blocks.
            position += kImageDescriptorLength + colourTableLength(bytes.at(position + 8));
            position = afterSubBlocks(bytes, position + 1); // after the code size
            hasImage = true;
        } else {
            // Any other block byte stops the walk with the file incomplete.
            return header;
        }
        if (position < 0) {
            return header;
        }
    }
}

PictureHeader bmpHeader(const Bytes& bytes) {
    constexpr qint64 kFileHeaderLength = 14;
    constexpr quint32 kCoreHeaderLength = 12;
    constexpr quint32 kInfoHeaderLength = 40;
    enum Compression : quint32 { Rgb = 0, BitFields = 3, AlphaBitFields = 6 };
    PictureHeader header;
    // This covers the 14-byte file header and the info header's 4-byte length.
    if (!bytes.has(0, kFileHeaderLength + 4)) {
        header.isComplete = false;
        return header;
    }
    // The offset of the pixel data is at byte 10.
    const qint64 pixelsStart = bytes.littleEndian32(10);
    const quint32 infoLength = bytes.littleEndian32(kFileHeaderLength);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    quint32 compression = Rgb;
    qint64 imageLength = 0;
    // The 12-byte core header has 16-bit width and height at 18 and 20 and the bit count at 24.
    if (infoLength == kCoreHeaderLength && bytes.has(0, kFileHeaderLength + kCoreHeaderLength)) {
        width = bytes.littleEndian16(18);
        height = bytes.littleEndian16(20);
        bitsPerPixel = bytes.littleEndian16(24);
    } else if (infoLength >= kInfoHeaderLength &&
               bytes.has(0, kFileHeaderLength + kInfoHeaderLength)) {
        // Width and height are signed; a negative height marks rows stored top-down, so absolute
        // values are used below.
        width = qint32(bytes.littleEndian32(18));
        height = qint32(bytes.littleEndian32(22));
        bitsPerPixel = bytes.littleEndian16(28);
        compression = bytes.littleEndian32(30);
        imageLength = bytes.littleEndian32(34);
        const qint32 perMetreX = qint32(bytes.littleEndian32(38));
        const qint32 perMetreY = qint32(bytes.littleEndian32(42));
        // A zero or negative figure states no resolution, and 96 dpi then applies.
        if (perMetreX > 0 && perMetreY > 0) {
            header.dotsPerInchX = perMetreX * kInchesPerMetre;
            header.dotsPerInchY = perMetreY * kInchesPerMetre;
        }
    } else {
        header.isComplete = false;
        return header;
    }
    const bool isUncompressed =
        compression == Rgb || compression == BitFields || compression == AlphaBitFields;
    // The header's figures are the file's word: a size beyond 64 bits is no size any file holds.
    qint64 rowBits = 0;
    qint64 pixelsLength = imageLength;
    qint64 end = 0;
    // Rows are padded to 32 bits. Three pixels at 24 bits give (72 + 31) / 32 * 4 = 12 bytes a
    // row, two rows give 24, and an offset of 54 puts the end at 78. Compressed data keeps the
    // header's stated image length.
    const bool sized =
        !__builtin_mul_overflow(std::abs(width), bitsPerPixel, &rowBits) &&
        !__builtin_add_overflow(rowBits, 31, &rowBits) &&
        (!isUncompressed ||
         !__builtin_mul_overflow(rowBits / 32 * 4, std::abs(height), &pixelsLength)) &&
        !__builtin_add_overflow(pixelsStart, pixelsLength, &end);
    // The file is complete when any overflow is absent and the bytes reach the computed end.
    header.isComplete = sized && bytes.size() >= end;
    return header;
}

} // namespace

PictureHeader readPictureHeader(const QByteArray& format, const QByteArray& bytes) {
    const Bytes view(bytes);
    if (format == "png") {
        return pngHeader(view);
    }
    if (format == "jpeg") {
        return jpegHeader(view);
    }
    if (format == "gif") {
        return gifHeader(view);
    }
    if (format == "bmp") {
        return bmpHeader(view);
    }
    // loadPicture calls this only for the four formats above.
    return {};
}

} // namespace ovra
