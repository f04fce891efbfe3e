#pragma once

#include <QString>
#include <optional>

namespace ovra {

class Database;

// One order's own receipt texts (a ReceiptChanges row); an empty text stands for the default.
struct ReceiptTexts {
    QString paidLine;
    QString invoiceTerms;
    QString specialNotes;

    bool isBlank() const;
    // Each text without the blanks around it.
    ReceiptTexts trimmed() const;
};

// The order's row as stored; nothing when it has none.
std::optional<ReceiptTexts> readReceiptTexts(Database& db, qint64 orderNumber);
// The statement it runs, with the order number as its one value.
QString receiptTextsQuery();

// Stores the trimmed texts as the order's one row, or removes its row when all are blank, in one
// transaction: the last save wins. False, with nothing written, when the order is not on the
// database.
bool saveReceiptTexts(Database& db, qint64 orderNumber, const ReceiptTexts& texts);

} // namespace ovra
