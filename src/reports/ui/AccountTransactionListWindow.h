#pragma once

#include "reports/ui/ReportWindow.h"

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
    ReportData rebuild() override;
    int helpContext() const override { return 3390; }
    void unloading() override;

private:
    void returnClicked();

    QPushButton* cmdReturn_;
};

} // namespace ovra
