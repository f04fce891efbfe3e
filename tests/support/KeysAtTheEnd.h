#pragma once

#include <QTest>
#include <QVariantList>
#include <limits>

namespace ovra::test {

// A row for each set of keys another program may store with no number after the highest: the last
// of the 64-bit range, the same beside the first, and a real beyond the range. The column
// `column` (a QVariantList) holds the keys.
inline void addKeysAtTheEndRows(const char* column) {
    constexpr qint64 kLast = std::numeric_limits<qint64>::max();
    QTest::addColumn<QVariantList>(column);
    QTest::newRow("2^63-1") << QVariantList{kLast};
    QTest::newRow("2^63-1 beside -2^63") << QVariantList{std::numeric_limits<qint64>::min(), kLast};
    QTest::newRow("the real 1e20") << QVariantList{1e20};
}

} // namespace ovra::test
