#include "schema/UpgradeItemNumbers.h"

#include "core/TextFormatting.h"

#include <QSet>

namespace ovra::schema {

namespace {

const QString kRightAligned = QStringLiteral("L");

QString padded(QString text) {
    return PadText(text, kDisplayItemNumberWidth, kRightAligned);
}

// What the unique index compares: SQLite's NOCASE folds the ASCII letters only.
QString indexKey(const QString& text) {
    QString key = text;
    for (QChar& c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return key;
}

QString withSuffix(const QString& oldNumber, int n) {
    const QString suffix = QStringLiteral("-%1").arg(n);
    return padded(TrimBlanks(oldNumber).left(kDisplayItemNumberWidth - suffix.size()) + suffix);
}

} // namespace

std::vector<ItemNumberChange> paddedItemNumbers(const std::vector<ItemNumber>& items) {
    std::vector<ItemNumberChange> changes;
    changes.reserve(items.size());
    QSet<QString> taken;
    std::vector<std::size_t> clashing;
    for (const ItemNumber& item : items) {
        ItemNumberChange change{item.itemNumber, item.displayNumber, padded(item.displayNumber)};
        if (taken.contains(indexKey(change.newNumber))) {
            clashing.push_back(changes.size());
        } else {
            taken.insert(indexKey(change.newNumber));
        }
        changes.push_back(change);
    }
    // Suffixes are chosen only once every unclashed number is known, so none takes a number
    // that a later item holds in its own right.
    for (const std::size_t index : clashing) {
        ItemNumberChange& change = changes[index];
        int n = 2;
        while (taken.contains(indexKey(withSuffix(change.oldNumber, n)))) {
            ++n;
        }
        change.newNumber = withSuffix(change.oldNumber, n);
        change.suffixed = true;
        taken.insert(indexKey(change.newNumber));
    }
    return changes;
}

} // namespace ovra::schema
