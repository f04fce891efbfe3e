/*
 * Wraps fdopendir so that, while a FolderReadings lives, each call on the folder picked out at
 * construction by device and inode adds one to an atomic count.
 */
#include "FolderReadings.h"

#include <QFile>
#include <atomic>
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

namespace ovra::test {

namespace {

// The folder counted, by its device and inode; none while no count lives.
std::atomic<bool> counting = false;
std::atomic<dev_t> countedDevice = 0;
std::atomic<ino_t> countedInode = 0;
std::atomic<int> readings = 0;

} // namespace

FolderReadings::FolderReadings(const QString& folder) {
    struct stat identity {};
    if (::stat(QFile::encodeName(folder).constData(), &identity) == 0) {
        countedDevice = identity.st_dev;
        countedInode = identity.st_ino;
        readings = 0;
        // counting is set last, after the device, the inode and the count's reset. If stat fails,
        // nothing is counted.
        counting = true;
    }
}

FolderReadings::~FolderReadings() {
    counting = false;
}

int FolderReadings::count() const {
    return readings;
}

} // namespace ovra::test

extern "C" DIR* fdopendir(int folder) {
    using Open = DIR* (*)(int);
    // RTLD_NEXT finds the next fdopendir in lookup order, and it is resolved once, on the first
    // call.
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "fdopendir"));
    struct stat identity {};
    if (ovra::test::counting && ::fstat(folder, &identity) == 0 &&
        identity.st_dev == ovra::test::countedDevice &&
        identity.st_ino == ovra::test::countedInode) {
        ++ovra::test::readings;
    }
    return next(folder);
}
