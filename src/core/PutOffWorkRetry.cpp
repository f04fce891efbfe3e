#include "core/PutOffWorkRetry.h"

#include "core/AppState.h"
#include "platform/Database.h"

namespace ovra {

PutOffWorkRetry::PutOffWorkRetry(AppState& state) : state_(state) {
    timer_.setInterval(kInterval);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tryAgain(); });
}

PutOffWorkRetry::~PutOffWorkRetry() {
    if (state_.companyDatabase) {
        state_.companyDatabase->setWhenWorkPutOff({});
    }
}

void PutOffWorkRetry::follow(Database& company) {
    company.setWhenWorkPutOff([this] {
        if (!timer_.isActive()) {
            timer_.start();
        }
    });
    if (company.keepsDeferredWork()) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

void PutOffWorkRetry::stop() {
    timer_.stop();
}

void PutOffWorkRetry::tryAgain() {
    Database* company = state_.companyDatabase.get();
    if (company == nullptr || !company->keepsDeferredWork()) {
        timer_.stop();
        return;
    }
    if (state_.isBusy() || !company->isBetweenStatements()) {
        return;
    }
    if (company->tryDeferredWork()) {
        timer_.stop();
    }
}

} // namespace ovra
