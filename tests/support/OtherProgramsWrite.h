#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <thread>

struct sqlite3;

namespace ovra {
class Database;
}

namespace ovra::test {

// Another program's write on a database file: a connection of its own that holds the write lock
// (BEGIN IMMEDIATE), or the whole file (BEGIN EXCLUSIVE, as a compaction holds it: no reader
// comes in), until it lets go. It may let go as a connection of this program begins an
// immediate transaction while it still keeps work put off, from a thread of its own: that work
// was refused just before, as the transaction's start tried it, and the transaction then waits
// for the lock (or meets it free) and goes through. It must not outlive the connection it
// watches.
class OtherProgramsWrite {
public:
    enum class Hold { Write, WholeFile };
    explicit OtherProgramsWrite(const QString& file, Hold hold = Hold::Write);
    ~OtherProgramsWrite();
    OtherProgramsWrite(const OtherProgramsWrite&) = delete;
    OtherProgramsWrite& operator=(const OtherProgramsWrite&) = delete;

    bool isHeld() const { return isHeld_; }
    // Runs a statement inside the write, before it lets go (a colleague's lock it takes).
    void exec(const char* sql);
    // Takes a colleague's lock on the customer inside the write: lock `lockNumber` of the user
    // `securityId`, from a program that records no holder, so no lock test takes it for ended.
    void lockCustomer(qint64 lockNumber, int securityId, qint64 customer);
    void letGo();
    // Lets go from a thread of its own once `delay` has passed, whatever the window thread does
    // meanwhile (it may be waiting for this very hold).
    void letGoAfter(std::chrono::milliseconds delay);
    // From now on, the next BEGIN IMMEDIATE that `program` starts while it keeps work put off
    // (not one the work itself runs) lets the write go.
    void letGoAtNextTake(Database& program);
    // Whether it let go so.
    bool letGoAtTake() const { return letGoAtTake_; }

private:
    static int started(unsigned, void* self, void*, void* sql);
    void stopWatching();

    sqlite3* other_ = nullptr;
    Database* program_ = nullptr;
    sqlite3* watched_ = nullptr;
    std::thread lettingGo_;
    std::atomic<bool> isHeld_{false};
    bool letGoAtTake_ = false;
};

} // namespace ovra::test
