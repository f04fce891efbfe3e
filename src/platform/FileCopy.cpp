#include "platform/FileCopy.h"

#include "platform/FileDescriptor.h"
#include "platform/WorkingFiles.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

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

enum class Placing { Replacing, IfAbsent };

FileCopyResult copyFile(const QString& source, const QString& target, Placing placing,
                        GroupAccess access) {
    const FileDescriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.isOpen()) {
        return {.ok = false, .systemError = errno, .failedOnSource = true, .refusal = {}};
    }
    const WorkingFile copy(target, kCopyingSuffix);
    FileCopyResult result = writeCopy(in, copy, access);
    if (!result.ok) {
        return result;
    }
    const int error = placing == Placing::Replacing ? copy.putReplacing() : copy.putIfAbsent();
    if (error == EEXIST && placing == Placing::IfAbsent) {
        return result;
    }
    if (error != 0) {
        result.ok = false;
        result.systemError = error;
        return result;
    }
    result.copied = true;
    return result;
}

} // namespace

FileCopyResult writeCopy(const FileDescriptor& in, const WorkingFile& copy, GroupAccess access) {
    FileCopyResult result;
    const auto fail = [&result](bool onSource) {
        result.ok = false;
        result.systemError = errno;
        result.failedOnSource = onSource;
        return result;
    };
    if (copy.error() != 0) {
        result.ok = false;
        result.systemError = copy.error();
        result.refusal = copy.refusal();
        return result;
    }
    FileDescriptor out = copy.create(access);
    if (!out.isOpen()) {
        return fail(false);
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
            return fail(true);
        }
        if (!writeAll(out.get(), buffer, got)) {
            return fail(false);
        }
    }
    if (::fsync(out.get()) != 0 || out.close() != 0) {
        return fail(false);
    }
    return result;
}

int renameReplacing(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
               ? 0
               : errno;
}

FileCopyResult copyNewFile(const QString& source, const QString& target, GroupAccess access) {
    return copyFile(source, target, Placing::IfAbsent, access);
}

FileCopyResult copyReplacingFile(const QString& source, const QString& target, GroupAccess access) {
    return copyFile(source, target, Placing::Replacing, access);
}

} // namespace ovra
