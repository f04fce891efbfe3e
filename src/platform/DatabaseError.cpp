#include "platform/DatabaseError.h"

namespace ovra {

namespace {

constexpr int kPrimaryCodeMask = 0xFF;
constexpr int kBusy = 5;
constexpr int kLocked = 6;

} // namespace

DatabaseError::DatabaseError(QString statement, QString engineMessage, int engineCode)
    : std::runtime_error(
          (engineMessage + QStringLiteral(" [") + statement + QStringLiteral("]")).toStdString()),
      statement_(std::move(statement)), engineMessage_(std::move(engineMessage)),
      engineCode_(engineCode & kPrimaryCodeMask) {}

bool DatabaseError::isBusy() const {
    return engineCode_ == kBusy || engineCode_ == kLocked ||
           engineMessage_.contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

} // namespace ovra
