#include "platform/BackgroundReader.h"

#include "platform/ReaderRest.h"
#include "platform/WaitForTheEnd.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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
    cutAllShort();
    close();
}

BackgroundReader::Outcome BackgroundReader::readAndWait(const Source& source, const Read& read) {
    auto job = std::make_shared<Job>();
    job->source = source;
    job->read = read;
    return runInLoopOfItsOwn(std::move(job));
}

BackgroundReader::Outcome BackgroundReader::workAndWait(const Work& work) {
    auto job = std::make_shared<Job>();
    job->work = work;
    return runInLoopOfItsOwn(std::move(job));
}

BackgroundReader::Outcome BackgroundReader::readAndWait(const Source& source, const Read& read,
                                                        const Wait& wait) {
    if (!isEngineThreadSafe_) {
        return Outcome::NotRead;
    }
    auto job = std::make_shared<Job>();
    job->source = source;
    job->read = read;
    try {
        job = start(std::move(job));
    } catch (const std::system_error&) {
        return Outcome::NotRead;
    }
    try {
        wait([this, &job] {
            const std::lock_guard lock(mutex_);
            return job->hasEnded;
        });
    } catch (...) {
        cutShort(*job);
        try {
            finish(*job);
        } catch (...) {
            // The wait was given up: what stopped the read is of no more use than what it read.
        }
        throw;
    }
    return ended(*job);
}

BackgroundReader::Outcome BackgroundReader::runInLoopOfItsOwn(std::shared_ptr<Job> job) {
    if (!isEngineThreadSafe_) {
        return Outcome::NotRead;
    }
    // Each read waits in a loop of its own, so that a read asked inside another's wait waits for
    // its own end without holding the outer one's.
    WaitForTheEnd wait;
    job->ended = [&wait] { wait.tellEnded(); };
    try {
        job = start(std::move(job));
    } catch (const std::system_error&) {
        return Outcome::NotRead;
    }
    const bool hasEnded = !QCoreApplication::instance() || wait.exec();
    if (!hasEnded) {
        cutShort(*job);
        try {
            finish(*job);
        } catch (...) {
            // The program ends: what stopped the read is of no more use than what it read.
        }
        return Outcome::CutShort;
    }
    return ended(*job);
}

BackgroundReader::Outcome BackgroundReader::ended(Job& job) {
    try {
        finish(job);
    } catch (const NotTheSameFile&) {
        return Outcome::NotRead;
    }
    return Outcome::Read;
}

std::shared_ptr<BackgroundReader::Job> BackgroundReader::start(std::shared_ptr<Job> job) {
    const std::lock_guard lock(mutex_);
    if (!thread_.joinable()) {
        isClosing_ = false;
        thread_ = std::thread([this] { serve(); });
    }
    waiting_.push_back(job);
    wake_.notify_one();
    return job;
}

void BackgroundReader::finish(Job& job) {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&job] { return job.hasEnded; });
    if (std::exception_ptr failure = std::exchange(job.failure, nullptr)) {
        lock.unlock();
        std::rethrow_exception(failure);
    }
}

void BackgroundReader::cutShort(Job& job) {
    const std::lock_guard lock(mutex_);
    job.isCutShort = true;
    const auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                      [&job](const auto& each) { return each.get() == &job; });
    if (waiting != waiting_.end()) {
        // Never started, so never told of its end.
        waiting_.erase(waiting);
        job.hasEnded = true;
        ended_.notify_all();
    } else if (running_.get() == &job && connection_) {
        connection_->interrupt();
    }
}

void BackgroundReader::cutAllShort() {
    const std::lock_guard lock(mutex_);
    for (const std::shared_ptr<Job>& job : waiting_) {
        job->isCutShort = true;
        job->hasEnded = true;
    }
    waiting_.clear();
    if (running_) {
        running_->isCutShort = true;
        if (connection_) {
            connection_->interrupt();
        }
    }
    ended_.notify_all();
}

void BackgroundReader::close() {
    {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [this] { return waiting_.empty() && !running_; });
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
        waitHandingBackAtRest(
            wake_, lock, [this] { return !waiting_.empty() || isClosing_; }, askedForArena_);
        if (waiting_.empty()) {
            break;
        }
        std::shared_ptr<Job> job = std::move(waiting_.front());
        waiting_.pop_front();
        running_ = job;
        lock.unlock();
        runJob(*job, connection);
        // Told first, so that the thread that asked is still waiting when the news reaches it.
        if (job->ended) {
            job->ended();
        }
        lock.lock();
        job->hasEnded = true;
        running_.reset();
        ended_.notify_all();
    }
    lock.unlock();
    connection.reset();
}

void BackgroundReader::runJob(Job& job, std::unique_ptr<Database>& connection) {
    std::exception_ptr failure;
    try {
        if (job.work) {
            job.work();
        } else {
            if (!connection || connection->path() != job.source.path ||
                connection->openedFile() != job.source.file) {
                connection.reset();
                connection = openFor(job);
            }
            connection->setBusyTimeout(job.source.busyTimeout);
            publish(connection.get(), job);
            job.read(*connection);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    publish(nullptr, job);
    bool wasCutShort = false;
    {
        const std::lock_guard lock(mutex_);
        wasCutShort = job.isCutShort;
        job.failure = failure;
    }
    // A read cut short, or one that left a statement or a transaction under way, may have left
    // the connection holding its read of the file: it is closed rather than kept.
    if (connection && (wasCutShort || !connection->isBetweenStatements())) {
        connection.reset();
    }
}

std::unique_ptr<Database> BackgroundReader::openFor(const Job& job) {
    // The opening waits for another program's lock a moment at a time, so that a read cut short
    // while it waits ends within a moment.
    const QDeadlineTimer deadline(job.source.busyTimeout);
    for (;;) {
        try {
            const auto wait = std::clamp(std::chrono::milliseconds(deadline.remainingTime()),
                                         std::chrono::milliseconds(1), Database::kMoment);
            std::unique_ptr<Database> connection =
                Database::open(job.source.path, Database::OpenMode::QueryOnly, wait);
            if (connection->openedFile() != job.source.file) {
                throw NotTheSameFile();
            }
            return connection;
        } catch (const DatabaseError& error) {
            const std::lock_guard lock(mutex_);
            if (!error.isBusy() || deadline.hasExpired() || job.isCutShort) {
                throw;
            }
        }
    }
}

void BackgroundReader::publish(Database* connection, const Job& job) {
    const std::lock_guard lock(mutex_);
    connection_ = connection;
    if (connection_ && job.isCutShort) {
        connection_->interrupt();
    }
}

} // namespace ovra
