#pragma once

#include "platform/FileDescriptor.h"

#include <QByteArrayList>
#include <vector>

namespace ovra {

// The names in a folder held open ("." and ".." left out), as the system spells them; none when
// it cannot be read.
QByteArrayList folderEntries(const FileDescriptor& folder);

// A name in a folder with what the listing says it is: DT_REG, DT_DIR, DT_LNK and the others of
// <dirent.h>, DT_UNKNOWN where the file system does not say (its status must then be read).
struct FolderEntry {
    QByteArray name;
    unsigned char kind;
};
// The same listing with each entry's kind: a caller that wants only some kinds reads no more than
// the names of the others.
std::vector<FolderEntry> folderEntriesWithKinds(const FileDescriptor& folder);

} // namespace ovra
