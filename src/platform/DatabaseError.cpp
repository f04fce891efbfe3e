#include "platform/DatabaseError.h"

namespace ovra {

namespace {

constexpr int kPrimaryCodeMask = 0xFF;
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kCorrupt = 11;
constexpr int kNotADatabase = 26;
// SQLITE_READONLY_DBMOVED.
constexpr int kFileMoved = 8 | (4 << 8);

} // namespace

DatabaseError::DatabaseError(QString statement, QString engineMessage, int engineCode)
    : std::runtime_error(
          (engineMessage + QStringLiteral(" [") + statement + QStringLiteral("]")).toStdString()),
      statement_(std::move(statement)), engineMessage_(std::move(engineMessage)),
      engineCode_(engineCode & kPrimaryCodeMask), extendedCode_(engineCode) {}

bool DatabaseError::isBusy() const {
    return engineCode_ == kBusy || engineCode_ == kLocked ||
           engineMessage_.contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

bool DatabaseError::isDamage() const {
    return engineCode_ == kCorrupt || engineCode_ == kNotADatabase;
}

bool DatabaseError::isFileMoved() const {
    return extendedCode_ == kFileMoved;
}

} // namespace ovra
