#pragma once

#include <QString>

// Business data is never open to other users of the machine: every data file this program makes
// (databases, their copies and back-ups, the settings record, key files) is readable and
// writable by its owner only, and every folder it makes is usable by its owner only. The modes
// are set explicitly, so a permissive umask changes nothing.
namespace ovra {

// Creates an empty file of mode 0600. Returns 0, or the system's error code (EEXIST when the
// file is there already).
int createPrivateFile(const QString& path);

// Creates the folder and every missing folder above it, each of mode 0700; folders that exist
// keep their modes. Returns 0, or the system's error code.
int makePrivateFolder(const QString& path);

} // namespace ovra
