#pragma once

#include <QString>
#include <stdexcept>

namespace ovra {

// A statement the engine refused, or a database file that could not be opened. Carries the
// statement and the engine's own words so that the message a user sees says what failed.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(QString statement, QString engineMessage);

    const QString& statement() const { return statement_; }
    const QString& engineMessage() const { return engineMessage_; }
    // True when the engine reports that another connection holds the lock.
    bool isBusy() const;

private:
    QString statement_;
    QString engineMessage_;
};

} // namespace ovra
