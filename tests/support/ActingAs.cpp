/*
 * Lets a superuser's test run act as an ordinary user and then return, and opens folders in the
 * temporary folder to other users' search. The constructor saves the effective group and
 * supplementary groups before dropping them, and the destructor puts them back in reverse order.
 */
#include "ActingAs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra::test {

ActingAs::ActingAs() : group_(::getegid()), superuser_(::geteuid() == 0) {
    if (!superuser_) {
        return;
    }
    // The first getgroups call only counts the groups and the second fills them in. std::max turns
    // a failed call's -1 into an empty list.
    groups_.resize(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    groups_.resize(std::size_t(std::max(::getgroups(int(groups_.size()), groups_.data()), 0)));
    // The groups are changed before the user. Once the effective user is no longer 0, setgroups
    // and setegid are refused.
    acting_ = ::setgroups(0, nullptr) == 0 && ::setegid(kOrdinaryUsersGroup) == 0 &&
              ::seteuid(kOrdinaryUser) == 0;
}

ActingAs::~ActingAs() {
    // Root is taken back first so the group calls below are allowed again.
    if (superuser_) {
        ::seteuid(0);
        ::setegid(group_);
        ::setgroups(groups_.size(), groups_.data());
    }
}

bool openToOtherUsersSearch(const QString& folder) {
    const QString temporary = QDir::cleanPath(QDir::tempPath());
    for (QString path = QDir::cleanPath(folder); path != QLatin1String("/");
         path = QFileInfo(path).path()) {
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (::stat(name.constData(), &info) != 0) {
            return false;
        }
        if (info.st_mode & S_IXOTH) {
            continue;
        }
        // The added '/' keeps a sibling such as /tmpx from passing as inside /tmp. The mask 07777
        // keeps the special bits while adding others' search.
        if (!(path + QLatin1Char('/')).startsWith(temporary + QLatin1Char('/')) ||
            ::chmod(name.constData(), (info.st_mode & 07777) | S_IXOTH) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace ovra::test
