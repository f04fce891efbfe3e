#pragma once

#include "platform/StoredKey.h"

#include <QList>
#include <QString>
#include <vector>

namespace ovra {

class Database;

// A product line or style as the e-mail list builder lists it: its description trimmed of blanks,
// " (INACTIVE)" after an inactive one, and its key as its table keeps it.
struct ProductChoice {
    QString text;
    StoredKey key;
};

// Every line, active and inactive, in the builder's order: by text, as every list sorts names,
// entries of the same text by description and number.
std::vector<ProductChoice> emailListLines(Database& db);
// The styles of the given lines, active and inactive, in the builder's order: by text, entries of
// the same text in the lines' order, then by description and number.
std::vector<ProductChoice> emailListStyles(Database& db, const QList<StoredKey>& lines);

} // namespace ovra
