#pragma once

#include "StatementTrace.h"
#include "core/AppState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>
#include <thread>

namespace ovra::test {

// Watches, while it lives, what happens first to a company's file among the program's writing it
// out to its disk (told through state.startUp.companyWrittenOut) and the window thread's first
// statement that writes to it, each with the thread it ran on.
class WriteOutWatch {
public:
    WriteOutWatch(AppState& state, const QString& company);
    ~WriteOutWatch();
    WriteOutWatch(const WriteOutWatch&) = delete;
    WriteOutWatch& operator=(const WriteOutWatch&) = delete;

    // Empty when the file was written out off the window thread before the window thread's first
    // write to it, and that write came; otherwise what happened, in order.
    QString writtenOutBeforeTheFirstWrite() const;

private:
    void statementBegins(const QByteArray& file, const QByteArray& sql);
    void note(const QString& event);

    AppState& state_;
    QByteArray company_;
    std::thread::id windowThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    QStringList events_;
    bool isWritten_ = false;
    // Last, so that it ends first.
    std::optional<StatementTrace> trace_;
};

} // namespace ovra::test
