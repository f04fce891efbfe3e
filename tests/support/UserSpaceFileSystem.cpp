/*
 * Makes folders under one root look like a FUSE mount by defining fstatfs and fstat for the
 * program itself. Each calls the system call directly, then, while a UserSpaceFileSystem lives,
 * rewrites the answer for descriptors whose path lies under the root. The constructor sets root
 * and keepsModes before raising isThere, and the destructor lowers isThere first.
 */
#include "UserSpaceFileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <atomic>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <linux/magic.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace ovra::test {

namespace {

// Set before the file system is there, read by every thread that asks the system meanwhile.
std::string root;
bool keepsModes = true;
std::atomic<bool> isThere = false;

// The mode every folder on exFAT through FUSE mounted with umask 022 shows.
constexpr mode_t kShownFolderMode = 0755;

// Resolves a descriptor to its path through /proc/self/fd, or to the working folder for AT_FDCWD;
// a failure gives an empty path.
std::string pathOf(int descriptor) {
    std::array<char, PATH_MAX> path{};
    if (descriptor == AT_FDCWD) {
        return ::getcwd(path.data(), path.size()) ? std::string(path.data()) : std::string();
    }
    std::array<char, 32> link{};
    std::snprintf(link.data(), link.size(), "/proc/self/fd/%d", descriptor);
    const ssize_t length = ::readlink(link.data(), path.data(), path.size());
    return length > 0 ? std::string(path.data(), std::size_t(length)) : std::string();
}

bool isUnderRoot(const std::string& path) {
    // The prefix includes the slash, so with root /tmp/a the path /tmp/ab is not under it.
    return path == root || path.rfind(root + '/', 0) == 0;
}

// Whether the file system is there, and keeps no modes.
bool keepsNoModes() {
    return isThere && !keepsModes;
}

} // namespace

UserSpaceFileSystem::UserSpaceFileSystem(const QString& folder, bool modesKept) {
    root = QFile::encodeName(QFileInfo(folder).canonicalFilePath()).toStdString();
    keepsModes = modesKept;
    isThere = true;
}

UserSpaceFileSystem::~UserSpaceFileSystem() {
    isThere = false;
    keepsModes = true;
}

} // namespace ovra::test

using ovra::test::isUnderRoot;
using ovra::test::keepsNoModes;
using ovra::test::pathOf;

extern "C" int fstatfs(int descriptor, struct statfs* system) noexcept {
    // Uses the raw system call, because calling the library function of this name would come back
    // here.
    const int result = int(::syscall(SYS_fstatfs, descriptor, system));
    if (result == 0 && ovra::test::isThere && isUnderRoot(pathOf(descriptor))) {
        system->f_type = FUSE_SUPER_MAGIC;
    }
    return result;
}

extern "C" int fstat(int descriptor, struct stat* status) noexcept {
    const int result = int(::syscall(SYS_fstat, descriptor, status));
    // Only folders change; files keep their real modes.
    if (result == 0 && S_ISDIR(status->st_mode) && keepsNoModes() &&
        isUnderRoot(pathOf(descriptor))) {
        status->st_mode = S_IFDIR | ovra::test::kShownFolderMode;
    }
    return result;
}
