/*
 * Holds a write on an SQLite company file from a second connection of its own, opened with an
 * immediate or exclusive transaction, until letGo commits it. The commit can come from a direct
 * call, from a thread after a delay, or from the trace callback. That callback fires when the
 * watched Database connection starts BEGIN IMMEDIATE while it keeps deferred work. isHeld_ is
 * exchanged atomically, so only the first of these paths commits. lettingGo_ holds the one
 * releasing thread, which the destructor joins before its own letGo and the close.
 */
#include "OtherProgramsWrite.h"

#include "platform/Database.h"

#include <cstring>
#include <sqlite3.h>
#include <stdexcept>

namespace ovra::test {

OtherProgramsWrite::OtherProgramsWrite(const QString& file, Hold hold) {
    // Write asks only for the write lock; WholeFile asks for the exclusive lock, so readers are
    // kept out too.
    const char* begin = hold == Hold::Write ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE";
    // The hold waits for a read of the program's that is under way, as another program's would.
    if (sqlite3_open_v2(file.toUtf8().constData(), &other_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK ||
        sqlite3_busy_timeout(other_, 10000) != SQLITE_OK ||
        sqlite3_exec(other_, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can leave a handle even when it fails, so it is closed on every failing
        // step; closing a null handle does nothing.
        sqlite3_close(other_);
        throw std::runtime_error("the other program's write could not begin");
    }
    isHeld_ = true;
}

OtherProgramsWrite::~OtherProgramsWrite() {
    // Tracing stops before the join, so the callback can start no new thread while the destructor
    // waits. The releasing thread is joined before letGo and close, so the connection is never
    // closed under it.
    stopWatching();
    if (lettingGo_.joinable()) {
        lettingGo_.join();
    }
    letGo();
    sqlite3_close(other_);
}

void OtherProgramsWrite::exec(const char* sql) {
    if (sqlite3_exec(other_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(other_));
    }
}

void OtherProgramsWrite::lockCustomer(qint64 lockNumber, int securityId, qint64 customer) {
    sqlite3_stmt* statement = nullptr;
    const bool done =
        sqlite3_prepare_v2(other_,
                           "INSERT INTO RecordLock (LockNumber, SecurityIDNumber, DateAdded, "
                           "RecordKey, Record) VALUES (?, ?, '2024-07-17 09:00:00', ?, 'Customer')",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_int64(statement, 1, lockNumber) == SQLITE_OK &&
        sqlite3_bind_int(statement, 2, securityId) == SQLITE_OK &&
        sqlite3_bind_int64(statement, 3, customer) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    if (!done) {
        throw std::runtime_error(sqlite3_errmsg(other_));
    }
}

void OtherProgramsWrite::letGo() {
    if (isHeld_.exchange(false)) {
        // The commit needs the file to itself: the program's write that waits for this one takes
        // a read lock between its tries, and a commit refused at that instant would hold the
        // company for good.
        sqlite3_busy_timeout(other_, 10000);
        sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
    }
}

void OtherProgramsWrite::letGoAfter(std::chrono::milliseconds delay) {
    lettingGo_ = std::thread([this, delay] {
        std::this_thread::sleep_for(delay);
        letGo();
    });
}

void OtherProgramsWrite::letGoAtNextTake(Database& program) {
    program_ = &program;
    watched_ = program.engineConnection();
    // From here each statement the watched connection starts calls started, with this object as
    // its context.
    sqlite3_trace_v2(watched_, SQLITE_TRACE_STMT, &OtherProgramsWrite::started, this);
}

void OtherProgramsWrite::stopWatching() {
    if (watched_ != nullptr) {
        sqlite3_trace_v2(watched_, 0, nullptr, nullptr);
        watched_ = nullptr;
    }
}

int OtherProgramsWrite::started(unsigned, void* self, void*, void* sql) {
    auto& me = *static_cast<OtherProgramsWrite*>(self);
    // A release needs three things: the statement text starts with BEGIN IMMEDIATE, the program
    // keeps deferred work, and no releasing thread exists yet.
    if (std::strncmp(static_cast<const char*>(sql), "BEGIN IMMEDIATE", 15) != 0 ||
        !me.program_->keepsDeferredWork() || me.lettingGo_.joinable()) {
        return 0;
    }
    me.letGoAtTake_ = true;
    // The lambda captures me by reference; the destructor's join keeps the object alive until this
    // thread ends.
    me.lettingGo_ = std::thread([&me] { me.letGo(); });
    return 0;
}

} // namespace ovra::test
