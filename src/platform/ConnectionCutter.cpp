#include "platform/ConnectionCutter.h"

#include "platform/Database.h"

namespace ovra {

ConnectionCutter::Lending::Lending(ConnectionCutter& cutter, Database& connection)
    : cutter_(cutter) {
    const std::lock_guard lock(cutter_.mutex_);
    cutter_.lent_ = &connection;
    wasCutShort_ = cutter_.isCutShort_;
}

ConnectionCutter::Lending::~Lending() {
    const std::lock_guard lock(cutter_.mutex_);
    cutter_.lent_ = nullptr;
}

void ConnectionCutter::cutShort() {
    const std::lock_guard lock(mutex_);
    isCutShort_ = true;
    if (lent_) {
        lent_->interrupt();
    }
}

} // namespace ovra
