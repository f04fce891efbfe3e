#include "platform/DatabaseError.h"

namespace ovra {

DatabaseError::DatabaseError(QString statement, QString engineMessage)
    : std::runtime_error(
          (engineMessage + QStringLiteral(" [") + statement + QStringLiteral("]")).toStdString()),
      statement_(std::move(statement)), engineMessage_(std::move(engineMessage)) {}

bool DatabaseError::isBusy() const {
    return engineMessage_.contains(QLatin1String("database is locked"), Qt::CaseInsensitive) ||
           engineMessage_.contains(QLatin1String("busy"), Qt::CaseInsensitive);
}

} // namespace ovra
