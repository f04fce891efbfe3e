#pragma once

#include "core/BookkeepingState.h"
#include "reports/ui/ReportWindow.h"

#include <memory>

class QPushButton;

namespace ovra {

// frmCRAccountTran: the printable form of the transactions window's list, as that window handed it
// over (AppState::books.printableList). It opens over the transactions window, which stays loaded
// underneath, and Return (or Escape) goes back to it.
class AccountTransactionListWindow final : public ReportWindow {
    Q_OBJECT
public:
    AccountTransactionListWindow(AppState& state, ChildWindowHost& host);

protected:
    Fill fill() override;
    int helpContext() const override { return 3390; }
    void unloading() override;
    // Back to the transactions window beneath, as Return goes.
    void giveWay() override { returnClicked(); }

private:
    void returnClicked();

    QPushButton* cmdReturn_;
    // The list handed over, taken as the window first fills and kept till it closes.
    std::shared_ptr<const TransactionListSnapshot> shownList_;
};

} // namespace ovra
