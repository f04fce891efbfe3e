#include "reports/ui/AccountTransactionListWindow.h"

#include "core/AppState.h"
#include "core/ui/ChildWindowHost.h"
#include "reports/AccountTransactionList.h"
#include "reports/AccountTransactionListLayout.h"
#include "reports/ui/ReportControls.h"

#include <QPushButton>

namespace ovra {

AccountTransactionListWindow::AccountTransactionListWindow(AppState& state, ChildWindowHost& host)
    : ReportWindow(state, host, WindowId::CRAccountTran, accountTransactionListLayout(),
                   Opening::OverAnother),
      cmdReturn_(makeReportButton(QStringLiteral("cmdReturn"), this, QStringLiteral("&Return"))) {
    setObjectName(QStringLiteral("frmCRAccountTran"));
    setWindowTitle(QStringLiteral("Account Transaction List"));
    setEscapeButton(cmdReturn_);
    addControl(cmdReturn_);
    connect(cmdReturn_, &QPushButton::clicked, this, &AccountTransactionListWindow::returnClicked);
}

ReportData AccountTransactionListWindow::rebuild() {
    return buildAccountTransactionList(state_.company(), state_.books.printableList,
                                       state_.options);
}

// The handed-over list goes with the report: a year's list holds a quarter of a million rows.
void AccountTransactionListWindow::unloading() {
    state_.books.printableList = {};
    ReportWindow::unloading();
}

void AccountTransactionListWindow::returnClicked() {
    host_.disableReportCommands();
    state_.windows.currentWindowIndex = int(WindowId::Transactions);
    closeWindow();
}

} // namespace ovra
