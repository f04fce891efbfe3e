#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// Who made a file in a folder several users share, and whether this user may replace it. In a
// folder with the sticky bit the system keeps each user's files from the others: only the file's
// owner, the folder's owner and the superuser may remove it, rename it or put another file under
// its name. Without the bit anyone who may write the folder may.
namespace ovra {

// The owner of the entry `name` of the folder held open, when it is another user than this one;
// nothing when it is this user's or there is none.
std::optional<uid_t> otherOwnerOf(int folder, const QByteArray& name);

// The owner of the entry `name` of the folder held open when the folder keeps it from this user
// (above); nothing when this user may replace it or there is none.
std::optional<uid_t> ownerKeepingItFromThisUser(int folder, const QByteArray& name);

// The user's name as the system knows it, or the user's number when it knows none.
QString userNameOf(uid_t user);

} // namespace ovra
