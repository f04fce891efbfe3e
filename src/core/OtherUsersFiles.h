#pragma once

#include <QString>
#include <sys/types.h>

// Files another user made in a folder several users share, as the user is told of them: by the
// file's name, its folder and its owner, once, where the folder keeps them from this user.
namespace ovra {

// What this user asked to do with another user's file.
enum class OthersFileUse { Replace, Rename, Delete };

// "Ovra.bak2 in /data/ was made by user alice; this program may not replace it.", or "...; it may
// not be renamed." or "...; it may not be deleted."
QString othersFileText(const QString& file, uid_t owner,
                       OthersFileUse use = OthersFileUse::Replace);

// The text for `file`, which the folder held open as `folder` holds, when replacing or removing it
// failed with `systemError`: another user's file that the folder keeps from this one, no
// permission, or the disk error, never as a write-protected disk.
QString replaceFailureMessage(int systemError, int folder, const QString& file);
// The same, its folder opened now.
QString replaceFailureMessage(int systemError, const QString& file);

// The text for `file`, which the folder held open as `folder` holds, when renaming or deleting it
// (`use`) failed with `systemError`: another user's file that the folder keeps from this one, or
// the folder when this user may not write in it; empty for any other failure.
QString changeFailureMessage(int systemError, int folder, const QString& file, OthersFileUse use);
// The same, its folder opened now.
QString changeFailureMessage(int systemError, const QString& file, OthersFileUse use);

// The refusal the user is shown before anything is written when `file` is another user's file
// that its folder keeps from this user; empty when this user may replace (rename, delete) it or
// it is not there.
QString othersFileRefusal(const QString& file, OthersFileUse use = OthersFileUse::Replace);

} // namespace ovra
