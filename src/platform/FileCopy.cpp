#include "platform/FileCopy.h"

#include "platform/WorkingFiles.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

constexpr mode_t kPrivateMode = 0600;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Gives the file the target's name unless the target exists: EEXIST then, else 0 or the system's
// error code. A hard link does it in one step; where the file system has none, the test and the
// rename are two.
int renameIfAbsent(const QString& from, const QString& to) {
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    if (::link(fromName.constData(), toName.constData()) == 0) {
        ::unlink(fromName.constData());
        return 0;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    if (QFile::exists(to)) {
        return EEXIST;
    }
    return std::rename(fromName.constData(), toName.constData()) == 0 ? 0 : errno;
}

} // namespace

int renameReplacing(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
               ? 0
               : errno;
}

FileCopyResult copyNewFile(const QString& source, const QString& target) {
    FileCopyResult result;
    const auto fail = [&result](bool onSource) {
        result.ok = false;
        result.systemError = errno;
        result.failedOnSource = onSource;
        return result;
    };

    FileDescriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        return fail(true);
    }
    const QString suffix = QStringLiteral(".copying");
    removeAbandonedWorkingFiles(target, suffix);
    const QString temporary = workingFileName(target, suffix);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    ::unlink(temporaryName.constData());
    FileDescriptor out(
        ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode));
    if (out.get() < 0) {
        return fail(false);
    }
    // The umask may have taken bits away; the mode is exactly the one asked for.
    if (::fchmod(out.get(), kPrivateMode) != 0) {
        fail(false);
        ::unlink(temporaryName.constData());
        return result;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(true);
            ::unlink(temporaryName.constData());
            return result;
        }
        if (!writeAll(out.get(), buffer, got)) {
            fail(false);
            ::unlink(temporaryName.constData());
            return result;
        }
    }
    if (::fsync(out.get()) != 0 || ::close(out.release()) != 0) {
        fail(false);
        ::unlink(temporaryName.constData());
        return result;
    }
    if (const int error = renameIfAbsent(temporary, target); error != 0) {
        ::unlink(temporaryName.constData());
        if (error == EEXIST) {
            return result;
        }
        errno = error;
        return fail(false);
    }
    result.copied = true;
    return result;
}

} // namespace ovra
