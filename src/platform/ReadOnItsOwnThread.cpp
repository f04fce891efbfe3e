#include "platform/ReadOnItsOwnThread.h"

#include "platform/WorkOnItsOwnThread.h"

#include <sqlite3.h>

namespace ovra {

ReadOnItsOwnThread::ReadOnItsOwnThread(const QString& path, const Database::FileId& file,
                                       std::chrono::milliseconds busyTimeout, Read read)
    : cutter_(std::make_shared<ConnectionCutter>()) {
    if (sqlite3_threadsafe() == 0) {
        std::promise<bool> notRead;
        notRead.set_value(false);
        read_ = notRead.get_future();
        return;
    }
    read_ = workOnItsOwnThread([cutter = cutter_, path, file, busyTimeout, read = std::move(read)] {
        const std::unique_ptr<Database> db =
            Database::open(path, Database::OpenMode::QueryOnly, busyTimeout);
        if (db->openedFile() != file) {
            return false;
        }
        const ConnectionCutter::Lending lending(*cutter, *db);
        if (lending.wasCutShort()) {
            return false;
        }
        read(*db);
        return true;
    });
}

ReadOnItsOwnThread::~ReadOnItsOwnThread() {
    cutShort();
    if (read_.valid()) {
        read_.wait();
    }
}

bool ReadOnItsOwnThread::isDone() const {
    return read_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ReadOnItsOwnThread::cutShort() {
    cutter_->cutShort();
}

bool ReadOnItsOwnThread::wasRead() {
    return read_.get();
}

} // namespace ovra
