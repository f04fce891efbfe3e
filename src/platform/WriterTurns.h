#pragma once

#include <QString>
#include <memory>
#include <optional>

// The line in which the programs waiting for one database file take their turns. The engine's own
// wait is a race: whoever tries the moment the lock is free gets it, so a program that writes
// again at once, right after its commit, beats the programs that have been waiting, and one of
// them can lose every race until it gives up. Here a program that has to wait takes a place at the
// end of a line kept in a small file beside the database; only the program at the head of the line
// tries for the lock, a program about to write while others wait joins the line behind them, and
// a program that got the lock in turn keeps its turn until its transaction ends, marked as
// writing: the programs behind it can tell a program that is writing, however slowly on a loaded
// machine, from one that is stuck.
//
// The file holds three numbers: the next place to give, the place served now, and the served
// place that is writing, if any. It is made by the first program that has to wait; where it is
// missing, nobody waits, and a program that meets nobody in line writes nothing to it. A program
// holds a lock of the system on a byte of its own place while it stands in line, which the system
// releases when the program ends however it ends: a place whose byte is free belongs to a program
// that left without giving it up, writing or not, and the line goes past it. The locks belong to
// the open file, not to the process, so two connections of one program stand in line apart.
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
    // The place served now, once the line has gone past the places whose programs left, and
    // whether its program holds the database's lock: writing, not stuck.
    struct Served {
        qint64 place = 0;
        bool isWriting = false;
    };
    Served served();
    bool isServed(const Served& served) const { return place_ == served.place; }
    // The connection, served, has begun its write transaction and keeps its turn while it lasts.
    void markWriting();
    // Leaves the line; when it was this connection's turn, the next place is served.
    void leave();

private:
    // Whether the line's file is open, opening it (and making it when `make`) first.
    bool isOpen(bool make);

    struct Numbers {
        qint64 next = 0;
        qint64 served = 0;
        qint64 writing = -1;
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
    bool isWriting_ = false;
};

} // namespace ovra
