#include "platform/OddKeys.h"

#include "platform/Database.h"

#include <QVariant>

namespace ovra {

QByteArray oddKeyOf(const StoredRow& row, int column) {
    if (row.isInteger(column) || row.isNull(column)) {
        return {};
    }
    // The kind comes first, so that a text never equals a real or bytes of the same bytes.
    if (row.isText(column)) {
        return QByteArray(1, 't').append(row.utf8(column));
    }
    const QVariant value = row.variant(column);
    if (value.typeId() != QMetaType::Double) {
        return QByteArray(1, 'b').append(value.toByteArray());
    }
    double real = value.toDouble();
    if (real == 0) {
        real = 0; // the engine finds -0.0 equal to 0.0
    }
    return QByteArray(1, 'r').append(reinterpret_cast<const char*>(&real), sizeof real);
}

} // namespace ovra
