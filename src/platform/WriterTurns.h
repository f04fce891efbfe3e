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
// The file holds two numbers: the next place to give and the place served now. It is made by the
// first program that has to wait; where it is missing, nobody waits. A program holds a
// lock of the system on a byte of its own place while it stands in line, which the system releases
// when the program ends however it ends: a place whose byte is free belongs to a program that left
// without giving it up, and the line goes past it. The locks belong to the open file, not to the
// process, so two connections of one program stand in line apart.
namespace ovra {

// What is added to a database file's name for the file of its line.
inline const QString kWriterTurnsSuffix = QStringLiteral("-turns");

class WriterTurns {
public:
    // The line of the database at `databasePath`. Where its file cannot be made or opened, or the
    // system keeps no locks of an open file, nobody stands in line and each connection waits as
    // the engine does.
    explicit WriterTurns(const QString& databasePath);

    ~WriterTurns();
    WriterTurns(const WriterTurns&) = delete;
    WriterTurns& operator=(const WriterTurns&) = delete;

    // Whether anyone stands in line now.
    bool isAnyoneWaiting();
    // Takes the place at the end of the line (making the line's file, readable by its owner only,
    // when missing), unless this connection holds one already.
    void join();
    bool holdsPlace() const { return place_.has_value(); }
    // The place served now, once the line has gone past the places whose programs left.
    qint64 servedPlace();
    bool isServed(qint64 servedPlace) const { return place_ == servedPlace; }
    // Leaves the line; when it was this connection's turn, the next place is served.
    void leave();

private:
    // Whether the line's file is open, opening it (and making it when `make`) first.
    bool isOpen(bool make);

    struct Numbers {
        qint64 next = 0;
        qint64 served = 0;
    };
    Numbers read() const;
    void write(const Numbers& numbers) const;
    // Serves the next place while the served one belongs to a program that left.
    void passLeftPlaces(Numbers& numbers) const;
    bool isPlaceHeld(qint64 place) const;

    QString path_;
    int file_ = -1;
    bool isUnusable_ = false;
    std::optional<qint64> place_;
};

} // namespace ovra
