/*
 * Builds, once, the list of every option the program stores: its table, number, member name,
 * default value, description, createdBy tag, type and, for array families, its element. The three
 * add functions push rows in any order, and buildVocabulary sorts them by table and number.
 * optionVocabulary keeps the result in a function-local static, and findOption indexes pointers
 * into that same vector, so the vector must never change after it is built. optionTableName gives
 * each table's stored name.
 */
#include "core/OptionVocabulary.h"

#include <QHash>
#include <algorithm>

namespace ovra {

namespace {

// Flag options store true as -1 and false as 0, so a Flag default is one of these two values and
// never 1.
constexpr int kStoredTrue = -1;
constexpr int kStoredFalse = 0;

// The createdBy tag for options marked "T", which sets them apart from options tagged with a step
// such as "5.0".
const QString kTemplate = QStringLiteral("T");

// Fills the fields in the order OptionDefinition declares them, so any change to that struct's
// member order must be matched here. The C strings are copied into QStrings during the call, so a
// caller may pass constData() of a temporary. Element 0 marks a scalar option.
OptionDefinition numberOption(int number, const char* global, OptionType type,
                              QVariant defaultValue, const char* description,
                              const QString& createdBy, int element = 0) {
    return {OptionTable::Number,
            number,
            QString::fromLatin1(global),
            std::move(defaultValue),
            QString::fromLatin1(description),
            createdBy,
            type,
            element};
}

// Unlike numberOption, this takes QString text, so callers can pass text built with arg().
OptionDefinition stringOption(int number, const char* global, OptionType type,
                              const QString& defaultValue, const QString& description,
                              const QString& createdBy, int element = 0) {
    return {OptionTable::String,
            number,
            QString::fromLatin1(global),
            defaultValue,
            description,
            createdBy,
            type,
            element};
}

// Numbers are not contiguous, and rows need not be pushed in number order: ShippingPercent (600)
// comes before ReportTitleColor (301), and the sort in buildVocabulary puts them in order.
void addNumberOptions(std::vector<OptionDefinition>& all) {
    using T = OptionType;
    all.push_back(numberOption(1, "IsSelectBeforeReports", T::Flag, kStoredFalse,
                               "Select Before Reports", kTemplate));
    all.push_back(
        numberOption(2, "OrderItemSortOrder", T::Integer, 1, "Update Order Line Sort", "6.0"));
    all.push_back(
        numberOption(3, "QuickItemSortOrder", T::Integer, 1, "Update Quick Item Sort", "6.0"));
    all.push_back(numberOption(4, "LabelFontSize", T::Integer, 10, "Label Font Size", kTemplate));
    all.push_back(numberOption(5, "IsShowOrderItemNumber", T::Flag, kStoredTrue,
                               "Show Item Number on Update Order", "6.0"));
    all.push_back(numberOption(6, "IsShowItemNumber", T::Flag, kStoredTrue,
                               "Show Item Number on Update Inventory", "6.0"));
    all.push_back(numberOption(7, "PageTopIndex", T::Integer, 10, "Label Adjust Print", "6.0"));
    all.push_back(
        numberOption(8, "DefaultPaymentType", T::Integer, 1, "Default Payment Type", kTemplate));
    all.push_back(
        numberOption(9, "DefaultOrderMethod", T::Integer, 0, "Default Order Method", kTemplate));
    all.push_back(
        numberOption(10, "IsShowFind", T::Flag, kStoredTrue, "Show Customer Find", "6.0"));
    all.push_back(
        numberOption(11, "HomeCountryNumber", T::Integer, 1, "Home Country Number", kTemplate));
    all.push_back(
        numberOption(12, "BackupReminderDays", T::DayCount, 7, "Backup Reminder Days", kTemplate));
    all.push_back(
        numberOption(13, "DefaultSourceNumber", T::Integer, 0, "Default Source Number", kTemplate));
    all.push_back(numberOption(14, "IsShowMapButton", T::Flag, kStoredTrue, "Show Web Map", "6.0"));
    // Number 15 has no row; CurrencyKind is 16, with type Long.
    all.push_back(numberOption(16, "CurrencyKind", T::Long, 1, "Currency", "3.1"));

    // Receipt flags take NumberOptions 20 to 31. Flag i and description i pair by position, so
    // both arrays must keep the same length as the loop count of twelve.
    const char* receiptFlags[] = {
        "IsReceiptCompanyAddressShown", "IsReceiptCompanyPhoneShown", "IsReceiptCompanyFaxShown",
        "IsReceiptCompanyWebsiteShown", "IsReceiptOrderNumberShown",  "IsReceiptOrderDateShown",
        "IsReceiptCustomerNumberShown", "IsReceiptSoldToShown",       "IsReceiptShipToShown",
        "IsReceiptInvoiceNumberShown",  "IsReceiptCustomerPOShown",   "IsReceiptInvoiceTermsShown"};
    const char* receiptFlagDescriptions[] = {
        "Show Receipt Company Address",    "Show Receipt Company Phone Number",
        "Show Receipt Company Fax Number", "Show Receipt Company Website",
        "Show Receipt Order Number",       "Show Receipt Order Date",
        "Show Receipt Customer Number",    "Show Receipt Sold To Address",
        "Show Receipt Shipped To Address", "Show Receipt Invoice Number",
        "Show Receipt Customer PO Number", "Show Receipt Invoice Terms"};
    for (int i = 0; i < 12; ++i) {
        all.push_back(numberOption(20 + i, receiptFlags[i], T::Flag, kStoredTrue,
                                   receiptFlagDescriptions[i], kTemplate));
    }

    all.push_back(numberOption(32, "IsReceiptCompanyEmailShown", T::Flag, kStoredTrue,
                               "Show Receipt Email", "4.0"));
    all.push_back(numberOption(33, "IsGrossSalesFromOrderEntry", T::Flag, kStoredTrue,
                               "Gross Sales From Order Entry", "4.0"));
    all.push_back(numberOption(34, "IsGrossSalesByPaidDate", T::Flag, kStoredTrue,
                               "Gross Sales From Paid Date (not Order Date)", "4.0"));
    // Step 4.0 writes 75 and step 5.0 raises it to 90; 90 is what the current layout holds.
    all.push_back(numberOption(35, "ReportZoom", T::Integer, 90, "Report Zoom", "4.0"));
    all.push_back(numberOption(36, "DefaultShippedStatus", T::Integer, 1, "Shipped Status", "5.0"));
    all.push_back(numberOption(37, "IsReceiptFinePrintShown", T::Flag, kStoredTrue,
                               "Show Receipt Fine Print", "5.0"));
    all.push_back(numberOption(38, "IsInvoiceFinePrintShown", T::Flag, kStoredTrue,
                               "Show Invoice Fine Print", "5.0"));
    all.push_back(
        numberOption(39, "IsListAllCustomers", T::Flag, kStoredTrue, "List All Customers", "5.0"));
    all.push_back(
        numberOption(40, "ShippingChargeMethod", T::Integer, 1, "Shipping Charge Method", "5.0"));
    all.push_back(numberOption(41, "IsReceiptItemNumberShown", T::Flag, kStoredTrue,
                               "Show Receipt Item Number", "5.0"));
    all.push_back(numberOption(42, "AllowOrderNumberChange", T::Flag, kStoredTrue,
                               "Allow Changing Order Number", "5.0"));
    all.push_back(numberOption(43, "AllowChangingCustomerNumber", T::Flag, kStoredTrue,
                               "Allow Changing Customer Number", "5.0"));
    all.push_back(numberOption(44, "CustomerNumberMethod", T::Integer, 1,
                               "Assign Customer Number Method", "5.0"));
    all.push_back(numberOption(45, "IsNewOrderPaid", T::Flag, kStoredTrue, "Paid", "5.1"));
    all.push_back(numberOption(46, "CustomerSortOption", T::Integer, 1, "Customer Sort", "5.1"));
    // Numbers 47 to 49 have no rows; the list goes on at 50.
    all.push_back(numberOption(50, "IsShowRemindersAlways", T::Flag, kStoredFalse,
                               "Show Reminders Always", kTemplate));
    all.push_back(numberOption(51, "IsPrintRangeAsked", T::Flag, kStoredTrue,
                               "Print Multiple Receipts", "6.0"));
    all.push_back(
        numberOption(52, "PrintRangeChoice", T::Integer, 0, "Print Receipts Option", "6.0"));
    // IsPrintDescending is typed Integer, so its default 0 is a plain number, not kStoredFalse.
    all.push_back(
        numberOption(53, "IsPrintDescending", T::Integer, 0, "Print Receipts Order", "6.0"));
    all.push_back(numberOption(54, "IsShippedYesPrinted", T::Flag, kStoredTrue,
                               "Print Receipts Shipped Status Yes", "6.0"));
    all.push_back(numberOption(55, "IsShippedNoPrinted", T::Flag, kStoredTrue,
                               "Print Receipts Shipped Status No", "6.0"));
    all.push_back(numberOption(56, "IsShippedNAPrinted", T::Flag, kStoredTrue,
                               "Print Receipts Shipped Status N/A", "6.0"));
    all.push_back(
        numberOption(57, "PrintReceiptsMaximum", T::Integer, 100, "Print Receipts Maximum", "6.0"));
    all.push_back(numberOption(58, "IsTopOfPageGraphicShown", T::Flag, kStoredFalse,
                               "Show Receipt Graphic at Top of Page", "6.0"));
    all.push_back(numberOption(59, "IsNextToCompanyGraphicShown", T::Flag, kStoredFalse,
                               "Show Receipt Graphic Next to Company", "6.0"));
    all.push_back(numberOption(60, "TopOfPageGraphicPlacement", T::Integer, 2,
                               "Receipt Graphic Top of Page Placement", "6.0"));
    all.push_back(numberOption(61, "NextToCompanyGraphicPlacement", T::Integer, 0,
                               "Receipt Graphic Next to Company Placement", "6.0"));
    // MainWindowColor is at 99, just below the quick-item block that starts at 101.
    all.push_back(
        numberOption(99, "MainWindowColor", T::Colour, 8421504, "Main Window Color", kTemplate));

    // Quick item numbers are NumberOptions 101 to 120, with element n on option 100 + n. Elements
    // 1 to 8 carry kTemplate and the descriptions "Quick Item Number 1" to "Quick Item Number 8";
    // elements 9 to 20 carry "5.0" and the shorter form "Quick Item9".
    for (int element = 1; element <= 20; ++element) {
        const bool fromTemplate = element <= 8;
        // The QByteArray lives until the push below, which copies its text, so constData() stays
        // valid for that call.
        const QByteArray description = fromTemplate
                                           ? "Quick Item Number " + QByteArray::number(element)
                                           : "Quick Item" + QByteArray::number(element);
        all.push_back(numberOption(100 + element, "QuickItemNumbers", T::Integer, 0,
                                   description.constData(), fromTemplate ? kTemplate : "5.0",
                                   element));
    }

    // Bracket 1 of the order-total table reaches high enough to hold every order; step 5.0 gives
    // it the flat charge the database held before, which a new database does not have.
    for (int element = 1; element <= 7; ++element) {
        const QByteArray n = QByteArray::number(element);
        // Charges by amount are 401 to 407, with element n on option 400 + n. The temporary from
        // the concatenation lasts until the end of the full expression, which is long enough for
        // numberOption to copy it.
        all.push_back(numberOption(400 + element, "ShippingChargeByAmount", T::Single, 0.0,
                                   ("M1 Shipping Charge " + n).constData(), "5.0", element));
    }
    for (int element = 1; element <= 7; ++element) {
        const QByteArray n = QByteArray::number(element);
        // Limits by amount are 411 to 417. Only bracket 1 gets a limit, 1000000, and every
        // bracket's charge starts at 0; the quantity tables below repeat this pattern on 501 to
        // 507 and 511 to 517.
        all.push_back(numberOption(410 + element, "ShippingAmountLimits", T::Single,
                                   element == 1 ? 1000000.0 : 0.0,
                                   ("M1 Shipping Limit " + n).constData(), "5.0", element));
    }
    for (int element = 1; element <= 7; ++element) {
        const QByteArray n = QByteArray::number(element);
        all.push_back(numberOption(500 + element, "ShippingChargeByQuantity", T::Single, 0.0,
                                   ("M2 Shipping Charge " + n).constData(), "5.0", element));
    }
    for (int element = 1; element <= 7; ++element) {
        const QByteArray n = QByteArray::number(element);
        all.push_back(numberOption(510 + element, "ShippingQuantityLimits", T::Single,
                                   element == 1 ? 1000000.0 : 0.0,
                                   ("M2 Shipping Limit " + n).constData(), "5.0", element));
    }

    // Its description marks it M3, beside the M1 (order amount) and M2 (quantity) tables above.
    all.push_back(
        numberOption(600, "ShippingPercent", T::Single, 0.0, "M3 Shipping as Pct of Total", "6.0"));
    // Colour rows 301 to 308 feed the eight ColourNumber members of OptionValues other than
    // mainWindowColor.
    all.push_back(
        numberOption(301, "ReportTitleColor", T::Colour, 255, "Report Title Color", "4.0"));
    all.push_back(numberOption(302, "ReportSubtitleColor", T::Colour, 10485760,
                               "Report Subtitle Color", "4.0"));
    all.push_back(numberOption(303, "ReportHeadingColor", T::Colour, 0,
                               "Report Column Heading Color", "4.0"));
    all.push_back(
        numberOption(304, "ReportTotalsColor", T::Colour, 0, "Report Totals Color", "4.0"));
    all.push_back(numberOption(305, "ReportEndColor", T::Colour, 255, "Report End Color", "4.0"));
    all.push_back(numberOption(306, "WindowBackColor", T::Colour, 12615680, "Window Color", "6.0"));
    all.push_back(
        numberOption(307, "RegularTextColor", T::Colour, 16777215, "Regular Font Color", "6.0"));
    all.push_back(numberOption(308, "BoldTextColor", T::Colour, 65535, "Bold Font Color", "6.0"));

    const char* packingListFlags[] = {
        "IsPackingListCompanyAddressShown", "IsPackingListCompanyPhoneShown",
        "IsPackingListCompanyFaxShown",     "IsPackingListCompanyWebsiteShown",
        "IsPackingListOrderNumberShown",    "IsPackingListOrderDateShown",
        "IsPackingListCustomerNumberShown", "IsPackingListSoldToShown",
        "IsPackingListShipToShown",         "IsPackingListInvoiceNumberShown",
        "IsPackingListCustomerPOShown",     "IsPackingListCompanyEmailShown",
        "IsPackingListItemNumberShown"};
    const char* packingListDescriptions[] = {
        "Show Packing List Company Address",    "Show Packing List Company Phone Number",
        "Show Packing List Company Fax Number", "Show Packing List Company Website",
        "Show Packing List Order Number",       "Show Packing List Order Date",
        "Show Packing List Customer Number",    "Show Packing List Sold To Address",
        "Show Packing List Shipped To Address", "Show Packing List Invoice Number",
        "Show Packing List Customer PO Number", "Show Packing List Email",
        "Show Packing List Item Number"};
    // Packing-list flags take NumberOptions 620 to 632: thirteen flags paired by position with
    // thirteen descriptions, all defaulting to stored true.
    for (int i = 0; i < 13; ++i) {
        all.push_back(numberOption(620 + i, packingListFlags[i], T::Flag, kStoredTrue,
                                   packingListDescriptions[i], "6.0"));
    }
}

// String options are written as Latin-1 source text, and the text lambda converts each one into a
// QString.
void addStringOptions(std::vector<OptionDefinition>& all) {
    using T = OptionType;
    const auto text = [](const char* latin1) { return QString::fromLatin1(latin1); };
    // The StringOptions numbers used are 1 to 7, 50, 51, 101 to 120 and 200 to 206.
    all.push_back(stringOption(1, "MailPieceName", T::Text, text("Address 30 per Sheet"),
                               text("Label Stock"), kTemplate));
    all.push_back(stringOption(2, "LabelFontName", T::Text, text("Courier New"), text("Label Font"),
                               kTemplate));
    all.push_back(
        stringOption(3, "ReportFontName", T::Text, text("Arial"), text("Report Font"), kTemplate));
    all.push_back(
        stringOption(4, "LineCategoryTitle", T::Text, text("Line"), text("Line Title"), "5.0"));
    all.push_back(
        stringOption(5, "StyleCategoryTitle", T::Text, text("Style"), text("Style Title"), "5.0"));
    all.push_back(
        stringOption(6, "ColorCategoryTitle", T::Text, text("Color"), text("Color Title"), "5.0"));
    all.push_back(
        stringOption(7, "SizeCategoryTitle", T::Text, text("Size"), text("Size Title"), "5.0"));
    all.push_back(stringOption(50, "TopOfPageGraphicFile", T::Text, QString(),
                               text("Graphic Top of Receipt"), "6.0"));
    all.push_back(stringOption(51, "NextToCompanyGraphicFile", T::Text, QString(),
                               text("Graphic Next to Company"), "6.0"));
    for (int element = 1; element <= 20; ++element) {
        const bool fromTemplate = element <= 8;
        // Caption defaults are seven dashes, which fits the Text7 type. They sit on StringOptions
        // 101 to 120, with element n on option 100 + n, and the same split at 8 decides the
        // createdBy tag.
        all.push_back(stringOption(100 + element, "QuickItemCaptions", T::Text7, text("-------"),
                                   text("Quick Item %1").arg(element),
                                   fromTemplate ? kTemplate : "5.0", element));
    }
    all.push_back(stringOption(200, "DefaultInvoiceTerms", T::Text, text("Net 30 Days"),
                               text("Invoice Terms"), kTemplate));
    all.push_back(stringOption(201, "DefaultPaidLine", T::Text, text("*** Paid ***"),
                               text("Receipt Paid Line"), "4.0"));
    all.push_back(stringOption(202, "ReceiptTitle", T::Text, text("Customer Receipt"),
                               text("Receipt Title"), "5.0"));
    all.push_back(stringOption(203, "InvoiceTitle", T::Text, text("******* Invoice *******"),
                               text("Invoice Title"), "5.0"));
    all.push_back(stringOption(204, "ThankYouText", T::Text, text("Thank You!"),
                               text("Receipt Thank You"), "5.0"));
    all.push_back(stringOption(205, "PackingListTitle", T::Text, text("Packing List"),
                               text("Packing List Title"), "6.0"));
    // The map page the web map look-up opens: {query} is the whole address on one line, {address},
    // {city}, {state}, {zip} and {country} its parts, each percent-encoded. Older databases get
    // the row when options load.
    all.push_back(stringOption(206, "WebMapAddress", T::Text,
                               text("https://www.openstreetmap.org/search?query={query}"),
                               text("Web Map Address"), kTemplate));
}

void addMemoOptions(std::vector<OptionDefinition>& all) {
    // The only Memo row. The initializer stops at the type, so element takes its default member
    // initializer, or zero if it has none.
    all.push_back({OptionTable::Memo, 1, QStringLiteral("ReceiptFinePrint"), QString(),
                   QStringLiteral("Receipt Fine Print"), QStringLiteral("5.0"), OptionType::Text});
}

// Adds the number rows, then the string rows, then the memo row; the sort that follows makes that
// order irrelevant.
std::vector<OptionDefinition> buildVocabulary() {
    std::vector<OptionDefinition> all;
    addNumberOptions(all);
    addStringOptions(all);
    addMemoOptions(all);
    // stable_sort orders rows by the table's integer value, then by number. The (table, number)
    // pairs in the three lists are unique, so stability matters only if a duplicate is added; then
    // insertion order decides which row comes first.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return std::pair(int(a.table), a.number) < std::pair(int(b.table), b.number);
    });
    return all;
}

} // namespace

const std::vector<OptionDefinition>& optionVocabulary() {
    // Built on the first call and never modified, so references and pointers into it stay valid
    // for the rest of the program; C++ makes this first initialization thread-safe.
    static const std::vector<OptionDefinition> vocabulary = buildVocabulary();
    return vocabulary;
}

const OptionDefinition* findOption(OptionTable table, int number) {
    // The index is built on the first findOption call from optionVocabulary(), whose elements it
    // points into. The key pairs the table as an int with the number.
    static const QHash<QPair<int, int>, const OptionDefinition*> byNumber = [] {
        QHash<QPair<int, int>, const OptionDefinition*> index;
        for (const auto& option : optionVocabulary()) {
            // insert() replaces an existing key, so if a pair were duplicated, the later row in
            // sorted order would be the one found.
            index.insert({int(option.table), option.number}, &option);
        }
        return index;
    }();
    // An unknown pair gives nullptr, for example NumberOptions 15, which no row defines.
    return byNumber.value({int(table), number}, nullptr);
}

QString optionTableName(OptionTable table) {
    switch (table) {
    case OptionTable::Number:
        return QStringLiteral("NumberOptions");
    case OptionTable::String:
        return QStringLiteral("StringOptions");
    case OptionTable::Memo:
        return QStringLiteral("MemoOptions");
    }
    // Reached only by a value outside the three enumerators, and it gives an empty name.
    return {};
}

} // namespace ovra
