/*
 * Holds the in-memory value of every option in one plain struct: one member per vocabulary global,
 * in that global's own type, with arrays for the option families that have several elements.
 * optionGlobal reaches each member through a name table, so renaming a member needs the same
 * change in that table. The defaults written here are zeros, false and empty strings; the
 * vocabulary's default values are kept separately.
 */
#pragma once

#include "core/ColourNumber.h"

#include <QString>
#include <array>

namespace ovra {

// The option globals, loaded from and saved to the options store. Arrays are indexed from 1, as
// the option numbers of their families count (QuickItemNumbers[5] is NumberOptions 105).
struct OptionValues {
    // Twenty quick items and seven shipping brackets, matching the vocabulary's loops over
    // elements 1 to 20 and 1 to 7. Each array below is one longer, so those elements index it
    // directly and slot 0 stays unused.
    static constexpr int kQuickItemCount = 20;
    static constexpr int kShippingBracketCount = 7;

    // NumberOptions
    bool isSelectBeforeReports = false;
    int orderItemSortOrder = 0;
    int quickItemSortOrder = 0;
    int labelFontSize = 0;
    bool isShowOrderItemNumber = false;
    bool isShowItemNumber = false;
    int pageTopIndex = 0;
    int defaultPaymentType = 0;
    int defaultOrderMethod = 0;
    bool isShowFind = false;
    int homeCountryNumber = 0;
    int backupReminderDays = 0;
    int defaultSourceNumber = 0;
    bool isShowMapButton = false;
    int currencyKind = 0;
    bool isReceiptCompanyAddressShown = false;
    bool isReceiptCompanyPhoneShown = false;
    bool isReceiptCompanyFaxShown = false;
    bool isReceiptCompanyWebsiteShown = false;
    bool isReceiptOrderNumberShown = false;
    bool isReceiptOrderDateShown = false;
    bool isReceiptCustomerNumberShown = false;
    bool isReceiptSoldToShown = false;
    bool isReceiptShipToShown = false;
    bool isReceiptInvoiceNumberShown = false;
    bool isReceiptCustomerPOShown = false;
    bool isReceiptInvoiceTermsShown = false;
    bool isReceiptCompanyEmailShown = false;
    bool isGrossSalesFromOrderEntry = false;
    bool isGrossSalesByPaidDate = false;
    int reportZoom = 0;
    int defaultShippedStatus = 0;
    bool isReceiptFinePrintShown = false;
    bool isInvoiceFinePrintShown = false;
    bool isListAllCustomers = false;
    int shippingChargeMethod = 0;
    bool isReceiptItemNumberShown = false;
    bool allowOrderNumberChange = false;
    bool allowChangingCustomerNumber = false;
    int customerNumberMethod = 0;
    bool isNewOrderPaid = false;
    int customerSortOption = 0;
    bool isShowRemindersAlways = false;
    bool isPrintRangeAsked = false;
    int printRangeChoice = 0;
    // The vocabulary types this option as Integer, not Flag, so it stays an int that is read as 0
    // or 1.
    int isPrintDescending = 0; // 0 ascending, 1 descending
    bool isShippedYesPrinted = false;
    bool isShippedNoPrinted = false;
    bool isShippedNAPrinted = false;
    int printReceiptsMaximum = 0;
    bool isTopOfPageGraphicShown = false;
    bool isNextToCompanyGraphicShown = false;
    int topOfPageGraphicPlacement = 0;
    int nextToCompanyGraphicPlacement = 0;
    // ColourNumber members start at 0 here; their vocabulary defaults are on Colour options 99 and
    // 301 to 308.
    ColourNumber mainWindowColor = 0;
    // Element n is NumberOptions 100 + n.
    std::array<int, kQuickItemCount + 1> quickItemNumbers{};
    ColourNumber reportTitleColor = 0;
    ColourNumber reportSubtitleColor = 0;
    ColourNumber reportHeadingColor = 0;
    ColourNumber reportTotalsColor = 0;
    ColourNumber reportEndColor = 0;
    ColourNumber windowBackColor = 0;
    ColourNumber regularTextColor = 0;
    ColourNumber boldTextColor = 0;
    // Element n of these four arrays is NumberOptions 400 + n, 410 + n, 500 + n and 510 + n in
    // turn; in the vocabulary, element 1 of each limits array defaults to 1000000.
    std::array<double, kShippingBracketCount + 1> shippingChargeByAmount{};
    std::array<double, kShippingBracketCount + 1> shippingAmountLimits{};
    std::array<double, kShippingBracketCount + 1> shippingChargeByQuantity{};
    std::array<double, kShippingBracketCount + 1> shippingQuantityLimits{};
    double shippingPercent = 0;
    bool isPackingListCompanyAddressShown = false;
    bool isPackingListCompanyPhoneShown = false;
    bool isPackingListCompanyFaxShown = false;
    bool isPackingListCompanyWebsiteShown = false;
    bool isPackingListOrderNumberShown = false;
    bool isPackingListOrderDateShown = false;
    bool isPackingListCustomerNumberShown = false;
    bool isPackingListSoldToShown = false;
    bool isPackingListShipToShown = false;
    bool isPackingListInvoiceNumberShown = false;
    bool isPackingListCustomerPOShown = false;
    bool isPackingListCompanyEmailShown = false;
    bool isPackingListItemNumberShown = false;

    // StringOptions
    QString mailPieceName;
    QString labelFontName;
    QString reportFontName;
    QString lineCategoryTitle;
    QString styleCategoryTitle;
    QString colorCategoryTitle;
    QString sizeCategoryTitle;
    QString topOfPageGraphicFile;
    QString nextToCompanyGraphicFile;
    // Element n is StringOptions 100 + n, which defaults to seven dashes.
    std::array<QString, kQuickItemCount + 1> quickItemCaptions; // each exactly 7 characters
    QString defaultInvoiceTerms;
    QString defaultPaidLine;
    QString receiptTitle;
    QString invoiceTitle;
    QString thankYouText;
    QString packingListTitle;
    QString webMapAddress;

    // MemoOptions
    QString receiptFinePrint;

    // Not stored: follows currencyKind (setCurrencySymbol).
    QString currencySymbol;

    // Compares every member, including currencySymbol and each array's slot 0, so two values that
    // differ only in the unstored symbol compare unequal.
    bool operator==(const OptionValues&) const = default;
};

} // namespace ovra
