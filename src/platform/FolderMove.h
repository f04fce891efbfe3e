#pragma once

#include <QString>
#include <QStringList>

namespace ovra {

// What moving a folder's files into another left where it was.
struct FolderMove {
    QStringList moved;     // the names now in the target folder
    QStringList nameTaken; // left: the target folder holds a file of that name
    QStringList failed;    // left for another reason, each "name: the system's reason"
};

// Moves the ordinary files of `from` into `to`, each under its own name and never over a file of
// that name there; links and anything that is not an ordinary file stay. Neither folder is
// reached through a link: a link in the place of either moves nothing. The source folder goes
// when nothing is left in it. A missing source folder moves nothing.
FolderMove moveFolderFiles(const QString& from, const QString& to);

} // namespace ovra
