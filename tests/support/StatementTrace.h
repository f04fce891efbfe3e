#pragma once

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace ovra::test {

// While one lives, `onStatement` is called as each statement begins (before it takes any lock),
// on the statement's own thread, on every connection the engine opens from now on and on
// `alreadyOpen` where given. One at a time: a connection has one trace.
class StatementTrace {
public:
    using OnStatement = std::function<void(sqlite3_stmt* statement)>;
    explicit StatementTrace(OnStatement onStatement, sqlite3* alreadyOpen = nullptr);
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

private:
    OnStatement onStatement_;
};

} // namespace ovra::test
