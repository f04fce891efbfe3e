#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace ovra::bench {

// A statement of the program's as another program may meet it: the first that begins with
// `statement` on the database file `file`, on the window thread or beside it.
struct StatementPoint {
    QByteArray statement;
    QString file;
    bool isOnWindowThread = false;
};

// While it lives, every connection the engine opens is watched for the point's statement: as the
// first such statement begins, before it takes any lock, `whenSeen` runs once on the window thread
// (another program taking the company at that instant), the statement waiting for it to end. Made
// on the window thread, which runs its events while the statement is beside it. `whenSeen` is the
// benchmark's own work, none of the program's: it runs as such (runAsBenchWork,
// WindowThreadTimes.h), so that the window thread's gap that holds it states the program's time
// without it (the other program's opening of the company and its lock taken).
class StatementWatch {
public:
    StatementWatch(const StatementPoint& point, std::function<void()> whenSeen);
    ~StatementWatch();
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;
};

} // namespace ovra::bench
