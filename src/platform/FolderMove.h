#pragma once

#include <QString>
#include <QStringList>

namespace ovra {

// What moving a folder's files into another did.
struct FolderMove {
    QStringList moved;     // the names now in the target folder
    QStringList nameTaken; // left: the target folder holds a file of that name
    QStringList failed;    // left for another reason, each "name: the reason"
    // Why nothing was moved: the source folder is a link ("a link to another folder") or cannot
    // be read, or the target folder, which it names, is a link or cannot be opened. Empty
    // otherwise.
    QString folderFailure;
};

// Moves the ordinary files of `from` into `to`, each under its own name and never over a file of
// that name there. On one disk a file is renamed; across disks it is copied whole under a working
// name of this program in `to`, which takes the file's name only when complete, and only then
// does the file it came from go. Links, folders, pipes and anything else that is not an ordinary
// file stay, each named in `failed` as what it is ("a link"). Neither folder is reached through a
// link in its place. The source folder goes when nothing is left in it; a missing one moves
// nothing.
FolderMove moveFolderFiles(const QString& from, const QString& to);

} // namespace ovra
