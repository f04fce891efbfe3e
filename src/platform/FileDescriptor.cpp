#include "platform/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace ovra {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release() {
    return std::exchange(fd_, -1);
}

int FileDescriptor::close() {
    if (fd_ < 0) {
        return 0;
    }
    // The system frees the descriptor even when it reports a failure: it is never closed twice.
    return ::close(release()) == 0 ? 0 : errno;
}

FileDescriptor FileDescriptor::duplicate() const {
    return FileDescriptor(::fcntl(fd_, F_DUPFD_CLOEXEC, 0));
}

} // namespace ovra
