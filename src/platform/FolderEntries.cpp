#include "platform/FolderEntries.h"

#include <dirent.h>

namespace ovra {

QByteArrayList folderEntries(const FileDescriptor& folder) {
    QByteArrayList names;
    for (FolderEntry& entry : folderEntriesWithKinds(folder)) {
        names << std::move(entry.name);
    }
    return names;
}

std::vector<FolderEntry> folderEntriesWithKinds(const FileDescriptor& folder) {
    // The listing reads through a descriptor of its own, which it closes when done; the folder's
    // own stays open for its holder. The two share their place in the folder, so every listing
    // starts again at its first entry.
    FileDescriptor listed = folder.duplicate();
    DIR* entries = listed.isOpen() ? ::fdopendir(listed.get()) : nullptr;
    if (!entries) {
        return {};
    }
    listed.release();
    ::rewinddir(entries);
    std::vector<FolderEntry> found;
    while (const dirent* entry = ::readdir(entries)) {
        QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            found.push_back({std::move(name), entry->d_type});
        }
    }
    ::closedir(entries);
    return found;
}

} // namespace ovra
