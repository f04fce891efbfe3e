#pragma once

namespace ovra {

struct OptionValues;

// The two kinds of document the receipt window shows: receipts (an unpaid order's is an invoice)
// and packing lists. The values are the entries of the window's kind box.
enum class ReceiptKind { Receipt = 0, PackingList = 1 };

// Which labelled fields a document of one kind shows, by the show options of that kind.
struct ReceiptSwitches {
    bool companyAddress = true;
    bool companyPhone = true;
    bool companyFax = true;
    bool companyWebsite = true;
    bool companyEmail = true;
    bool orderNumber = true;
    bool orderDate = true;
    bool customerNumber = true;
    bool soldTo = true;
    bool shipTo = true;
    bool invoiceNumber = true;
    bool customerPO = true;
    bool itemNumber = true;
};

ReceiptSwitches receiptSwitches(const OptionValues& options, ReceiptKind kind);

} // namespace ovra
