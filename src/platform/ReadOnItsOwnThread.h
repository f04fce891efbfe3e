#pragma once

#include "platform/ConnectionCutter.h"
#include "platform/Database.h"

#include <QString>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace ovra {

// A read of a database file that a connection of the program has open, run on a connection of
// its own on a thread of its own (a Qt SQL connection belongs to the thread that opened it), so
// that the thread that asks for it is free meanwhile: for reads of a whole file or a whole large
// table. The connection is opened for queries only, and closed on its thread when the read ends.
// `read` touches nothing the asking thread uses while it runs: what it makes is used once it has
// ended.
class ReadOnItsOwnThread {
public:
    using Read = std::function<void(Database&)>;

    // Starts `read` on the file at `path`, which is to be `file` (the one the program's own
    // connection has open there), each statement waiting at most `busyTimeout` for another
    // program's lock.
    ReadOnItsOwnThread(const QString& path, const Database::FileId& file,
                       std::chrono::milliseconds busyTimeout, Read read);
    // Cuts a read under way short and waits for its thread.
    ~ReadOnItsOwnThread();
    ReadOnItsOwnThread(const ReadOnItsOwnThread&) = delete;
    ReadOnItsOwnThread& operator=(const ReadOnItsOwnThread&) = delete;

    bool isDone() const;
    // Cuts the read short, from the thread that started it: it ends at its next step, or as its
    // wait for another program's lock ends, failing as interrupted.
    void cutShort();
    // Waits for the read's end. False when it did not run there (the engine is built for one
    // thread, the file at the path is no longer the one asked for, or it was cut short before it
    // began), for the caller to read on its own connection. Rethrows what the read threw (another
    // program's lock, a file the engine cannot open).
    bool wasRead();

private:
    std::shared_ptr<ConnectionCutter> cutter_;
    std::future<bool> read_;
};

} // namespace ovra
