/*
 * Traces statements through the engine's auto-extension hook. While a trace lives, each new
 * connection runs traceConnection, which points statement tracing at onTraced, and onTraced
 * forwards each statement to the one callback published in tracing.
 */
#include "StatementTrace.h"

#include <atomic>
#include <sqlite3.h>

namespace ovra::test {

namespace {

// Read on every thread that runs a statement, cleared on the test's as the trace ends.
std::atomic<const StatementTrace::OnStatement*> tracing = nullptr;

int onTraced(unsigned, void*, void* statement, void*) {
    // Connections traced before the trace ended keep calling here; with tracing cleared they do
    // nothing.
    if (const StatementTrace::OnStatement* onStatement = tracing.load()) {
        (*onStatement)(static_cast<sqlite3_stmt*>(statement));
    }
    return 0;
}

int traceConnection(sqlite3* db, char**, const void*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onTraced, nullptr);
    return SQLITE_OK;
}

using EntryPoint = void (*)();

} // namespace

StatementTrace::StatementTrace(OnStatement onStatement, sqlite3* alreadyOpen)
    : onStatement_(std::move(onStatement)) {
    tracing = &onStatement_;
    sqlite3_auto_extension(reinterpret_cast<EntryPoint>(traceConnection));
    if (alreadyOpen) {
        traceConnection(alreadyOpen, nullptr, nullptr);
    }
}

StatementTrace::~StatementTrace() {
    sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(traceConnection));
    tracing = nullptr;
}

} // namespace ovra::test
