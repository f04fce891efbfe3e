#pragma once

#include <QString>

// The folders under one root answer as a file system in user space (FUSE) would, so a test meets
// one without mounting it (which takes the superuser and a driver the machine may lack).
namespace ovra::test {

// While one lives, the system names FUSE as the kind of the file system of every folder under
// `root`. Where it keeps no modes (as exFAT through FUSE mounted with umask 022), every folder
// there shows mode 0755, whatever mode it was made with or given since; where it keeps them,
// everything there is as on the disk below.
class UserSpaceFileSystem {
public:
    UserSpaceFileSystem(const QString& root, bool keepsModes);
    ~UserSpaceFileSystem();
    UserSpaceFileSystem(const UserSpaceFileSystem&) = delete;
    UserSpaceFileSystem& operator=(const UserSpaceFileSystem&) = delete;
};

} // namespace ovra::test
