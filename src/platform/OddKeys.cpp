#include "platform/OddKeys.h"

#include "platform/Database.h"

#include <QVariant>
#include <cstring>

namespace ovra {

namespace {

// The kind comes first, so that a text never equals a real or bytes of the same bytes.
constexpr char kText = 't';
constexpr char kBytes = 'b';
constexpr char kReal = 'r';

QByteArray realKey(double real) {
    if (real == 0) {
        real = 0; // the engine finds -0.0 equal to 0.0
    }
    return QByteArray(1, kReal).append(reinterpret_cast<const char*>(&real), sizeof real);
}

} // namespace

QByteArray oddKeyOf(const StoredRow& row, int column) {
    if (row.isInteger(column) || row.isNull(column)) {
        return {};
    }
    if (row.isText(column)) {
        return QByteArray(1, kText).append(row.utf8(column));
    }
    return oddKeyOf(row.variant(column));
}

QByteArray oddKeyOf(const QVariant& stored) {
    switch (stored.typeId()) {
    case QMetaType::Double:
        return realKey(stored.toDouble());
    case QMetaType::QString:
        return QByteArray(1, kText).append(stored.toString().toUtf8());
    case QMetaType::QByteArray:
        return QByteArray(1, kBytes).append(stored.toByteArray());
    default:
        return {};
    }
}

QVariant storedValueOf(const QByteArray& oddKey) {
    if (oddKey.isEmpty()) {
        return {};
    }
    const QByteArray kept = oddKey.mid(1);
    switch (oddKey.front()) {
    case kText:
        return QString::fromUtf8(kept);
    case kBytes:
        return kept;
    case kReal:
        if (kept.size() == sizeof(double)) {
            double real = 0;
            std::memcpy(&real, kept.constData(), sizeof real);
            return real;
        }
        break;
    default:
        break;
    }
    return {};
}

} // namespace ovra
