#pragma once

#include "platform/FileDescriptor.h"

#include <QByteArrayList>
#include <QByteArrayView>
#include <functional>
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
std::vector<FolderEntry> folderEntriesWithKinds(const FileDescriptor& folder);

// Each name with its kind as the listing reads it, kept nowhere: for a folder that may hold many
// names, most of which the caller leaves after a look at them. The name lasts for the call only.
void visitFolderEntries(const FileDescriptor& folder,
                        const std::function<void(QByteArrayView name, unsigned char kind)>& visit);

} // namespace ovra
