/*
 * Loads picture files for receipts and previews in stages: existence and size on disk first, then
 * format and pixel size from the reader's probe, then completeness from the format's own
 * structure, and only then a full decode. Each failure returns a LoadedPicture that carries only a
 * readable refusal. The natural size in twips comes from the resolution the header states.
 * graphicFilePath keeps names taken from the options inside the graphics folder. PictureCache
 * keeps the two most recent results, checked against the file's size and modification time.
 */
#include "receipts/PictureFile.h"

#include "core/DiskErrors.h"
#include "core/NumberFormatting.h"
#include "receipts/PictureHeader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cmath>

namespace ovra {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kUnstatedDotsPerInch = 96;
constexpr double kLeastDotsPerInch = 30;
constexpr double kMostDotsPerInch = 2400;
constexpr qint64 kBytesPerMegabyte = 1024 * 1024;
// Room for the largest picture allowed at four bytes a pixel; Qt's own limit is lower.
constexpr int kDecodingMegabytes = int(kMostPicturePixels * 4 / kBytesPerMegabyte) + 1;

LoadedPicture refused(const QString& reason) {
    LoadedPicture picture;
    picture.refusal = reason;
    return picture;
}

int twipsOf(int pixels, const std::optional<double>& dotsPerInch) {
    const double dots =
        dotsPerInch && *dotsPerInch >= kLeastDotsPerInch && *dotsPerInch <= kMostDotsPerInch
            ? *dotsPerInch
            : kUnstatedDotsPerInch;
    // 300 pixels at 96 dpi give 300 * 1440 / 96 = 4500 twips; at 300 dpi they give 1440. A stated
    // 10 dpi is out of range, so 96 is used.
    return int(std::lround(pixels * kTwipsPerInch / dots));
}

bool isReadFormat(const QByteArray& format) {
    // These are the format names QImageReader reports for the four formats read.
    return format == "bmp" || format == "gif" || format == "jpeg" || format == "png";
}

// The file-name endings of the pictures the program lists and offers, compared without regard
// to case: the formats Qt's own readers decode.
const QStringList& pictureFileEndings() {
    static const QStringList endings{QStringLiteral("bmp"), QStringLiteral("gif"),
                                     QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                     QStringLiteral("png")};
    return endings;
}

} // namespace

bool isPictureFileName(const QString& fileName) {
    // Only the text after the last dot counts: "logo.PNG" matches, "logo.png.bak" does not.
    return pictureFileEndings().contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

LoadedPicture loadPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        return refused(QStringLiteral("File not found."));
    }
    // The megabytes are rounded up for the message, so 50 MB plus one byte shows as 51.
    if (info.size() > kLargestPictureFile) {
        return refused(
            QStringLiteral("Too large: %1 MB on disk.")
                .arg(FormatCount((info.size() + kBytesPerMegabyte - 1) / kBytesPerMegabyte)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return refused(file.error() == QFileDevice::PermissionsError
                           ? diskErrorMessage(EACCES, CopySide::Source)
                           : QStringLiteral("The file cannot be read."));
    }
    // One read from the disk; the header checks and the decoder work on these bytes.
    QByteArray bytes = file.read(kLargestPictureFile + 1);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The image keeps its stored orientation, so its width and height stay the ones checked below.
    reader.setAutoTransform(false);
    reader.setAllocationLimit(kDecodingMegabytes);
    const QByteArray format = reader.format();
    // The size comes from the reader's probe, before any pixel is decoded.
    const QSize pixels = reader.size();
    if (!isReadFormat(format) || !pixels.isValid() || pixels.isEmpty()) {
        return refused(QStringLiteral("Not a picture."));
    }
    if (pixels.width() > kLargestPictureSide || pixels.height() > kLargestPictureSide ||
        qint64(pixels.width()) * pixels.height() > kMostPicturePixels) {
        return refused(QStringLiteral("Too large: %1 x %2 pixels.")
                           .arg(FormatCount(pixels.width()), FormatCount(pixels.height())));
    }
    const PictureHeader header = readPictureHeader(format, bytes);
    if (!header.isComplete) {
        return refused(QStringLiteral("The picture is cut short."));
    }
    LoadedPicture picture;
    if (!reader.read(&picture.image) || picture.image.isNull()) {
        return refused(QStringLiteral("The picture is damaged."));
    }
    // The header's resolution is applied to each axis separately.
    picture.twips = QSize(twipsOf(picture.image.width(), header.dotsPerInchX),
                          twipsOf(picture.image.height(), header.dotsPerInchY));
    return picture;
}

std::optional<QString> graphicFilePath(const QString& graphicsPath, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        return std::nullopt;
    }
    const QString path = QDir(graphicsPath).filePath(name);
    const QFileInfo file(path);
    if (file.exists()) {
        const QString folder = QFileInfo(graphicsPath).canonicalFilePath();
        // A link, followed to its end, must lead to a file directly inside the graphics folder. A
        // path that does not exist is returned unchecked, and loadPicture then reports it as not
        // found.
        if (QFileInfo(file.canonicalFilePath()).absolutePath() != folder) {
            return std::nullopt;
        }
    }
    return path;
}

LoadedPicture loadGraphic(const QString& graphicsPath, const QString& name) {
    const std::optional<QString> path = graphicFilePath(graphicsPath, name);
    if (!path) {
        return refused(QStringLiteral("Not a file of the graphics folder."));
    }
    return loadPicture(*path);
}

LoadedPicture PictureCache::picture(const QString& path) {
    const QFileInfo info(path);
    const auto kept = std::find_if(entries_.begin(), entries_.end(),
                                   [&path](const Entry& entry) { return entry.path == path; });
    if (kept != entries_.end()) {
        // A kept entry is used only while the file still exists with the same size and
        // modification time; it is then rotated to the front as the latest asked for.
        if (info.exists() && kept->size == info.size() && kept->modified == info.lastModified()) {
            std::rotate(entries_.begin(), kept, kept + 1);
            return entries_.front().picture;
        }
        // A stale entry is dropped before the file is read again.
        entries_.erase(kept);
    }
    LoadedPicture picture = loadPicture(path);
    // A refused picture of an existing file is kept as well, so a bad file is not read again until
    // it changes.
    if (info.exists()) {
        entries_.insert(entries_.begin(), Entry{path, info.size(), info.lastModified(), picture});
        // Only the kKept most recent entries stay; the oldest, at the back, is dropped.
        if (entries_.size() > kKept) {
            entries_.pop_back();
        }
    }
    return picture;
}

} // namespace ovra
