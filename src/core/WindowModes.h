#pragma once

// The modes one window sets before it opens another, which reads them as it loads (AppState's
// keys and start-up state). Each value notes the one-letter code the mode is known by.
namespace ovra {

// EditMode: what a record dialog does with its record.
enum class EditMode {
    Add,    // "A"
    Change, // "C"
    Copy,   // "X": a new customer from the selected one
    Delete, // "D": an inventory transaction
};

// OrderDialogMode: the order dialog and the invoice dialog change the order, or only show it.
enum class OrderDialogMode {
    Update,  // "U": from Order Entry
    Display, // "D": from the report windows
};

// PasswordMode: what the password dialog asks for.
enum class PasswordMode {
    SignIn,              // "S": the user's sign-in at the start
    AdministratorAccess, // "A": the administrator's password, before an administrator's command
    UserSlot,            // "U": a user's name and password, from Security Control
};

// NumberPickerMode: what the number picker asks for.
enum class NumberPickerKind {
    Order, // "S"
    Item,  // "V"
    Other,
};

// NotesKind: which of an order's notes the notes dialog edits.
enum class OrderNotesKind {
    Card,     // "C"
    Shipping, // "S"
    None,
};

// ReportKind: the report, receipt or label window being opened, by what it shows.
enum class ReportKind {
    None,
    Receipt,             // "R": receipts and packing slips
    Inventory,           // "V"
    Labels,              // "M": mailing labels
    AccountTransactions, // "A"
    Sales,               // "S"
    SalesByYear,         // "Y"
    SalesByMonth,        // "X"
    Customers,           // "C": customers by order date
    Receivables,         // "U": accounts receivable
    NotShipped,          // "O": orders not shipped
    ProfitLoss,          // "P"
};

// AccountLevel: the row of the account dialog, and the one the accounts window selects after it.
enum class AccountLevel {
    Account,    // "A"
    Subaccount, // "S"
};

// BackupMode: what the back-up window does.
enum class BackupMode {
    None,
    BackUp,          // "B"
    Restore,         // "R"
    ChangeDataDrive, // "D"
};

// StartUpFlag: whether the start-up work runs for the program's start, or again for a company
// put in place by a back-up or restore.
enum class StartUpStage {
    Starting, // "Y"
    Started,  // "N"
};

} // namespace ovra
