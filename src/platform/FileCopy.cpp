#include "platform/FileCopy.h"

#include "platform/FileDescriptor.h"
#include "platform/WorkingFiles.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

constexpr mode_t kPrivateMode = 0600;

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

// The source's bytes in a working file of this program beside the target, on the disk and of
// mode 0600; nothing when that failed (the result says why, and no working file is left).
std::optional<QString> writeWorkingCopy(const QString& source, const QString& target,
                                        FileCopyResult& result) {
    const auto fail = [&result](bool onSource) {
        result.ok = false;
        result.systemError = errno;
        result.failedOnSource = onSource;
        return std::nullopt;
    };

    FileDescriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        return fail(true);
    }
    const QString suffix = QStringLiteral(".copying");
    removeAbandonedWorkingFiles(target);
    const QString temporary = workingFileName(target, suffix);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    ::unlink(temporaryName.constData());
    FileDescriptor out(
        ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode));
    if (out.get() < 0) {
        return fail(false);
    }
    const auto failRemoving = [&](bool onSource) {
        fail(onSource);
        ::unlink(temporaryName.constData());
        return std::nullopt;
    };
    // The umask may have taken bits away; the mode is exactly the one asked for.
    if (::fchmod(out.get(), kPrivateMode) != 0) {
        return failRemoving(false);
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
            return failRemoving(true);
        }
        if (!writeAll(out.get(), buffer, got)) {
            return failRemoving(false);
        }
    }
    if (::fsync(out.get()) != 0 || out.close() != 0) {
        return failRemoving(false);
    }
    return temporary;
}

} // namespace

int renameReplacing(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
               ? 0
               : errno;
}

FileCopyResult copyNewFile(const QString& source, const QString& target) {
    FileCopyResult result;
    const std::optional<QString> copy = writeWorkingCopy(source, target, result);
    if (!copy) {
        return result;
    }
    if (const int error = renameIfAbsent(*copy, target); error != 0) {
        ::unlink(QFile::encodeName(*copy).constData());
        if (error != EEXIST) {
            result.ok = false;
            result.systemError = error;
        }
        return result;
    }
    result.copied = true;
    return result;
}

FileCopyResult copyReplacingFile(const QString& source, const QString& target) {
    FileCopyResult result;
    const std::optional<QString> copy = writeWorkingCopy(source, target, result);
    if (!copy) {
        return result;
    }
    if (const int error = renameReplacing(*copy, target); error != 0) {
        ::unlink(QFile::encodeName(*copy).constData());
        result.ok = false;
        result.systemError = error;
        return result;
    }
    result.copied = true;
    return result;
}

} // namespace ovra
