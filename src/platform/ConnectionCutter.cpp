/*
 * Lends connections to a cutter under one mutex, so each cutShort either interrupts a lent
 * connection or is seen by its Lending's wasCutShort.
 */
#include "platform/ConnectionCutter.h"

#include "platform/Database.h"

namespace ovra {

ConnectionCutter::Lending::Lending(ConnectionCutter& cutter, Database& connection)
    : cutter_(cutter), connection_(connection) {
    const std::lock_guard lock(cutter_.mutex_);
    cutter_.lent_.push_back(&connection);
    wasCutShort_ = cutter_.isCutShort_;
}

ConnectionCutter::Lending::~Lending() {
    const std::lock_guard lock(cutter_.mutex_);
    // Once erased, a later cutShort no longer reaches this connection.
    std::erase(cutter_.lent_, &connection_);
}

void ConnectionCutter::cutShort() {
    const std::lock_guard lock(mutex_);
    isCutShort_ = true;
    for (Database* connection : lent_) {
        connection->interrupt();
    }
}

} // namespace ovra
