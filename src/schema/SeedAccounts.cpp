/*
 * Writes the fixed chart of accounts into the Account table of a newly made company database, one
 * insert per entry of a constant table, in table order. Income accounts are numbered from 1 and
 * expense accounts from 101, so the two kinds never share a number.
 */
#include "schema/SeedAccounts.h"

#include "platform/Database.h"

namespace ovra::schema {

namespace {

// Stored in AccountType; the sample Transaction rows write the same 1 for income and 2 for
// expense.
constexpr int kIncome = 1;
constexpr int kExpense = 2;

struct SeedAccount {
    int number;
    int type;
    const char* description;
};

// Each entry becomes one row under its number; the sample bookkeeping refers to accounts 2, 3,
// 102, 118, 120 and 121, so renumbering those would leave its rows pointing at other accounts.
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

} // namespace

void insertSeedAccounts(Database& db) {
    for (const SeedAccount& account : kSeedAccounts) {
        // Every account starts active ("A") with notes as empty text rather than Null.
        db.insert(QStringLiteral("Account"),
                  {{QStringLiteral("AccountNumber"), account.number},
                   {QStringLiteral("AccountType"), account.type},
                   {QStringLiteral("Description"), QString::fromLatin1(account.description)},
                   {QStringLiteral("Status"), QStringLiteral("A")},
                   {QStringLiteral("Notes"), QStringLiteral("")}});
    }
}

} // namespace ovra::schema
