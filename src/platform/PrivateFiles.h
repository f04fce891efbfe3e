#pragma once

#include <QString>

// Business data is never open to everyone on the machine. Every data file this program makes
// (databases, their copies and back-ups, key files) is readable and writable by its owner only,
// and every folder it makes is usable by its owner only; except in a folder several users share,
// a group folder with the setgid bit, where what it makes is open to that folder's group as well
// (a key file only to be read), and still to nobody else. The modes are set explicitly, so a
// permissive umask changes nothing, and one place decides them from the folder the file is in.
namespace ovra {

// What the group of a shared folder may do with a file the program makes there.
enum class GroupAccess { ReadWrite, Read };

// Whether the folder held open is one several users share: writable by its group and setgid, so
// that everything made in it takes the folder's group.
bool isSharedFolder(int folder);

// Gives the new file open as `file` the mode it takes in the folder held open as `folder` (where
// it is, or where it will be renamed to), past the umask: 0600, or in a shared folder the folder's
// group with `access` as well (0660, or 0640 for a key). A file that cannot take the folder's group
// (its owner is not in that group) stays its owner's alone. Returns 0, or the system's error code.
int giveNewFileMode(int file, int folder, GroupAccess access = GroupAccess::ReadWrite);

// Creates an empty file of the mode its folder gives it (above). Returns 0, or the system's error
// code (EEXIST when the file is there already).
int createPrivateFile(const QString& path);

// Creates the folder and every missing folder above it, each of mode 0700, or 02770 inside a
// shared folder (the group's as well, and shared in turn); folders that exist keep their modes and
// are followed where they are links. Each new folder is made under the folder above it held open
// and given its mode through a descriptor of its own: a link found where it has just been made is
// refused (ELOOP), never followed. Returns 0, or the system's error code.
int makePrivateFolder(const QString& path);

} // namespace ovra
