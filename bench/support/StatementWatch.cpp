#include "StatementWatch.h"

#include "WindowThreadTimes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace ovra::bench {

namespace {

struct Watching {
    StatementPoint point;
    QString canonicalFile;
    std::function<void()> whenSeen;
    std::thread::id windowThread;
};

// The connections opened while a watch lived go on calling in after it has gone, from any thread:
// what they find is guarded, and empty once the watch has gone or its statement was seen.
std::mutex guard;
std::optional<Watching> watching;

// The engine calls in as a statement begins to run, before its first step takes a lock.
int onStatement(unsigned /*event*/, void* /*context*/, void* statement, void* /*sql*/) {
    auto* running = static_cast<sqlite3_stmt*>(statement);
    std::function<void()> whenSeen;
    bool isOnWindowThread = false;
    {
        const std::lock_guard lock(guard);
        if (!watching) {
            return 0;
        }
        isOnWindowThread = std::this_thread::get_id() == watching->windowThread;
        const char* file = sqlite3_db_filename(sqlite3_db_handle(running), "main");
        if (isOnWindowThread != watching->point.isOnWindowThread || !file ||
            !QByteArray(sqlite3_sql(running)).startsWith(watching->point.statement) ||
            QFileInfo(QString::fromUtf8(file)).canonicalFilePath() != watching->canonicalFile) {
            return 0;
        }
        whenSeen = std::move(watching->whenSeen);
        watching.reset();
    }
    const auto asBenchWork = [&whenSeen] { runAsBenchWork(whenSeen); };
    if (isOnWindowThread) {
        asBenchWork();
    } else {
        QMetaObject::invokeMethod(QCoreApplication::instance(), asBenchWork,
                                  Qt::BlockingQueuedConnection);
    }
    return 0;
}

int traceEveryConnection(sqlite3* db, char** /*error*/, const void* /*api*/) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

using EntryPoint = void (*)();

} // namespace

StatementWatch::StatementWatch(const StatementPoint& point, std::function<void()> whenSeen) {
    {
        const std::lock_guard lock(guard);
        watching = Watching{point, QFileInfo(point.file).canonicalFilePath(), std::move(whenSeen),
                            std::this_thread::get_id()};
    }
    sqlite3_auto_extension(reinterpret_cast<EntryPoint>(traceEveryConnection));
}

StatementWatch::~StatementWatch() {
    sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(traceEveryConnection));
    const std::lock_guard lock(guard);
    watching.reset();
}

} // namespace ovra::bench
