#pragma once

#include <QString>
#include <array>

namespace ovra {

// The 28 per-command rights, in the order of the positions of a user's SecurityString.
enum class Right {
    AllowPrint = 1,
    AllowBackUp,
    AllowRestore,
    AllowExport,
    AllowReceipts,
    AllowOrdersNotShipped,
    AllowReceivables,
    AllowInventoryReport,
    AllowSalesReport,
    AllowSalesByYear,
    AllowSalesByMonth,
    AllowCustomerReport,
    AllowProfitLoss,
    AllowOrderEntry,
    AllowInventory,
    AllowAccountTransactions,
    AllowProducts,
    AllowAccounts,
    AllowSourceCodes,
    AllowOrderMethods,
    AllowCountries,
    AllowCompanyInfo,
    AllowOptions,
    AllowLabels,
    AllowReminders,
    AllowContacts,
    AllowEmailLists,
    AllowOrderSizes,
};

constexpr int kRightCount = 28;

class UserRights {
public:
    // Right N is granted exactly when character N of the string is a capital "Y"; positions past
    // the end of a short string grant nothing.
    static UserRights fromSecurityString(const QString& securityString);

    bool allows(Right right) const { return flags_[std::size_t(right) - 1]; }
    void set(Right right, bool allowed) { flags_[std::size_t(right) - 1] = allowed; }

private:
    std::array<bool, kRightCount> flags_{};
};

} // namespace ovra
