#pragma once

#include "core/OtherUsersFiles.h"
#include "platform/FileCopy.h"
#include "platform/PrivateFiles.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ovra {

// The graphics folder and the folders a user copies pictures from: what the graphics folder
// dialog lists, copies and deletes, without a window.

// A place to browse from, as the drive box offers them (Linux has no drives): the home folder,
// the file system's root and the other mounted volumes. Paths end in '/'.
struct BrowsePlace {
    QString caption;
    QString path;
};
std::vector<BrowsePlace> browsePlaces(const QString& homePath);
// The place a folder lies in: the one with the longest path the folder starts with; -1 for none.
int placeOfFolder(const std::vector<BrowsePlace>& places, const QString& folder);

// One row of the folder list: the folders from the file system's root down to the folder shown,
// then that folder's own subfolders (hidden ones left out) by name, one level deeper.
struct FolderRow {
    QString path; // ends in '/'
    QString name;
    int depth = 0;
};
std::vector<FolderRow> folderRows(const QString& folder);

// The folder the source side starts in: the install folder, or the home folder when it is
// missing.
QString startingSourceFolder(const QString& installPath, const QString& homePath);

// The picture files of a folder by name, ignoring case (links to pictures included).
QStringList pictureFiles(const QString& folder);

// Makes the graphics folder when it is missing, usable by its owner only (PrivateFiles.h).
FolderMaking makeGraphicsFolder(const QString& graphicsPath);

// Copies a picture of the source folder into the graphics folder under its own name: a new file
// never replaces one that appeared meanwhile; a replacement is whole or not at all.
FileCopyResult copyGraphic(const QString& sourceFolder, const QString& name,
                           const QString& graphicsPath, bool isReplacing);

// Why this user may not replace or delete (`use`) the picture of the graphics folder: another
// user's picture that the folder keeps from this one, named with its owner; empty when nothing
// stands in the way. Asked before the user is.
QString graphicChangeRefusal(const QString& graphicsPath, const QString& name, OthersFileUse use);

// Deletes a picture of the graphics folder by its bare name; a link is removed, never what it
// points to. 0, or the system's error code (EINVAL for a name that is not a bare file name).
int deleteGraphic(const QString& graphicsPath, const QString& name);
// The text for a picture that deleteGraphic could not delete: another user's picture, with its
// owner, or the folder this user may not write in, where permission was wanting; else the disk
// error naming the file.
QString graphicDeleteFailure(int systemError, const QString& graphicsPath, const QString& name);

} // namespace ovra
