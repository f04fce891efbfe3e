#include "platform/DamagedDates.h"

#include "platform/Database.h"
#include "platform/StoredValues.h"

namespace ovra {

namespace {

StoredDate storedDateOf(StoredType type, QByteArrayView text) {
    const StoredDateKind kind = storedDateKind(type, text);
    return {kind, kind == StoredDateKind::Date ? dayOfStoredForm(text) : QDate()};
}

} // namespace

StoredDateKind storedDateKind(StoredType type, QByteArrayView text) {
    switch (type) {
    case StoredType::Null:
        return StoredDateKind::Absent;
    case StoredType::Text:
        if (text.isEmpty()) {
            return StoredDateKind::Absent;
        }
        return isStoredForm(text) ? StoredDateKind::Date : StoredDateKind::Damaged;
    case StoredType::Other:
        break;
    }
    return StoredDateKind::Damaged;
}

StoredDate readStoredDate(const StoredRow& row, int column) {
    if (row.isText(column)) {
        return storedDateOf(StoredType::Text, row.utf8(column));
    }
    return storedDateOf(row.isNull(column) ? StoredType::Null : StoredType::Other, {});
}

StoredDate readStoredDate(const QVariant& value) {
    if (value.isNull()) {
        return storedDateOf(StoredType::Null, {});
    }
    if (value.typeId() == QMetaType::QString) {
        return storedDateOf(StoredType::Text, value.toString().toUtf8());
    }
    return storedDateOf(StoredType::Other, {});
}

bool saysNoDate(const QVariant& value) {
    return readStoredDate(value).isAbsent() || isNoDateMarker(dateTimeFromStored(value));
}

QString damagedDateTest(const QString& column) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(kDamagedDateFunction), column);
}

QString absentDateTest(const QString& column) {
    return QStringLiteral("coalesce(%1, '') = ''").arg(column);
}

QString damagedDateText(const QString& dateName, const QString& owner, const QVariant& value) {
    const QString whose = owner.isEmpty() ? QString() : QStringLiteral(" of ") + owner;
    return QStringLiteral("The %1%2 (%3) is damaged: it is not a date and time as the program "
                          "stores them (YYYY-MM-DD HH:MM:SS), so no period can be said to hold "
                          "it, and nothing is worked out from it.")
        .arg(dateName, whose, value.toString());
}

} // namespace ovra
