#include "core/CompanyReading.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/WaitHoldingClose.h"

#include <optional>

namespace ovra {

namespace {

// True when the reader did the work, false when it was cut short (the program ends), nothing when
// it could not take it and the work is to run here.
std::optional<bool> doneBesideWindow(BackgroundReader::Outcome outcome) {
    switch (outcome) {
    case BackgroundReader::Outcome::Read:
        return true;
    case BackgroundReader::Outcome::CutShort:
        return false;
    case BackgroundReader::Outcome::NotRead:
        break;
    }
    return std::nullopt;
}

} // namespace

bool readCompanyOffWindowThread(AppState& state, const std::function<void(Database&)>& read) {
    Database& company = state.company();
    const BusyScope busy(state);
    if (const std::optional<Database::FileId>& file = company.openedFile();
        file && !company.inTransaction()) {
        const WaitHoldingClose holding(state);
        if (const std::optional<bool> done = doneBesideWindow(state.companyReader.readAndWait(
                {company.path(), *file, state.busyTimeout}, read))) {
            return *done;
        }
    }
    read(company);
    return true;
}

bool readOtherFileOffWindowThread(AppState& state, const std::function<void()>& work) {
    const BusyScope busy(state);
    {
        const WaitHoldingClose holding(state);
        if (const std::optional<bool> done =
                doneBesideWindow(state.companyReader.workAndWait(work))) {
            return *done;
        }
    }
    work();
    return true;
}

} // namespace ovra
