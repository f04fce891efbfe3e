#pragma once

#include <QByteArray>

namespace ovra {

// Gives the file or folder `from` of one folder held open the name `to` in another (or the same),
// in one step that never replaces anything of that name there: EEXIST when something has it, else
// 0 or the system's error code (EXDEV across disks). A file system that cannot rename so (a
// network share answers EINVAL) makes a hard link instead; where no hard link can be made (a
// folder, or a file system without them) the name is asked for first, then renamed to, and what
// took it between the two is answered with EEXIST as well where the rename will not replace it (a
// link or a file where a folder goes, a folder holding something), as the one step would answer.
int renameIfAbsent(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to);

} // namespace ovra
