#pragma once

#include <QString>
#include <memory>
#include <optional>

// The line in which the programs waiting for one database file take their turns. The engine's own
// wait is a race: whoever tries the moment the lock is free gets it, so a program that writes
// again at once, right after its commit, beats the programs that have been waiting, and one of
// them can lose every race until it gives up. Here a program that has to wait takes a place at the
// end of a line kept in a small file beside the database; only the program at the head of the line
// tries for the lock, and a program about to write while others wait joins the line behind them.
//
// The file holds two numbers: the next place to give and the place served now. A program holds a
// lock of the system on a byte of its own place while it stands in line, which the system releases
// when the program ends however it ends: a place whose byte is free belongs to a program that left
// without giving it up, and the line goes past it. The locks belong to the open file, not to the
// process, so two connections of one program stand in line apart.
namespace ovra {

// What is added to a database file's name for the file of its line.
inline const QString kWriterTurnsSuffix = QStringLiteral("-turns");

class WriterTurns {
public:
    // The line of the database at `databasePath`, its file made (readable by its owner only) when
    // missing; nullptr when the file cannot be opened or the system keeps no such locks, so the
    // connection waits as the engine does.
    static std::unique_ptr<WriterTurns> open(const QString& databasePath);

    ~WriterTurns();
    WriterTurns(const WriterTurns&) = delete;
    WriterTurns& operator=(const WriterTurns&) = delete;

    // Whether anyone stands in line now.
    bool isAnyoneWaiting();
    // Takes the place at the end of the line, unless this connection holds one already.
    void join();
    bool holdsPlace() const { return place_.has_value(); }
    // The place served now, once the line has gone past the places whose programs left.
    qint64 servedPlace();
    bool isServed(qint64 servedPlace) const { return place_ == servedPlace; }
    // Leaves the line; when it was this connection's turn, the next place is served.
    void leave();

private:
    explicit WriterTurns(int file) : file_(file) {}

    struct Numbers {
        qint64 next = 0;
        qint64 served = 0;
    };
    Numbers read() const;
    void write(const Numbers& numbers) const;
    // Serves the next place while the served one belongs to a program that left.
    void passLeftPlaces(Numbers& numbers) const;
    bool isPlaceHeld(qint64 place) const;

    int file_;
    std::optional<qint64> place_;
};

} // namespace ovra
