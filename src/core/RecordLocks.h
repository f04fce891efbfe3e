#pragma once

#include "platform/Database.h"

namespace ovra {

inline constexpr char kRecordLocksClearedTitle[] = "Record Locks Cleared";
inline constexpr char kRecordLocksClearedText[] = "All record locks have been cleared.";

// Removes record locks left behind by programs that ended without releasing them. The
// administrator clears every lock; another user clears only that user's own locks and those of
// users not signed in, so a colleague's record being changed right now stays protected. Returns
// the number of locks removed.
int clearRecordLocks(Database& db, int currentSecurityId);

} // namespace ovra
