#pragma once

#include <QString>

namespace ovra {

// Writes out to its disk what the system still holds in memory of a file's data, through a
// read-only descriptor of its own: Linux writes out a file's pages whichever descriptor wrote
// them. A company the user has just copied in lies mostly in memory until the kernel writes it
// out, about half a minute later; the first commit on it would otherwise wait for the whole copy's
// pages with its own. A file already on its disk costs next to nothing.
//
// 0 when the data is on the disk, and where there is nothing this can do: a file that does not
// open (whoever reads it next says why), one that is not a regular file, a file system that
// promises no such writing out (EINVAL) or takes no writes (EROFS). Otherwise the system's error
// number of the disk's failure (EIO, ENOSPC, EDQUOT): what the copy left in memory may never reach
// the disk.
int writeFileDataOut(const QString& path);

} // namespace ovra
