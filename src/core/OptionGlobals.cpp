/*
 * Maps an option's vocabulary entry to the place in an OptionValues that holds its value. A static
 * table pairs each member's name with a pointer-to-member, kept in a std::variant over the member
 * types. optionGlobal lowers the first letter of the option's global and looks the name up;
 * std::visit then turns the member pointer into a plain pointer into the given values, choosing
 * the array element for array members. The returned pointer is valid only as long as the
 * OptionValues passed in.
 */
#include "core/OptionGlobals.h"

#include <QHash>
#include <stdexcept>

namespace ovra {

namespace {

using QuickItemNumbers = decltype(OptionValues::quickItemNumbers);
using ShippingTable = decltype(OptionValues::shippingChargeByAmount);
using QuickItemCaptions = decltype(OptionValues::quickItemCaptions);

using Member =
    std::variant<bool OptionValues::*, int OptionValues::*, ColourNumber OptionValues::*,
                 double OptionValues::*, QString OptionValues::*, QuickItemNumbers OptionValues::*,
                 ShippingTable OptionValues::*, QuickItemCaptions OptionValues::*>;

// A global's member is its name with a small first letter.
#define OPTION_GLOBAL(member)                                                                      \
    { QStringLiteral(#member), Member(&OptionValues::member) }

// Built on first use. Each name must match an OptionValues member once its first letter is
// lowered, so the vocabulary's "ShippingAmountLimits" finds shippingAmountLimits here; a global
// without an entry makes optionGlobal throw.
const QHash<QString, Member>& membersByName() {
    static const QHash<QString, Member> members = {
        OPTION_GLOBAL(isSelectBeforeReports),
        OPTION_GLOBAL(orderItemSortOrder),
        OPTION_GLOBAL(quickItemSortOrder),
        OPTION_GLOBAL(labelFontSize),
        OPTION_GLOBAL(isShowOrderItemNumber),
        OPTION_GLOBAL(isShowItemNumber),
        OPTION_GLOBAL(pageTopIndex),
        OPTION_GLOBAL(defaultPaymentType),
        OPTION_GLOBAL(defaultOrderMethod),
        OPTION_GLOBAL(isShowFind),
        OPTION_GLOBAL(homeCountryNumber),
        OPTION_GLOBAL(backupReminderDays),
        OPTION_GLOBAL(defaultSourceNumber),
        OPTION_GLOBAL(isShowMapButton),
        OPTION_GLOBAL(currencyKind),
        OPTION_GLOBAL(isReceiptCompanyAddressShown),
        OPTION_GLOBAL(isReceiptCompanyPhoneShown),
        OPTION_GLOBAL(isReceiptCompanyFaxShown),
        OPTION_GLOBAL(isReceiptCompanyWebsiteShown),
        OPTION_GLOBAL(isReceiptOrderNumberShown),
        OPTION_GLOBAL(isReceiptOrderDateShown),
        OPTION_GLOBAL(isReceiptCustomerNumberShown),
        OPTION_GLOBAL(isReceiptSoldToShown),
        OPTION_GLOBAL(isReceiptShipToShown),
        OPTION_GLOBAL(isReceiptInvoiceNumberShown),
        OPTION_GLOBAL(isReceiptCustomerPOShown),
        OPTION_GLOBAL(isReceiptInvoiceTermsShown),
        OPTION_GLOBAL(isReceiptCompanyEmailShown),
        OPTION_GLOBAL(isGrossSalesFromOrderEntry),
        OPTION_GLOBAL(isGrossSalesByPaidDate),
        OPTION_GLOBAL(reportZoom),
        OPTION_GLOBAL(defaultShippedStatus),
        OPTION_GLOBAL(isReceiptFinePrintShown),
        OPTION_GLOBAL(isInvoiceFinePrintShown),
        OPTION_GLOBAL(isListAllCustomers),
        OPTION_GLOBAL(shippingChargeMethod),
        OPTION_GLOBAL(isReceiptItemNumberShown),
        OPTION_GLOBAL(allowOrderNumberChange),
        OPTION_GLOBAL(allowChangingCustomerNumber),
        OPTION_GLOBAL(customerNumberMethod),
        OPTION_GLOBAL(isNewOrderPaid),
        OPTION_GLOBAL(customerSortOption),
        OPTION_GLOBAL(isShowRemindersAlways),
        OPTION_GLOBAL(isPrintRangeAsked),
        OPTION_GLOBAL(printRangeChoice),
        OPTION_GLOBAL(isPrintDescending),
        OPTION_GLOBAL(isShippedYesPrinted),
        OPTION_GLOBAL(isShippedNoPrinted),
        OPTION_GLOBAL(isShippedNAPrinted),
        OPTION_GLOBAL(printReceiptsMaximum),
        OPTION_GLOBAL(isTopOfPageGraphicShown),
        OPTION_GLOBAL(isNextToCompanyGraphicShown),
        OPTION_GLOBAL(topOfPageGraphicPlacement),
        OPTION_GLOBAL(nextToCompanyGraphicPlacement),
        OPTION_GLOBAL(mainWindowColor),
        OPTION_GLOBAL(quickItemNumbers),
        OPTION_GLOBAL(reportTitleColor),
        OPTION_GLOBAL(reportSubtitleColor),
        OPTION_GLOBAL(reportHeadingColor),
        OPTION_GLOBAL(reportTotalsColor),
        OPTION_GLOBAL(reportEndColor),
        OPTION_GLOBAL(windowBackColor),
        OPTION_GLOBAL(regularTextColor),
        OPTION_GLOBAL(boldTextColor),
        OPTION_GLOBAL(shippingChargeByAmount),
        OPTION_GLOBAL(shippingAmountLimits),
        OPTION_GLOBAL(shippingChargeByQuantity),
        OPTION_GLOBAL(shippingQuantityLimits),
        OPTION_GLOBAL(shippingPercent),
        OPTION_GLOBAL(isPackingListCompanyAddressShown),
        OPTION_GLOBAL(isPackingListCompanyPhoneShown),
        OPTION_GLOBAL(isPackingListCompanyFaxShown),
        OPTION_GLOBAL(isPackingListCompanyWebsiteShown),
        OPTION_GLOBAL(isPackingListOrderNumberShown),
        OPTION_GLOBAL(isPackingListOrderDateShown),
        OPTION_GLOBAL(isPackingListCustomerNumberShown),
        OPTION_GLOBAL(isPackingListSoldToShown),
        OPTION_GLOBAL(isPackingListShipToShown),
        OPTION_GLOBAL(isPackingListInvoiceNumberShown),
        OPTION_GLOBAL(isPackingListCustomerPOShown),
        OPTION_GLOBAL(isPackingListCompanyEmailShown),
        OPTION_GLOBAL(isPackingListItemNumberShown),
        OPTION_GLOBAL(mailPieceName),
        OPTION_GLOBAL(labelFontName),
        OPTION_GLOBAL(reportFontName),
        OPTION_GLOBAL(lineCategoryTitle),
        OPTION_GLOBAL(styleCategoryTitle),
        OPTION_GLOBAL(colorCategoryTitle),
        OPTION_GLOBAL(sizeCategoryTitle),
        OPTION_GLOBAL(topOfPageGraphicFile),
        OPTION_GLOBAL(nextToCompanyGraphicFile),
        OPTION_GLOBAL(quickItemCaptions),
        OPTION_GLOBAL(defaultInvoiceTerms),
        OPTION_GLOBAL(defaultPaidLine),
        OPTION_GLOBAL(receiptTitle),
        OPTION_GLOBAL(invoiceTitle),
        OPTION_GLOBAL(thankYouText),
        OPTION_GLOBAL(packingListTitle),
        OPTION_GLOBAL(webMapAddress),
        OPTION_GLOBAL(receiptFinePrint),
    };
    return members;
}

#undef OPTION_GLOBAL

// Joins several lambdas into one callable that has all their call operators, so std::visit can
// pick one per member type; the deduction guide below lets it be built straight from the lambdas.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

OptionGlobal optionGlobal(OptionValues& values, const OptionDefinition& option) {
    QString name = option.global;
    // Member names start with a small letter: "IsShowFind" becomes "isShowFind". Only the first
    // character changes.
    name[0] = name[0].toLower();
    const auto found = membersByName().constFind(name);
    if (found == membersByName().constEnd()) {
        // A vocabulary global that has no member here is reported as logic_error, with the
        // global's name in the message.
        throw std::logic_error("option global without a member: " + option.global.toStdString());
    }
    // Scalar options have element 0, and only the array branches below read the element.
    const auto element = std::size_t(option.element);
    // For an array member, the matching non-template lambda wins overload resolution over the
    // generic one, so the generic lambda only ever gets scalar members. Their pointer converts to
    // the OptionGlobal alternative of the same type.
    return std::visit(
        Overloaded{
            [&](auto OptionValues::*scalar) -> OptionGlobal { return &(values.*scalar); },
            [&](QuickItemNumbers OptionValues::*array) -> OptionGlobal {
                // at() throws std::out_of_range for an element past the array's end. Each array
                // has one slot more than its count, so elements 1 to 20 reach quickItemNumbers 1
                // to 20.
                return &(values.*array).at(element);
            },
            [&](ShippingTable OptionValues::*array) -> OptionGlobal {
                // All four shipping arrays share this type, so this one branch serves the charges
                // and the limits, both by amount and by quantity.
                return &(values.*array).at(element);
            },
            [&](QuickItemCaptions OptionValues::*array) -> OptionGlobal {
                // Each caption element resolves to a QString*, the same alternative as a scalar
                // text option.
                return &(values.*array).at(element);
            },
        },
        found.value());
}

} // namespace ovra
