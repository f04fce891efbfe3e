#pragma once

#include <QString>

namespace ovra {

struct FileCopyResult {
    bool ok = true;
    int systemError = 0; // errno of the failed operation
    bool failedOnSource = false;
};

// Copies a file so that the target is either the old file or the complete new one: the bytes go
// to a working file of this program beside the target, reach the disk, and are renamed over it.
// The new file is readable and writable by its owner only (0600).
FileCopyResult copyFileAtomically(const QString& source, const QString& target);

// Renames over an existing target in one step; the system's error code on failure, else 0.
int renameReplacing(const QString& from, const QString& to);

} // namespace ovra
