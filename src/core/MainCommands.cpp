#include "core/MainCommands.h"

#include <stdexcept>

namespace ovra {

namespace {

QKeySequence ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

std::vector<MainCommand> makeCommands() {
    using M = MainMenu;
    using G = MenuGroup;
    using R = Right;
    using W = WindowId;
    using K = ReportKind;
    const QKeySequence none;
    // clang-format off
    return {
        {"mnuChangeDataDrive", M::File, "Change Data Drive...", none, {}, false, G::AlwaysOn, W::Backup},
        {"mnuPrint", M::File, "Print...", ctrl(Qt::Key_P), R::AllowPrint, false, G::PrintOnly, W::None, {}, true},
        {"mnuSelectPrinter", M::File, "Select Printer...", none, {}, false, G::PrintOnly, W::SelectPrinter},
        {"mnuBackUp", M::File, "Back Up Database...", ctrl(Qt::Key_B), R::AllowBackUp, false, G::Database, W::Backup, {}, true},
        {"mnuRestore", M::File, "Restore Database...", none, R::AllowRestore, false, G::Database, W::Backup},
        {"mnuExport", M::File, "Export Customer Database...", none, R::AllowExport, false, G::Database, W::Export, {}, true},
        {"mnuSecurityControl", M::File, "Security Control...", none, {}, false, G::Database, W::SecurityControl, {}, true},
        {"mnuExitProgram", M::File, "Exit Program", ctrl(Qt::Key_X), {}, false, G::AlwaysOn, W::None, {}, true},

        {"mnuPrintReceipts", M::Reports, "Receipts and Invoices", ctrl(Qt::Key_R), R::AllowReceipts, false, G::Database, W::CRReceipt, K::Receipt},
        {"mnuOrdersNotShipped", M::Reports, "Orders Not Shipped", ctrl(Qt::Key_N), R::AllowOrdersNotShipped, false, G::Database, W::CRReceivables, K::NotShipped},
        {"mnuUnpaidOrders", M::Reports, "Accounts Receivable", ctrl(Qt::Key_A), R::AllowReceivables, false, G::Database, W::CRReceivables, K::Receivables},
        {"mnuInventoryReport", M::Reports, "Inventory", ctrl(Qt::Key_I), R::AllowInventoryReport, false, G::Database, W::CRInventory, K::Inventory},
        {"mnuSalesReport", M::Reports, "Sales", ctrl(Qt::Key_S), R::AllowSalesReport, false, G::Database, W::CRSales, K::Sales, true},
        {"mnuSalesByYear", M::Reports, "Sales by Year", ctrl(Qt::Key_Y), R::AllowSalesByYear, false, G::Database, W::CRSalesByYear, K::SalesByYear},
        {"mnuSalesByMonth", M::Reports, "Sales by Month", ctrl(Qt::Key_M), R::AllowSalesByMonth, false, G::Database, W::CRSalesByMonth, K::SalesByMonth},
        {"mnuCustomerReport", M::Reports, "Customers by Order Date", ctrl(Qt::Key_C), R::AllowCustomerReport, false, G::Database, W::CRCustomer, K::Customers},
        {"mnuProfitLoss", M::Reports, "Profit and Loss", ctrl(Qt::Key_F), R::AllowProfitLoss, false, G::Database, W::CRProfitLoss, K::ProfitLoss},

        {"mnuOrderEntry", M::Update, "Order Entry...", ctrl(Qt::Key_O), R::AllowOrderEntry, false, G::Database, W::OrderEntry},
        {"mnuInventory", M::Update, "Inventory...", ctrl(Qt::Key_V), R::AllowInventory, false, G::Database, W::Inventory},
        {"mnuAccountTransactions", M::Update, "Account Transactions...", ctrl(Qt::Key_T), R::AllowAccountTransactions, false, G::Database, W::Transactions},
        {"mnuProducts", M::Update, "Products and Services...", none, R::AllowProducts, false, G::Database, W::Products, {}, true},
        {"mnuAccounts", M::Update, "Accounts...", none, R::AllowAccounts, false, G::Database, W::Accounts},
        {"mnuSourceCodes", M::Update, "Source of Sales...", none, R::AllowSourceCodes, false, G::Database, W::Source, {}, true},
        {"mnuOrderMethods", M::Update, "Order Methods...", none, R::AllowOrderMethods, false, G::Database, W::OrderMethod},
        {"mnuCountries", M::Update, "Countries...", none, R::AllowCountries, false, G::Database, W::Country},
        {"mnuChangeCompany", M::Update, "Company Information...", none, R::AllowCompanyInfo, false, G::Database, W::Company, {}, true},

        {"mnuOptions", M::Tools, "Options...", none, R::AllowOptions, false, G::Database, W::Options},
        {"mnuPrintLabels", M::Tools, "Labels...", ctrl(Qt::Key_L), R::AllowLabels, false, G::Database, W::Labels, {}, true},
        {"mnuReminders", M::Tools, "Reminders...", none, R::AllowReminders, false, G::Database, W::Reminder},
        {"mnuContacts", M::Tools, "Vendors and Contacts...", none, R::AllowContacts, false, G::Database, W::Contact},
        {"mnuEmailLists", M::Tools, "Email Lists...", none, R::AllowEmailLists, false, G::Database, W::EmailLists},
        {"mnuOrderSizes", M::Tools, "Order Sizes...", none, R::AllowOrderSizes, false, G::Database, W::OrderSizes, {}, true},
        {"mnuClearRecordLocks", M::Tools, "Clear Record Locks", none, {}, true, G::Database, W::None, {}, true},

        {"mnuHelpTopics", M::Help, "Help Topics", ctrl(Qt::Key_H), {}, false, G::AlwaysOn},
        {"mnuFixHelp", M::Help, "Report Help", QKeySequence(Qt::Key_F1), {}, true, G::AlwaysOn, W::None, {}, true, true},
        {"mnuHelpOverview", M::Help, "Overview", none, {}, false, G::AlwaysOn},
        {"mnuHelpGettingStarted", M::Help, "Getting Started", none, {}, false, G::AlwaysOn, W::None, {}, false, false, 2090},
        {"mnuLinesStylesItems", M::Help, "Lines, Styles and Items", none, {}, false, G::AlwaysOn, W::None, {}, false, false, 3070},
        {"mnuHelpFAQ", M::Help, "Frequently Asked Questions", none, {}, false, G::AlwaysOn, W::None, {}, false, false, 2380},
        {"mnuEmailQuorvelSoftware", M::Help, "Email " + kMakerName, none, {}, true, G::AlwaysOn, W::None, {}, true},
        {"mnuQuorvelSoftwareWebsite", M::Help, kMakerName + " Website", none, {}, true, G::AlwaysOn},
        {"mnuAbout", M::Help, "About...", none, {}, false, G::Database, W::About, {}, true},
    };
    // clang-format on
}

std::vector<ToolbarButton> makeButtons() {
    using G = MenuGroup;
    // clang-format off
    return {
        {"OrderEntry", "Order Entry", "document-new", "mnuOrderEntry", true},
        {"ReceiptsReport", "Receipts and Invoices", "x-office-document", "mnuPrintReceipts", true},
        {"OrdersNotShipped", "Orders Not Shipped", "mail-send", "mnuOrdersNotShipped"},
        {"UnpaidOrders", "Accounts Receivable", "emblem-important", "mnuUnpaidOrders"},
        {"InventoryReport", "Inventory", "package-x-generic", "mnuInventoryReport"},
        {"SalesReport", "Sales", "x-office-spreadsheet", "mnuSalesReport", true},
        {"SalesByYear", "Sales by Year", "x-office-presentation", "mnuSalesByYear"},
        {"SalesByMonth", "Sales by Month", "x-office-calendar", "mnuSalesByMonth"},
        {"CustomerReport", "Customers by Order Date", "system-users", "mnuCustomerReport"},
        {"ProfitLoss", "Profit and Loss", "accessories-calculator", "mnuProfitLoss"},
        {"Labels", "Labels", "x-office-address-book", "mnuPrintLabels", true},
        {"Reminders", "Reminders", "task-due", "mnuReminders", true},
        {"Print", "Print", "document-print", {}, true, G::PrintOnly},
        {"Bold", "Bold", "format-text-bold", {}, true, G::PrintOnly},
        {"Italic", "Italic", "format-text-italic", {}, false, G::PrintOnly},
        {"Help", "Help", "help-browser", {}, false, G::AlwaysOn},
    };
    // clang-format on
}

} // namespace

const std::vector<MainCommand>& mainCommands() {
    static const std::vector<MainCommand> commands = makeCommands();
    return commands;
}

const MainCommand& mainCommand(const QString& objectName) {
    for (const auto& command : mainCommands()) {
        if (command.objectName == objectName) {
            return command;
        }
    }
    throw std::out_of_range("no such menu item");
}

const std::vector<ToolbarButton>& toolbarButtons() {
    static const std::vector<ToolbarButton> buttons = makeButtons();
    return buttons;
}

} // namespace ovra
