/*
 * Copies files the way cp does, without forcing their data to disk, and reads how much unwritten
 * data the system holds. copyPlainly opens the source and replaces the target with a new 0600
 * file. It then copies with copy_file_range, falling back to plain reads and writes when the
 * kernel refuses the first call. Every failure goes through fail, which turns errno into a
 * std::runtime_error naming the file.
 */
#include "PlainCopy.h"

#include "platform/FileDataWriteOut.h"
#include "platform/FileDescriptor.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace ovra::bench {

namespace {

// fail reads errno when it throws, so callers holding a returned error code store it in errno
// first.
[[noreturn]] void fail(const QString& what, const QString& path) {
    throw std::runtime_error(qPrintable(
        QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))));
}

// Where the two files' system cannot copy between them (another file system, an older kernel),
// cp reads and writes; so does this.
bool isCopyRangeRefused(int error) {
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP;
}

void readAndWrite(int from, int to, const QString& target) {
    // The buffer is 128 KiB. The inner loop repeats short writes until every byte read is written.
    std::array<char, 1 << 17> buffer{};
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail(QStringLiteral("could not read the source of"), target);
        }
        if (got == 0) {
            return;
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer.data() + written, std::size_t(got - written));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put < 0) {
                fail(QStringLiteral("could not write"), target);
            }
            written += put;
        }
    }
}

} // namespace

void copyPlainly(const QString& source, const QString& target) {
    const FileDescriptor from(
        ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!from.isOpen()) {
        fail(QStringLiteral("could not open"), source);
    }
    const QByteArray targetName = QFile::encodeName(target);
    // Unlinking first, then creating with O_EXCL, makes a new file every time. The old target's
    // modes, or a link at that name, do not carry over, and a missing target is fine.
    if (::unlink(targetName.constData()) != 0 && errno != ENOENT) {
        fail(QStringLiteral("could not remove"), target);
    }
    FileDescriptor to(
        ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!to.isOpen()) {
        fail(QStringLiteral("could not make"), target);
    }
    // Each call copies up to 1 GiB and advances both offsets, until a call returns 0 at the end of
    // the source. The fallback applies only when the very first call is refused; a refusal after
    // data has moved fails.
    for (bool isFirst = true;; isFirst = false) {
        const ssize_t copied =
            ::copy_file_range(from.get(), nullptr, to.get(), nullptr, std::size_t(1) << 30, 0);
        if (copied < 0 && errno == EINTR) {
            continue;
        }
        if (copied < 0 && isFirst && isCopyRangeRefused(errno)) {
            readAndWrite(from.get(), to.get(), target);
            break;
        }
        if (copied < 0) {
            fail(QStringLiteral("could not copy into"), target);
        }
        if (copied == 0) {
            break;
        }
    }
    // Errors that show up only at close are reported as well.
    if (const int error = to.close(); error != 0) {
        errno = error;
        fail(QStringLiteral("could not close"), target);
    }
}

void writeOutToDisk(const QString& path) {
    if (const int error = writeFileDataOut(path); error != 0) {
        errno = error;
        fail(QStringLiteral("could not write out"), path);
    }
}

// Returns -1 when /proc/meminfo cannot be read. For example, "Dirty: 2048 kB" with "Writeback: 0
// kB" gives 2048 / 1024 = 2 MB.
double systemDirtyMegabytes() {
    QFile memory(QStringLiteral("/proc/meminfo"));
    if (!memory.open(QIODevice::ReadOnly)) {
        return -1;
    }
    double kilobytes = 0;
    for (const QByteArray& line : memory.readAll().split('\n')) {
        if (line.startsWith("Dirty:") || line.startsWith("Writeback:")) {
            kilobytes += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble();
        }
    }
    return kilobytes / 1024;
}

} // namespace ovra::bench
