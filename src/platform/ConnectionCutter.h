#pragma once

#include <mutex>

namespace ovra {

class Database;

// Lets one thread cut short the work another thread does on a connection of its own (the user
// ends the program while a long read or a compaction runs): the working thread lends its
// connection for as long as it works on it; cutShort() interrupts it meanwhile, and tells a
// connection lent after it that the work is over before it begins.
class ConnectionCutter {
public:
    class Lending {
    public:
        Lending(ConnectionCutter& cutter, Database& connection);
        ~Lending();
        Lending(const Lending&) = delete;
        Lending& operator=(const Lending&) = delete;

        // Whether the work was cut short before the connection was lent: the engine forgets an
        // interrupt that comes before a statement starts, so the work is not to begin.
        bool wasCutShort() const { return wasCutShort_; }

    private:
        ConnectionCutter& cutter_;
        bool wasCutShort_ = false;
    };

    // From any thread: interrupts the statement running on the lent connection, and any lent
    // later is told at once.
    void cutShort();

private:
    std::mutex mutex_;
    Database* lent_ = nullptr;
    bool isCutShort_ = false;
};

} // namespace ovra
