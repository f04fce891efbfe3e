#pragma once

#include <QString>
#include <stdexcept>

namespace ovra {

// A statement the engine refused, or a database file that could not be opened. Carries the
// statement, the engine's own words and its result code, so that the message a user sees says
// what failed and why.
class DatabaseError : public std::runtime_error {
public:
    // `engineCode` is SQLite's result code, extended or primary, 0 when there is none.
    DatabaseError(QString statement, QString engineMessage, int engineCode = 0);

    const QString& statement() const { return statement_; }
    const QString& engineMessage() const { return engineMessage_; }
    // SQLite's primary result code: 5 busy, 8 read-only, 13 full and so on; 0 when unknown.
    int engineCode() const { return engineCode_; }
    // True when another connection holds the lock longer than the busy timeout.
    bool isBusy() const;
    // True when the database file was deleted or replaced while it was open: nothing written
    // since can reach the file the data folder holds now. The engine message is then the file's
    // path.
    bool isFileMoved() const;
    // True when the engine found the file damaged or not a database at all.
    bool isDamage() const;

private:
    QString statement_;
    QString engineMessage_;
    int engineCode_;
    int extendedCode_;
};

// A stored value that is no number, or beyond the range of its kind, met where it would be used:
// the text names what it belongs to, and nothing is computed from it.
class DamagedStoredValue : public DatabaseError {
public:
    explicit DamagedStoredValue(const QString& text) : DatabaseError(QString(), text) {}
};
inline constexpr char kDamagedValuesTitle[] = "Damaged Stored Value";

} // namespace ovra
