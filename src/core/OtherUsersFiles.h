#pragma once

#include <QString>
#include <sys/types.h>

// Files another user made in a folder several users share, as the user is told of them: by the
// file's name, its folder and its owner, once, where the folder keeps them from this user.
namespace ovra {

// "Ovra.bak2 in /data/ was made by user alice; this program may not replace it."
QString othersFileText(const QString& file, uid_t owner);

// The text for `file`, which the folder held open as `folder` holds, when replacing or removing it
// failed with `systemError`: another user's file that the folder keeps from this one, no
// permission, or the disk error, never as a write-protected disk.
QString replaceFailureMessage(int systemError, int folder, const QString& file);
// The same, its folder opened now.
QString replaceFailureMessage(int systemError, const QString& file);

// The refusal the user is shown before anything is written when `file` is another user's file
// that its folder keeps from this user; empty when this user may replace it or it is not there.
QString othersFileRefusal(const QString& file);

} // namespace ovra
