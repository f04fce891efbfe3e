#include "platform/FolderEntries.h"

#include <dirent.h>

namespace ovra {

QByteArrayList folderEntries(const FileDescriptor& folder) {
    QByteArrayList names;
    visitFolderEntries(
        folder, [&names](QByteArrayView name, unsigned char) { names << name.toByteArray(); });
    return names;
}

std::vector<FolderEntry> folderEntriesWithKinds(const FileDescriptor& folder) {
    std::vector<FolderEntry> entries;
    visitFolderEntries(folder, [&entries](QByteArrayView name, unsigned char kind) {
        entries.push_back({name.toByteArray(), kind});
    });
    return entries;
}

void visitFolderEntries(const FileDescriptor& folder,
                        const std::function<void(QByteArrayView name, unsigned char kind)>& visit) {
    // The listing reads through a descriptor of its own, which it closes when done; the folder's
    // own stays open for its holder. The two share their place in the folder, so every listing
    // starts again at its first entry.
    FileDescriptor listed = folder.duplicate();
    DIR* entries = listed.isOpen() ? ::fdopendir(listed.get()) : nullptr;
    if (!entries) {
        return;
    }
    listed.release();
    ::rewinddir(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArrayView name(entry->d_name);
        if (name != "." && name != "..") {
            visit(name, entry->d_type);
        }
    }
    ::closedir(entries);
}

} // namespace ovra
