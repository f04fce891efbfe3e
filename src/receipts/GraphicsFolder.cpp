/*
 * Lists the places and folders a user browses, finds picture files, and copies, checks and deletes
 * pictures of the graphics folder. All of it is plain functions over paths, with no shared state.
 * Paths handed around end in '/', so the prefix tests in placeOfFolder and the folder rows compare
 * whole folder names. graphicChangeRefusal and deleteGraphic act only on a name with no separator
 * that is not "." or "..".
 */
#include "receipts/GraphicsFolder.h"

#include "core/DiskErrors.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/TextComparison.h"
#include "receipts/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace ovra {

namespace {

// Refuses an empty name, "." and "..", and any name holding a forward or backward slash.
bool isBareName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

std::vector<BrowsePlace> browsePlaces(const QString& homePath) {
    const QString root = QStringLiteral("/");
    // The home folder comes first and the root second, ahead of the mounted volumes.
    std::vector<BrowsePlace> places{{QStringLiteral("Home - ") + QDir::toNativeSeparators(homePath),
                                     paths::withTrailingSlash(homePath)},
                                    {root, root}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString path = paths::withTrailingSlash(volume.rootPath());
        // Snap packages are mounted read-only images, no place for pictures.
        if (!volume.isValid() || !volume.isReady() || path == root ||
            volume.fileSystemType() == "squashfs") {
            continue;
        }
        const QString name = volume.displayName();
        places.push_back(
            {name == volume.rootPath() ? path : name + QStringLiteral(" - ") + path, path});
    }
    return places;
}

int placeOfFolder(const std::vector<BrowsePlace>& places, const QString& folder) {
    const QString path = paths::withTrailingSlash(folder);
    int found = -1;
    for (int i = 0; i < int(places.size()); ++i) {
        // The longest matching prefix wins. For "/home/a/pics/" with the places "/" and
        // "/home/a/", the home entry is chosen. The trailing '/' stops "/mnt/data2/" from matching
        // "/mnt/data/".
        if (path.startsWith(places[std::size_t(i)].path) &&
            (found < 0 ||
             places[std::size_t(i)].path.size() > places[std::size_t(found)].path.size())) {
            found = i;
        }
    }
    return found;
}

std::vector<FolderRow> folderRows(const QString& folder) {
    const QString path = paths::withTrailingSlash(QDir::cleanPath(folder));
    // The root row has depth 0, and each folder below it is one level deeper.
    std::vector<FolderRow> rows{{QStringLiteral("/"), QStringLiteral("/"), 0}};
    // "/home/a" gives the rows "/", "/home/" and "/home/a/" at depths 0, 1 and 2, with its
    // subfolders at depth 3.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString trail = QStringLiteral("/");
    for (const QString& part : parts) {
        trail += part + QLatin1Char('/');
        rows.push_back({trail, part, int(rows.size())});
    }
    const int depth = int(rows.size());
    QStringList subfolders =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable);
    std::sort(subfolders.begin(), subfolders.end(), textSortsBefore);
    for (const QString& name : subfolders) {
        rows.push_back({path + name + QLatin1Char('/'), name, depth});
    }
    return rows;
}

QString startingSourceFolder(const QString& installPath, const QString& homePath) {
    // When the install path is not an existing folder, the home folder is used.
    return paths::withTrailingSlash(QFileInfo(installPath).isDir() ? installPath : homePath);
}

QStringList pictureFiles(const QString& folder) {
    QStringList names;
    // QDir::Files without NoSymLinks also lists links to files; only the name ending decides which
    // entries are kept.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (isPictureFileName(name)) {
            names << name;
        }
    }
    std::sort(names.begin(), names.end(), textSortsBefore);
    return names;
}

FolderMaking makeGraphicsFolder(const QString& graphicsPath) {
    return makePrivateFolder(graphicsPath);
}

FileCopyResult copyGraphic(const QString& sourceFolder, const QString& name,
                           const QString& graphicsPath, bool isReplacing) {
    const QString source = QDir(sourceFolder).filePath(name);
    const QString target = QDir(graphicsPath).filePath(name);
    // Replacing and adding a new file go through different copy routines.
    return isReplacing ? copyReplacingFile(source, target) : copyNewFile(source, target);
}

QString graphicChangeRefusal(const QString& graphicsPath, const QString& name, OthersFileUse use) {
    // A name that is not bare gets an empty text here; deleteGraphic refuses such a name by
    // itself.
    return isBareName(name) ? othersFileRefusal(QDir(graphicsPath).filePath(name), use) : QString();
}

int deleteGraphic(const QString& graphicsPath, const QString& name) {
    if (!isBareName(name)) {
        return EINVAL;
    }
    const QByteArray file = QFile::encodeName(QDir(graphicsPath).filePath(name));
    // unlink removes a link itself, not its target; on failure errno is returned as it stands.
    return ::unlink(file.constData()) == 0 ? 0 : errno;
}

QString graphicDeleteFailure(int systemError, const QString& graphicsPath, const QString& name) {
    const QString file = QDir(graphicsPath).filePath(name);
    const QString text = changeFailureMessage(systemError, file, OthersFileUse::Delete);
    // When changeFailureMessage has nothing to say for this error, the general disk error naming
    // the file is used.
    return text.isEmpty() ? diskErrorMessage(systemError, CopySide::Target, file) : text;
}

} // namespace ovra
