#pragma once

#include <QString>
#include <functional>
#include <future>
#include <optional>

namespace ovra {

class AppState;

// Writes the company's file `file` out to its disk (writeFileDataOut), then tells `writtenOut`
// where given (AppState's StartUpState::companyWrittenOut), from the calling thread. The system's
// error number of the disk's failure, or 0.
int writeCompanyOut(const QString& file,
                    const std::function<void(const QString& file)>& writtenOut);

// The company's file written out to its disk off the window thread (writeFileDataOut), from the
// moment the start opens it until just before the window thread's first write to it: a company
// the user has just copied into the data folder lies mostly in memory, and that first commit would
// otherwise wait for the whole copy's pages with its own. It goes on beside the start's reads (the
// damage check among them); on a company already on its disk it ends at once.
class CompanyWriteOut {
public:
    // Begins on a thread of its own, for the company file of the data folder.
    explicit CompanyWriteOut(AppState& state);
    CompanyWriteOut(const CompanyWriteOut&) = delete;
    CompanyWriteOut& operator=(const CompanyWriteOut&) = delete;
    // A start that ends early waits here for the write-out's end (its thread's future waits).
    ~CompanyWriteOut() = default;

    // Waits for the end as the start waits for its other work (the splash paints, or the main
    // window under the busy pointer; End or a close asked meanwhile takes effect once it has
    // ended: a write to the disk cannot be cut short). The system's error number of the disk's
    // failure, or 0; the same at every call.
    int awaitEnd(AppState& state);

private:
    std::future<int> writing_;
    std::optional<int> error_;
};

} // namespace ovra
