#pragma once

namespace ovra {

// Every window a main-window command opens. Child windows carry their OpenWindowFlags number
// (1 and 10 belong to none); modal dialogs, which have no number, follow from 100.
enum class WindowId {
    None = 0,
    Backup = 2,         // frmBackup
    Country = 3,        // frmCountry
    OrderEntry = 4,     // frmOrderEntry
    Labels = 5,         // frmLabels
    MailIt = 6,         // frmMailIt, the label preview
    Options = 7,        // frmOptions
    OrderMethod = 8,    // frmOrderMethod
    Products = 9,       // frmProducts
    SelectCompany = 11, // frmSelectCompany, the home screen
    Source = 12,        // frmSource
    Inventory = 13,     // frmInventory
    Reminder = 14,      // frmReminder
    Transactions = 15,  // frmTransactions
    Accounts = 16,      // frmAccounts
    CRReceipt = 17,
    CRSales = 18,
    CRCustomer = 19,
    CRInventory = 20,
    CRReceivables = 21,
    CRProfitLoss = 22,
    CRSalesByYear = 23,
    CRSalesByMonth = 24,
    CRAccountTran = 25,
    EmailLists = 26,     // frmEmailLists
    Contact = 27,        // frmContact
    SelectPrinter = 100, // frmSelectPrinter
    About,               // frmAbout
    Export,              // frmExport
    SecurityControl,     // frmSecurityControl
    Company,             // frmCompany
    OrderSizes,          // frmOrderSizes
    SystemInformation,   // the program's own system facts
    Password,            // frmPassword, the sign-in dialog
    QuickItem,           // frmQuick, one quick item button (keys.quickButtonIndex)
    ReceiptStuff,        // frmReceiptStuff, what receipts and packing lists show
    Order,               // frmOrder, the order dialog
};

// Number 10 lies inside the range but names no window.
constexpr bool isChildWindow(WindowId id) {
    return id >= WindowId::Backup && id <= WindowId::Contact && int(id) != 10;
}

} // namespace ovra
