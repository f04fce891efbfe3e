#pragma once

#include <QString>
#include <optional>

// What the system keeps from this session of the user for want of permission, told apart from
// what is not there: a folder the user may not search or read (or a folder above it), a file the
// user may not open as the program needs. Where the user would have it through a group the system
// gives them, but which this session lacks (they were added to it after they logged in), that
// group is named, since logging in again opens it.
namespace ovra {

struct WithheldAccess {
    QString path; // the folder (ending in '/') or the file kept from the user
    bool isFolder = true;
    int missing = 0;     // what the user may not do there: R_OK, W_OK, X_OK
    QString groupToJoin; // the group that would open it once the user logs in again; or empty
};

// The first folder of the path, the folder itself included, that this session may not search,
// or the folder itself when it may not read it; nothing when it may, or when a folder of the path
// is not there.
std::optional<WithheldAccess> withheldFolder(const QString& folder);

// The file when this session may not open it for `access` (R_OK, with W_OK where it is written);
// nothing when it may, or when it is not there.
std::optional<WithheldAccess> withheldFile(const QString& file, int access);

} // namespace ovra
