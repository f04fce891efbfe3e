#pragma once

#include <QString>
#include <QStringList>

namespace ovra {
class Database;
}

namespace ovra::bench {

// Records every statement a connection runs while it lives, each with its bound values written
// in as SQLite itself expands them, so that the sqlite3 tool can be given exactly what the
// program ran.
class StatementRecorder {
public:
    explicit StatementRecorder(Database& db);
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    const QStringList& statements() const { return statements_; }
    // The statements as one script, each ended by ";".
    QString script() const;
    void record(const QString& statement) { statements_ << statement; }

private:
    Database& db_;
    QStringList statements_;
};

} // namespace ovra::bench
