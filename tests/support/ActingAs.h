#pragma once

#include <QString>
#include <sys/types.h>
#include <vector>

namespace ovra::test {

// Users a superuser's run acts as: an ordinary user (`nobody`, of the group `nogroup`) and
// another (`daemon`), whose name a message about their file shows.
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryUsersGroup = 65534;
inline constexpr uid_t kAnotherUser = 1;

// Acts as the ordinary user (its effective user and group, and no other group) until it goes,
// where the run is the superuser's; the system then judges every access as it would that user's.
class ActingAs {
public:
    ActingAs();
    ~ActingAs();
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;

    bool isActing() const { return acting_; }

private:
    std::vector<gid_t> groups_;
    gid_t group_;
    bool superuser_;
    bool acting_ = false;
};

// Opens the folders above `folder` (itself included) that lie in the temporary folder to every
// user's search, so another user can reach it; false when a folder above them stays closed.
bool openToOtherUsersSearch(const QString& folder);

} // namespace ovra::test
