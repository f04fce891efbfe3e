#include "platform/FileDataWriteOut.h"

#include "platform/FileDescriptor.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

int writeFileDataOut(const QString& path) {
    // Non-blocking, so that a FIFO put at the name never holds the caller.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return 0;
    }
    int result = 0;
    do {
        result = ::fdatasync(file.get());
    } while (result != 0 && errno == EINTR);
    if (result == 0 || errno == EINVAL || errno == EROFS) {
        return 0;
    }
    return errno;
}

} // namespace ovra
