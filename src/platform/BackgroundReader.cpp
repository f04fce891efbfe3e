#include "platform/BackgroundReader.h"

#include "platform/ReaderRest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <algorithm>
#include <pthread.h>
#include <sqlite3.h>
#include <system_error>

namespace ovra {

namespace {

// The reader's connection reached another file at the source's path than the program's own
// connection has open: the file was replaced or deleted under the program.
class NotTheSameFile : public std::exception {};

} // namespace

BackgroundReader::BackgroundReader() : isEngineThreadSafe_(sqlite3_threadsafe() != 0) {}

BackgroundReader::~BackgroundReader() {
    interrupt();
    close();
}

BackgroundReader::Outcome BackgroundReader::readAndWait(const Source& source, const Read& read) {
    if (!isEngineThreadSafe_) {
        return Outcome::NotRead;
    }
    QEventLoop loop;
    bool hasEnded = false;
    try {
        start({source, read, [&loop, &hasEnded] {
                   QMetaObject::invokeMethod(
                       &loop,
                       [&loop, &hasEnded] {
                           hasEnded = true;
                           loop.quit();
                       },
                       Qt::QueuedConnection);
               }});
    } catch (const std::system_error&) {
        return Outcome::NotRead;
    }
    if (QCoreApplication::instance()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        hasEnded = true;
    }
    if (!hasEnded) {
        interrupt();
        try {
            finish();
        } catch (...) {
            // The program ends: what stopped the read is of no more use than what it read.
        }
        return Outcome::CutShort;
    }
    try {
        finish();
    } catch (const NotTheSameFile&) {
        return Outcome::NotRead;
    }
    return Outcome::Read;
}

void BackgroundReader::start(Job job) {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return !isReading_; });
    if (!thread_.joinable()) {
        isClosing_ = false;
        thread_ = std::thread([this] { serve(); });
    }
    job_ = std::move(job);
    isReading_ = true;
    isCutShort_ = false;
    failure_ = nullptr;
    wake_.notify_one();
}

void BackgroundReader::finish() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return !isReading_; });
    if (std::exception_ptr failure = std::exchange(failure_, nullptr)) {
        std::rethrow_exception(failure);
    }
}

void BackgroundReader::interrupt() {
    const std::lock_guard lock(mutex_);
    if (!isReading_) {
        return;
    }
    isCutShort_ = true;
    if (connection_) {
        connection_->interrupt();
    }
}

void BackgroundReader::close() {
    {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [this] { return !isReading_; });
        if (!thread_.joinable()) {
            return;
        }
        isClosing_ = true;
        wake_.notify_one();
    }
    thread_.join();
}

bool BackgroundReader::isOpen() const {
    return thread_.joinable();
}

void BackgroundReader::serve() {
    pthread_setname_np(pthread_self(), kFillThreadName);
    std::unique_ptr<Database> connection;
    std::unique_lock lock(mutex_);
    for (;;) {
        waitHandingBackAtRest(wake_, lock, [this] { return job_.has_value() || isClosing_; });
        if (!job_) {
            break;
        }
        Job job = std::move(*job_);
        job_.reset();
        lock.unlock();
        runJob(job, connection);
        // Told first, so that the waiting thread is still waiting when the news reaches it.
        job.ended();
        lock.lock();
        isReading_ = false;
        ended_.notify_all();
    }
    lock.unlock();
    connection.reset();
}

void BackgroundReader::runJob(Job& job, std::unique_ptr<Database>& connection) {
    std::exception_ptr failure;
    try {
        if (!connection || connection->path() != job.source.path ||
            connection->openedFile() != job.source.file) {
            connection.reset();
            connection = openFor(job.source);
        }
        connection->setBusyTimeout(job.source.busyTimeout);
        publish(connection.get());
        job.read(*connection);
    } catch (...) {
        failure = std::current_exception();
    }
    publish(nullptr);
    bool wasCutShort = false;
    {
        const std::lock_guard lock(mutex_);
        wasCutShort = isCutShort_;
        failure_ = failure;
    }
    // A read cut short, or one that left a statement or a transaction under way, may have left
    // the connection holding its read of the file: it is closed rather than kept.
    if (connection && (wasCutShort || !connection->isBetweenStatements())) {
        connection.reset();
    }
}

std::unique_ptr<Database> BackgroundReader::openFor(const Source& source) {
    // The opening waits for another program's lock a moment at a time, so that a read cut short
    // while it waits ends within a moment.
    const QDeadlineTimer deadline(source.busyTimeout);
    for (;;) {
        try {
            const auto wait = std::clamp(std::chrono::milliseconds(deadline.remainingTime()),
                                         std::chrono::milliseconds(1), Database::kMoment);
            std::unique_ptr<Database> connection =
                Database::open(source.path, Database::OpenMode::QueryOnly, wait);
            if (connection->openedFile() != source.file) {
                throw NotTheSameFile();
            }
            return connection;
        } catch (const DatabaseError& error) {
            const std::lock_guard lock(mutex_);
            if (!error.isBusy() || deadline.hasExpired() || isCutShort_) {
                throw;
            }
        }
    }
}

void BackgroundReader::publish(Database* connection) {
    const std::lock_guard lock(mutex_);
    connection_ = connection;
    if (connection_ && isCutShort_) {
        connection_->interrupt();
    }
}

} // namespace ovra
