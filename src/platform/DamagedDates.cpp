#include "platform/DamagedDates.h"

#include "platform/Database.h"
#include "platform/StoredValues.h"

namespace ovra {

QString damagedDateTest(const QString& column) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(kDamagedDateFunction), column);
}

QDate storedDayOf(const StoredRow& row, int column) {
    return row.isText(column) ? dayOfStoredForm(row.utf8(column)) : QDate();
}

QDate storedDayOf(const QVariant& value) {
    return value.typeId() == QMetaType::QString ? dayOfStoredForm(value.toString().toUtf8())
                                                : QDate();
}

QString damagedDateText(const QString& dateName, const QString& owner, const QVariant& value) {
    const QString whose = owner.isEmpty() ? QString() : QStringLiteral(" of ") + owner;
    const QString stored = value.isNull() ? QStringLiteral("empty") : value.toString();
    return QStringLiteral("The %1%2 (%3) is damaged: it is not a date and time as the program "
                          "stores them (YYYY-MM-DD HH:MM:SS), so no period can be said to hold "
                          "it, and nothing is worked out from it.")
        .arg(dateName, whose, stored);
}

} // namespace ovra
