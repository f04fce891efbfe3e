#pragma once

#include "platform/FileDescriptor.h"

#include <QString>

namespace ovra {

// A folder opened as itself, never through a link in its place. Everything done in it names its
// files relative to the descriptor, so a link swapped in for the folder after it was opened
// changes nothing of what is read or written. The folders above it are the user's to place and
// may be links.
class FolderItself {
public:
    explicit FolderItself(const QString& folder);

    bool isOpen() const { return descriptor_.isOpen(); }
    const FileDescriptor& descriptor() const { return descriptor_; }
    int fd() const { return descriptor_.get(); }
    // The system's reason it could not be opened; 0 when it was.
    int error() const { return error_; }
    // Whether it could not be opened because a link stands in its place.
    bool isLinkInPlace() const { return isLinkInPlace_; }

private:
    FileDescriptor descriptor_;
    int error_ = 0;
    bool isLinkInPlace_ = false;
};

} // namespace ovra
