#include "platform/FolderItself.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>

namespace ovra {

FolderItself::FolderItself(const QString& folder) {
    // The path loses its closing "/": with it, the system would follow a link there.
    const QString path = QDir::cleanPath(folder);
    descriptor_ = FileDescriptor(::open(QFile::encodeName(path).constData(),
                                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (descriptor_.isOpen()) {
        return;
    }
    error_ = errno;
    // The system answers ENOTDIR both for a link (asked not to follow it into a folder) and for an
    // ordinary file in the folder's place: only the first is a link.
    isLinkInPlace_ = error_ == ELOOP || (error_ == ENOTDIR && QFileInfo(path).isSymLink());
}

} // namespace ovra
