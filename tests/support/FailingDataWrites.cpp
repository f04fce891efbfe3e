/*
 * Replaces fdatasync for the test program so that, while a FailingDataWrites lives, the next call
 * on one chosen file fails with a chosen errno. All other calls go straight to the system call.
 */
#include "FailingDataWrites.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace ovra::test {

namespace {

// Set before the failure begins, read by every thread that writes out meanwhile.
std::string failingFile;
std::atomic<int> failure = 0;

bool isFailingFile(int descriptor) {
    std::array<char, 32> link{};
    std::snprintf(link.data(), link.size(), "/proc/self/fd/%d", descriptor);
    std::array<char, PATH_MAX> path{};
    const ssize_t length = ::readlink(link.data(), path.data(), path.size());
    // Compares the descriptor's /proc link with the canonical path saved by the constructor, so a
    // file opened through any path matches.
    return length > 0 && std::string(path.data(), std::size_t(length)) == failingFile;
}

} // namespace

FailingDataWrites::FailingDataWrites(const QString& file, int error) {
    failingFile = QFile::encodeName(QFileInfo(file).canonicalFilePath()).toStdString();
    failure = error;
}

FailingDataWrites::~FailingDataWrites() {
    failure = 0;
}

} // namespace ovra::test

extern "C" int fdatasync(int descriptor) {
    if (ovra::test::failure != 0 && ovra::test::isFailingFile(descriptor)) {
        // exchange(0) lets only one caller, on any thread, take the error. A second racing call
        // falls through to the real system call.
        if (const int error = ovra::test::failure.exchange(0); error != 0) {
            errno = error;
            return -1;
        }
    }
    return int(::syscall(SYS_fdatasync, descriptor));
}
