#include "shell/CompanyWriteOut.h"

#include "core/AppState.h"
#include "core/DataFileNames.h"
#include "platform/FileDataWriteOut.h"
#include "platform/WorkOnItsOwnThread.h"
#include "shell/StartUpWorkWait.h"

#include <chrono>

namespace ovra {

namespace {

const QString kWriteOutNotice = QStringLiteral("Writing the company database to the disk...");

} // namespace

int writeCompanyOut(const QString& file,
                    const std::function<void(const QString& file)>& writtenOut) {
    const int error = writeFileDataOut(file);
    if (writtenOut) {
        writtenOut(file);
    }
    return error;
}

CompanyWriteOut::CompanyWriteOut(AppState& state)
    : writing_(workOnItsOwnThread([file = state.paths.dataPath + kCompanyDatabaseFile,
                                   writtenOut = state.startUp.companyWrittenOut] {
          return writeCompanyOut(file, writtenOut);
      })) {}

int CompanyWriteOut::awaitEnd(AppState& state) {
    if (!error_) {
        waitForStartUpWork(state, kWriteOutNotice, [this] {
            return writing_.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        });
        error_ = writing_.get();
    }
    return *error_;
}

} // namespace ovra
