/*
 * Copies the thirteen show options of the chosen kind into ReceiptSwitches. The braces fill the
 * struct's members in declaration order, so each list must stay in the same order as those
 * members. Any kind other than PackingList uses the receipt options.
 */
#include "receipts/ReceiptSwitches.h"

#include "core/OptionValues.h"

namespace ovra {

ReceiptSwitches receiptSwitches(const OptionValues& o, ReceiptKind kind) {
    if (kind == ReceiptKind::PackingList) {
        return {o.isPackingListCompanyAddressShown, o.isPackingListCompanyPhoneShown,
                o.isPackingListCompanyFaxShown,     o.isPackingListCompanyWebsiteShown,
                o.isPackingListCompanyEmailShown,   o.isPackingListOrderNumberShown,
                o.isPackingListOrderDateShown,      o.isPackingListCustomerNumberShown,
                o.isPackingListSoldToShown,         o.isPackingListShipToShown,
                o.isPackingListInvoiceNumberShown,  o.isPackingListCustomerPOShown,
                o.isPackingListItemNumberShown};
    }
    return {
        o.isReceiptCompanyAddressShown, o.isReceiptCompanyPhoneShown,   o.isReceiptCompanyFaxShown,
        o.isReceiptCompanyWebsiteShown, o.isReceiptCompanyEmailShown,   o.isReceiptOrderNumberShown,
        o.isReceiptOrderDateShown,      o.isReceiptCustomerNumberShown, o.isReceiptSoldToShown,
        o.isReceiptShipToShown,         o.isReceiptInvoiceNumberShown,  o.isReceiptCustomerPOShown,
        o.isReceiptItemNumberShown};
}

} // namespace ovra
