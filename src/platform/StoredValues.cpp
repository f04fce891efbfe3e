#include "platform/StoredValues.h"

namespace ovra {

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString storedDateTime(const QDateTime& value) {
    // Seconds only: a stored value must compare equal to what the program reads back.
    return value.toString(kFormat);
}

QString storedDate(const QDate& value) {
    return storedDateTime(value.startOfDay());
}

QDateTime dateTimeFromStored(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    const QString text = value.toString();
    QDateTime parsed = QDateTime::fromString(text, kFormat);
    if (!parsed.isValid()) {
        parsed = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    }
    return parsed;
}

QDateTime noDateMarker() {
    return QDateTime(QDate(1953, 5, 22), QTime(0, 0));
}

bool isNoDateMarker(const QDateTime& value) {
    return value == noDateMarker();
}

} // namespace ovra
