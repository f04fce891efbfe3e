#pragma once

#include "platform/PrivateFiles.h"

#include <QByteArray>
#include <QString>

namespace ovra {

class FileDescriptor;
class WorkingFile;

struct FileCopyResult {
    bool ok = true;
    bool copied = false; // false when the target was there already
    int systemError = 0; // errno of the failed operation
    bool failedOnSource = false;
    QString refusal; // why the copy could not be written beside the target, when that was why
};

// Copies a file to a target that does not exist yet, so that the target is either absent or the
// complete copy: the bytes go to a working file of this program beside the target, reach the
// disk, and only then take the target's name. A target that appears meanwhile (another program
// making the same copy) is never replaced: the copy is dropped and the result says so. The new
// file has the mode its folder gives it (PrivateFiles.h), with `access` in a shared folder.
FileCopyResult copyNewFile(const QString& source, const QString& target,
                           GroupAccess access = GroupAccess::ReadWrite);

// Copies a file over its target in one step, so that the target is either the old file whole or
// the complete copy, never a part: the bytes go to a working file beside it first, as above. A
// target that is a link is replaced by the file, and what it pointed to is left alone.
FileCopyResult copyReplacingFile(const QString& source, const QString& target,
                                 GroupAccess access = GroupAccess::ReadWrite);

// Writes the bytes of the open file `in` into the working file, made new (WorkingFile::create),
// and brings them to the disk; the result says why that failed.
FileCopyResult writeCopy(const FileDescriptor& in, const WorkingFile& copy,
                         GroupAccess access = GroupAccess::ReadWrite);

// Renames over an existing target in one step; the system's error code on failure, else 0.
int renameReplacing(const QString& from, const QString& to);

} // namespace ovra
