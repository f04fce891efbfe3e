#pragma once

#include "platform/FileDescriptor.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// A file inside a folder the program holds open is named by a path through the open folder
// ("/proc/self/fd/<folder>/<name>"). The system resolves such a path to the folder that was
// opened, whatever is renamed or put in its place by name afterwards: another user who may write
// the folder above cannot move it aside and leave a link in its place for the next open to follow.
// The database engine, which opens its files and their journals by path, is given such paths for
// the files it writes in the program's working folders, and opens them as they are.
namespace ovra {

// The path of a file inside a held folder, as a value that shares the folder's descriptor: the
// descriptor's number in the path names that folder for as long as any copy of this lives, and is
// closed only when the last copy (or other sharer) goes. Whoever hands the path to the engine
// keeps this for as long as the engine may open the file or its journal by it.
class HeldFolderPath {
public:
    // No file: an empty path.
    HeldFolderPath() = default;
    HeldFolderPath(std::shared_ptr<const FileDescriptor> folder, const QByteArray& name);

    // The path through the held folder; empty for no file. A copy of the text is good only while
    // this lives.
    const QString& text() const { return path_; }

private:
    std::shared_ptr<const FileDescriptor> folder_;
    QString path_;
};

// The folder's descriptor when `path` names a file inside a held folder as above; nothing for any
// other path.
std::optional<int> heldFolderOf(const QString& path);

// Whether the engine's path (a file's or its journal's) names a file inside a held folder: such a
// path is opened as it is (EngineFileLayer.h).
bool isHeldFolderPath(const char* path);

} // namespace ovra
