#pragma once

#include <mutex>
#include <vector>

namespace ovra {

class Database;

// Lets one thread cut short the work another thread does on a connection of its own (the user
// ends the program while a long read or a compaction runs): the working thread lends its
// connection for as long as it works on it; cutShort() interrupts it meanwhile, and tells a
// connection lent after it that the work is over before it begins. Work may lend a connection
// while another is lent (a copy checked while its source is still open): each is cut short.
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
        Database& connection_;
        bool wasCutShort_ = false;
    };

    // From any thread: interrupts the statement running on the lent connection, and any lent
    // later is told at once.
    void cutShort();

private:
    std::mutex mutex_;
    std::vector<Database*> lent_;
    bool isCutShort_ = false;
};

} // namespace ovra
