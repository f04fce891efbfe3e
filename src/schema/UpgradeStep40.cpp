#include "platform/Database.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeOptionRows.h"
#include "schema/UpgradeSteps.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::schema {

namespace {

constexpr int kIncome = 1;
constexpr int kExpense = 2;

struct SeedAccount {
    int number;
    int type;
    const char* description;
};

// The chart of accounts every company starts its books with.
constexpr SeedAccount kSeedAccounts[] = {
    {1, kIncome, "Gross Sales"},
    {2, kIncome, "Other Income"},
    {3, kIncome, "Interest Income"},
    {4, kIncome, "Rent Income"},
    {101, kExpense, "Accounting"},
    {102, kExpense, "Advertising"},
    {103, kExpense, "Attorney"},
    {104, kExpense, "Banking"},
    {105, kExpense, "Car"},
    {106, kExpense, "Computer"},
    {107, kExpense, "Depreciation Expense"},
    {108, kExpense, "Fees"},
    {109, kExpense, "Freight"},
    {110, kExpense, "Hotel"},
    {111, kExpense, "Insurance"},
    {112, kExpense, "Interest Paid"},
    {113, kExpense, "Investment"},
    {114, kExpense, "Licenses"},
    {115, kExpense, "Marketing"},
    {116, kExpense, "Meals"},
    {117, kExpense, "Miscellaneous"},
    {118, kExpense, "Office"},
    {119, kExpense, "Payroll Expense"},
    {120, kExpense, "Postage"},
    {121, kExpense, "Product Supplies"},
    {122, kExpense, "Professional Dues"},
    {123, kExpense, "Rent Paid"},
    {124, kExpense, "Repairs"},
    {125, kExpense, "Shipping Supplies"},
    {126, kExpense, "Tax"},
    {127, kExpense, "Telephone"},
    {128, kExpense, "Travel"},
    {129, kExpense, "Uncategorized Expense"},
    {130, kExpense, "Wages"},
};

// Report zoom as layout 4 knew it; step 5.0 raises it.
constexpr int kLayout4ReportZoom = 75;

void createAtLayout4(Database& db, const char* table) {
    createTable(db, tableAtLayout(QString::fromLatin1(table), Layout::V40));
}

void createReportPair(Database& db, const char* header) {
    const QString name = QString::fromLatin1(header);
    createTable(db, tableAtLayout(name, Layout::V40));
    createTable(db, tableAtLayout(name + QStringLiteral("Detail"), Layout::V40));
}

void seedAccounts(Database& db) {
    for (const SeedAccount& account : kSeedAccounts) {
        db.insert(QStringLiteral("Account"),
                  {{QStringLiteral("AccountNumber"), account.number},
                   {QStringLiteral("AccountType"), account.type},
                   {QStringLiteral("Description"), QString::fromLatin1(account.description)},
                   {QStringLiteral("Status"), QStringLiteral("A")},
                   {QStringLiteral("Notes"), QString()}});
    }
}

} // namespace

// Per-order receipt texts, the customers' e-mail consent, report options and work tables, and
// the bookkeeping tables with their seed chart of accounts.
void ApplyUpgradeStep40(UpgradeStepContext& context) {
    Database& db = context.db;
    createAtLayout4(db, "ReceiptChanges");
    addOptionRows(db, OptionTable::String, {201});
    // Colour 1 stands for "no colour"; the lists show their own caption for it.
    db.exec(QStringLiteral("UPDATE Color SET Description = ? WHERE ColorNumber = 1"),
            {QStringLiteral(" ")});
    rebuildTable(db, tableAtLayout(QStringLiteral("Customer"), Layout::V40),
                 {{QStringLiteral("ContactByEmail"), QStringLiteral("-1")}});
    addOptionRows(db, OptionTable::Number, {32, 33, 34});
    addOptionRow(db, OptionTable::Number, 35, kLayout4ReportZoom);
    addOptionRows(db, OptionTable::Number, {301, 302, 303, 304, 305});
    for (const char* header :
         {"CRProfitLoss", "CRReceivables", "CRInventory", "CRCustomer", "CRSales", "CRReceipt"}) {
        createReportPair(db, header);
    }
    createAtLayout4(db, "Account");
    seedAccounts(db);
    createAtLayout4(db, "Subaccount");
    createAtLayout4(db, "Transaction");
    createAtLayout4(db, "Payee");
}

} // namespace ovra::schema
