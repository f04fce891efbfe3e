#pragma once

#include "platform/Database.h"
#include "platform/Messages.h"

namespace ovra {

class AppState;

inline constexpr char kOtherUsersRunningTitle[] = "Other Users Running Ovra";
inline constexpr char kOtherUsersRunningText[] =
    "You cannot Back Up or Restore the database with others running Ovra.\n\n"
    "Have all other users exit the program.  If Security Control shows a user Logged IN but the "
    "user is not running Ovra, have the user start and end the program to correct the problem.";

// Whether any user other than the signed-in one counts as signed in, which forbids a back-up or
// a restore.
bool areOtherUsersSignedIn(Database& db, int currentSecurityId);

void warnOtherUsersRunning(Messages& messages);

// Whether a back-up or a restore is refused because other users are signed in, having told the
// user so; the read waits beside the window, where another program may hold the company. True as
// well when the program ended before the read did; a refusal of the read is thrown.
bool refusedForOtherUsers(AppState& state);

} // namespace ovra
