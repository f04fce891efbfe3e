#pragma once

#include "platform/FileCopy.h"
#include "platform/PrivateFiles.h"
#include "platform/WithheldAccess.h"
#include "platform/WorkingFiles.h"

#include <QString>

namespace ovra {

inline const QString kDiskErrorTitle = QStringLiteral("Disk Error");

// Which side of a copy failed: reading the source or writing the target.
enum class CopySide { Source, Target };

// The "Disk Error" message text for a failed file operation, from the system's error code.
QString diskErrorMessage(int systemError, CopySide side);
// The same text, with the file it failed on on a line of its own.
QString diskErrorMessage(int systemError, CopySide side, const QString& file);

// What the program was doing with a folder when it failed: making it, entering it (searching
// it, to reach what is inside), reading (listing) it, writing in it.
enum class FolderUse { Make, Enter, Read, WriteIn };

// The text for a folder that could not be made, read or written in, with the folder on a line of
// its own: "No permission ..." where the folder's permissions (or, to make it, those of the folder
// above it) stand in the way, "Disk write-protected." only on a disk that takes no writes.
QString folderErrorMessage(int systemError, FolderUse use, const QString& folder);
// The text for `folder` (or a folder above it) that could not be made: what stood in its place,
// naming the folder it stood at, or the reason as above.
QString folderMakingMessage(const FolderMaking& making, const QString& folder);

// The text for a folder or file the system keeps from this session: for a folder what it lacks,
// "No permission to read the folder." where it may not read (list) it, "No permission to enter
// the folder." where it may read but not search it (or a folder above it, which it needs only to
// search); for a file its reason; with the folder or file, and where logging in again would open
// it, that the user must do so to join its group.
QString withheldAccessMessage(const WithheldAccess& withheld);

// The "Disk Error" text for a failure known only by its reason (the database engine's words).
QString unrecoverableErrorMessage(const QString& reason);

// The text for a working file of `target` that cannot be written: what stands in its way, or the
// "Disk Error" text naming the target.
QString workingFileMessage(const WorkingFile& working, const QString& target);

// The text for a copy of `source` to `target` that failed, naming the file it failed on.
QString copyFailureMessage(const FileCopyResult& copy, const QString& source,
                           const QString& target);

} // namespace ovra
