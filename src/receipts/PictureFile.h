#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ovra {

// Limits past which a picture file is refused before it is decoded: a logo never needs more,
// and a bigger one would take the program's memory and time.
inline constexpr qint64 kLargestPictureSide = 10000; // pixels
inline constexpr qint64 kMostPicturePixels = 40'000'000;
inline constexpr qint64 kLargestPictureFile = 50LL * 1024 * 1024; // bytes on disk

// True for a name ending in one of the picture formats the program lists and offers, in any
// letter case.
bool isPictureFileName(const QString& fileName);

// A picture file read for printing or a preview. A refused file has a null image and the reason
// a person reads ("File not found.", "Not a picture.", "Too large: 30,000 x 30,000 pixels.").
struct LoadedPicture {
    QImage image;
    QSize twips; // the natural size at the file's resolution
    QString refusal;

    bool isUsable() const { return refusal.isEmpty(); }
};

// Reads a BMP, GIF, JPEG or PNG file (by its content, whatever its name). The file's size on
// disk, its format, its pixel size and its completeness are checked before any pixel is decoded.
// The natural size is the pixels times 1,440 over the resolution the file states, where it
// states one from 30 to 2,400 dots per inch, else over 96 (15 twips a pixel), to the nearest twip.
LoadedPicture loadPicture(const QString& path);

// The file of a picture name from the options, in the graphics folder: nothing for an empty
// name, and nothing for a name that is not a bare file name (a folder separator, ".", "..") or
// that leads outside the folder through a link, which count as no graphic.
std::optional<QString> graphicFilePath(const QString& graphicsPath, const QString& name);

// Why a graphic name from the options cannot be shown: the loader's reason, or that the name is
// no file of the graphics folder. Empty name: no graphic chosen (the caller says so).
LoadedPicture loadGraphic(const QString& graphicsPath, const QString& name);

// Pictures decoded once and kept while their file's size and time stay the same, so a document
// shown again, or a run of documents printed, decodes its logo and banner once. It keeps the two
// pictures asked for last (a logo and a banner); a missing file is never kept.
class PictureCache {
public:
    LoadedPicture picture(const QString& path);

private:
    struct Entry {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        LoadedPicture picture;
    };
    static constexpr std::size_t kKept = 2;
    std::vector<Entry> entries_; // the last asked for first
};

} // namespace ovra
