#pragma once

#include <QString>

namespace ovra::bench {

// A file copied as a user's `cp` copies it: the kernel copies the data between the two files
// (copy_file_range, as coreutils' cp does) into the system's memory and nothing asks for it on the
// disk, so it stays there, dirty, until the kernel writes it back on its own (after
// vm.dirty_expire_centisecs, 30 s by default). QFile::copy is no such copy: it writes out
// (fdatasync) what it copied before it names the file. `target` is replaced, made 0600. Throws
// std::runtime_error, saying why, where the copy fails.
void copyPlainly(const QString& source, const QString& target);

// What the system holds in memory of the file's data written out to its disk, as `sync -f` or a
// user's `sync` would, through the program's own writeFileDataOut. Throws std::runtime_error where
// the disk refuses it.
void writeOutToDisk(const QString& path);

// The data the whole system holds in memory that is not yet on its disk, or on its way there
// (Dirty and Writeback in /proc/meminfo), in MB: a plain copy just made adds its size.
double systemDirtyMegabytes();

} // namespace ovra::bench
