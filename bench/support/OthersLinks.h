#pragma once

#include <QString>
#include <sys/types.h>

// Another user's links under the working-folder names of this computer's programs, in a folder
// every user shares with the sticky bit, and the ordinary user a timed program runs as beside
// them. Only the superuser can give links to another user and act as an ordinary one.
namespace ovra::bench {

// The user a timed program runs as (`nobody`), and the one who left the links.
constexpr uid_t kOrdinaryUser = 65534;
constexpr gid_t kOrdinaryGroup = 65534;
constexpr uid_t kLinksOwner = 12345;

// How many links of each kind the benchmarks leave in a folder.
constexpr int kOthersLinksOfEachKind = 100'000;

// Leaves kOthersLinksOfEachKind links of kLinksOwner in `folder` under the working-folder names of
// programs of this computer that run (process 1, as started, under other host names) and as many
// of programs that have ended (process ids above any the system gives), each leading to the
// folder itself.
void leaveOthersLinks(const QString& folder);

// Makes `folder` one every user may write, where the sticky bit keeps each user's names from the
// others, and gives what is in it to the ordinary user.
void shareWithStickyBit(const QString& folder);

// Gives `path`, and whatever is in it when it is a folder, to the ordinary user.
void giveToOrdinaryUser(const QString& path);

// In a child process before its program runs: acts as the ordinary user from then on; ends the
// child when it cannot.
void becomeOrdinaryUser();

} // namespace ovra::bench
