#pragma once

#include "receipts/ReceiptSwitches.h"
#include "reports/ReportData.h"

#include <QVariantList>
#include <optional>
#include <vector>

namespace ovra {

class Database;
struct OptionValues;

// The document's title when no order has the number.
inline constexpr char kNoOrderTitle[] = "NO ORDERS ON DATABASE";

// DisplayReceipt's build: one order as a receipt (paid), an invoice (unpaid) or a packing list,
// already formatted as text. Header fields carry the names of the CRReceipt work table, detail
// fields (Quantity, ItemDescription, UnitPrice, DetailLineTotal) those of CRReceiptDetail, each
// text cut to its field's length; the rows are the lines in LineNumber order, a receipt's followed
// by "Tax" and "Shipping". Everything is read in one read transaction, so the document is one
// consistent state of the order, and nothing is written. An order that is not on the database
// gives the "NO ORDERS ON DATABASE" document.
ReportData buildReceipt(Database& db, qint64 orderNumber, ReceiptKind kind,
                        const OptionValues& options);
// The same for an order that must be there: nothing when it is not on the database.
std::optional<ReportData> buildOrderReceipt(Database& db, qint64 orderNumber, ReceiptKind kind,
                                            const OptionValues& options);

// What a document is called off its page (a PDF's title, the name an export proposes): its
// printed title without the marks that frame it, then the order's number, as "Invoice 1234".
QString receiptDocumentName(const ReportData& document, qint64 orderNumber);

} // namespace ovra
