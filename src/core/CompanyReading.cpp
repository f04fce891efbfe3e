#include "core/CompanyReading.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/WaitHoldingClose.h"

namespace ovra {

bool readCompanyOffWindowThread(AppState& state, const std::function<void(Database&)>& read) {
    Database& company = state.company();
    const BusyScope busy(state);
    if (const std::optional<Database::FileId>& file = company.openedFile();
        file && !company.inTransaction()) {
        const WaitHoldingClose holding(state);
        switch (state.companyReader.readAndWait({company.path(), *file, state.busyTimeout}, read)) {
        case BackgroundReader::Outcome::Read:
            return true;
        case BackgroundReader::Outcome::CutShort:
            return false;
        case BackgroundReader::Outcome::NotRead:
            break;
        }
    }
    read(company);
    return true;
}

bool readOtherFileOffWindowThread(AppState& state, const std::function<void()>& work) {
    const BusyScope busy(state);
    {
        const WaitHoldingClose holding(state);
        switch (state.companyReader.workAndWait(work)) {
        case BackgroundReader::Outcome::Read:
            return true;
        case BackgroundReader::Outcome::CutShort:
            return false;
        case BackgroundReader::Outcome::NotRead:
            break;
        }
    }
    work();
    return true;
}

} // namespace ovra
