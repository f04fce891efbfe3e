#include "platform/KeyList.h"

namespace ovra {

// The engine reads the keys from one JSON array text.
QString listedKeys() {
    return QStringLiteral("SELECT value FROM json_each(?)");
}

QString listedKeysInOrder() {
    return QStringLiteral("SELECT key AS ListPosition, value AS ListedKey FROM json_each(?)");
}

QVariant listedKeysValue(std::span<const qint64> keys) {
    QString array;
    array.reserve(qsizetype(keys.size()) * 8 + 2);
    array += QLatin1Char('[');
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            array += QLatin1Char(',');
        }
        array += QString::number(keys[i]);
    }
    array += QLatin1Char(']');
    return array;
}

} // namespace ovra
