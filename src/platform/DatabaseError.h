#pragma once

#include <QString>
#include <stdexcept>

namespace ovra {

// A statement the engine refused, or a database file that could not be opened. Carries the
// statement, the engine's own words and its result code, so that the message a user sees says
// what failed and why.
class DatabaseError : public std::runtime_error {
public:
    // `engineCode` is SQLite's result code (its primary part is kept), 0 when there is none.
    DatabaseError(QString statement, QString engineMessage, int engineCode = 0);

    const QString& statement() const { return statement_; }
    const QString& engineMessage() const { return engineMessage_; }
    // SQLite's primary result code: 5 busy, 8 read-only, 13 full and so on; 0 when unknown.
    int engineCode() const { return engineCode_; }
    // True when another connection holds the lock longer than the busy timeout.
    bool isBusy() const;

private:
    QString statement_;
    QString engineMessage_;
    int engineCode_;
};

} // namespace ovra
