#pragma once

#include "platform/Database.h"
#include "platform/FreedMemory.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace ovra {

// The name the reader's thread goes by in the system's lists of threads.
inline constexpr char kFillThreadName[] = "ovra fill";

// A connection of its own to a database file, on a thread of its own, for a long read that must
// not hold the window thread (a report's fill). The connection is opened, used and closed on that
// thread, as a Qt SQL connection must be, set up as every connection of the program is and kept
// from writing (Database::OpenMode::QueryOnly). It stays open between reads, so that its page
// cache and its count of the file's changes (ChangeStamp) last from one read to the next, with no
// statement in progress between them: it holds no read of the file while it waits.
class BackgroundReader {
public:
    // The file a read is for: its path, the file the program's own connection has open there (a
    // connection that opens another file at that path reads nothing), and how long a statement
    // waits for another program's lock.
    struct Source {
        QString path;
        Database::FileId file;
        std::chrono::milliseconds busyTimeout{Database::kDefaultBusyTimeout};
    };
    using Read = std::function<void(Database&)>;

    BackgroundReader();
    // Cuts the reads asked short, then closes.
    ~BackgroundReader();
    BackgroundReader(const BackgroundReader&) = delete;
    BackgroundReader& operator=(const BackgroundReader&) = delete;

    enum class Outcome {
        Read,
        // The event loop was told to end (the program ends) before the read did: the read was cut
        // short and waited for, and what it left is not to be used.
        CutShort,
        // Nothing was read: the database engine is built for one thread only, the system refused
        // the thread, or the file at the path is not the source's.
        NotRead,
    };
    // Runs `read` on the reader's thread, on its connection to `source` (opened first when it has
    // none, or one to another file), and waits for it here: the calling thread's event loop goes
    // on meanwhile for everything but the user's input, which waits for the read's end. A read
    // asked while another runs (from a timer or a queued call inside that read's wait) waits here
    // in the same way for the one under way, then runs. Rethrows what this read threw, and only
    // that: each read's outcome is its own caller's.
    Outcome readAndWait(const Source& source, const Read& read);

    // Waits for a read as the caller's own wait does, where that wait offers more than the
    // user's input held (the start's splash answers its End): `wait` runs the calling thread's
    // events until `hasEnded` says so. What `wait` throws gives the read up: it is cut short and
    // waited for, then the exception passes on. Otherwise as readAndWait above, but never
    // CutShort.
    using HasEnded = std::function<bool()>;
    using Wait = std::function<void(const HasEnded& hasEnded)>;
    Outcome readAndWait(const Source& source, const Read& read, const Wait& wait);

    // Work that reads a file other than the program's company (a company the user offers in its
    // place), on connections it opens and closes itself, run on the reader's thread in turn with
    // the reads and waited for as readAndWait waits. It is not cut short: an end of the program
    // waits for it. Rethrows what it threw; NotRead where the reader cannot serve.
    using Work = std::function<void()>;
    Outcome workAndWait(const Work& work);

    // Waits for the reads asked, closes the connection on its thread and ends the thread.
    void close();
    // Whether a thread and its connection are kept.
    bool isOpen() const;

private:
    // One read asked, with what became of it; the fields below `ended` are the reader's mutex's.
    struct Job {
        Source source;
        Read read;
        // Set in place of `read` for work on connections of its own.
        Work work;
        // Tells the thread that asked, from the reader's thread, that the read has ended.
        std::function<void()> ended;
        bool isCutShort = false;
        bool hasEnded = false;
        std::exception_ptr failure;
    };

    // Starts the job, waits for it in a loop of its own, and says what became of it.
    Outcome runInLoopOfItsOwn(std::shared_ptr<Job> job);
    std::shared_ptr<Job> start(std::shared_ptr<Job> job);
    // What became of a job that has ended: Read, or NotRead where the file was not the source's.
    Outcome ended(Job& job);
    // Waits until the job has ended (it has been told so, or was never started); rethrows what
    // its read threw.
    void finish(Job& job);
    // Cuts the job short: a job still waiting for its turn is dropped, one under way interrupted.
    void cutShort(Job& job);
    // Cuts every job short, as the reader goes.
    void cutAllShort();
    // The reader's thread: reads as they come, in the order asked, until close().
    void serve();
    // The job's read on `connection`, opened for its source first where it has to be.
    void runJob(Job& job, std::unique_ptr<Database>& connection);
    std::unique_ptr<Database> openFor(const Job& job);
    // The connection the window thread may interrupt, or none.
    void publish(Database* connection, const Job& job);

    // Whether the engine may be used by several threads at once: asked as the reader is made.
    bool isEngineThreadSafe_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;
    // The jobs waiting for their turn, and the one under way.
    std::deque<std::shared_ptr<Job>> waiting_;
    std::shared_ptr<Job> running_;
    bool isClosing_ = false;
    // The window thread's arena, set as its releases end, so that the resting thread hands back at
    // once what they freed there and of its reads' blocks (`waitHandingBackAtRest`).
    std::optional<unsigned> askedForArena_;
    Database* connection_ = nullptr;
    // Last, so that it goes first, before what it touches.
    ReleasesEndedWatch releasesEnded_{[this](unsigned releasingArena) {
        const std::lock_guard lock(mutex_);
        askedForArena_ = releasingArena;
        wake_.notify_one();
    }};
};

} // namespace ovra
