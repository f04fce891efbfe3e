/*
 * Reads and writes one order's own receipt texts in the ReceiptChanges table. A save checks that
 * the order exists, deletes every row the order has and inserts the trimmed texts unless all of
 * them are blank, all inside one transaction. A read takes the first row the query returns, so an
 * order with no row gives nothing rather than empty texts.
 */
#include "receipts/ReceiptChanges.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"

namespace ovra {

bool ReceiptTexts::isBlank() const {
    // Blankness is judged after trimming, so texts made only of blanks count as blank, and saving
    // them leaves the order with no row.
    const ReceiptTexts cut = trimmed();
    return cut.paidLine.isEmpty() && cut.invoiceTerms.isEmpty() && cut.specialNotes.isEmpty();
}

ReceiptTexts ReceiptTexts::trimmed() const {
    return {TrimBlanks(paidLine), TrimBlanks(invoiceTerms), TrimBlanks(specialNotes)};
}

QString receiptTextsQuery() {
    return QStringLiteral(
        "SELECT PaidLine, InvoiceTerms, SpecialNotes FROM ReceiptChanges WHERE OrderNumber = ?");
}

std::optional<ReceiptTexts> readReceiptTexts(Database& db, qint64 orderNumber) {
    const std::vector<Row> rows = db.query(receiptTextsQuery(), {orderNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& row = rows.front();
    return ReceiptTexts{row.value(0).toString(), row.value(1).toString(), row.value(2).toString()};
}

bool saveReceiptTexts(Database& db, qint64 orderNumber, const ReceiptTexts& texts) {
    // The existence check, the delete and the insert share this transaction. The early return
    // comes before any write.
    Transaction transaction(db, Transaction::Kind::Immediate);
    if (db.scalar(QStringLiteral("SELECT OrderNumber FROM OrderHeader WHERE OrderNumber = ?"),
                  {orderNumber})
            .isNull()) {
        return false;
    }
    // Deleting before inserting replaces any earlier row, and any duplicate rows, so only the
    // latest save remains.
    db.exec(QStringLiteral("DELETE FROM ReceiptChanges WHERE OrderNumber = ?"), {orderNumber});
    if (!texts.isBlank()) {
        const ReceiptTexts stored = texts.trimmed();
        db.insert(QStringLiteral("ReceiptChanges"),
                  {{QStringLiteral("OrderNumber"), orderNumber},
                   {QStringLiteral("PaidLine"), stored.paidLine},
                   {QStringLiteral("InvoiceTerms"), stored.invoiceTerms},
                   {QStringLiteral("SpecialNotes"), stored.specialNotes}});
    }
    transaction.commit();
    return true;
}

} // namespace ovra
