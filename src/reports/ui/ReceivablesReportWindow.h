#pragma once

#include "reports/ReceivablesReport.h"
#include "reports/ui/ReportWindow.h"

class QCheckBox;
class QPushButton;

namespace ovra {

// frmCRReceivables: the unpaid orders (Accounts Receivable) or those not shipped, of its kind
// for as long as it is open, on the criteria's dates. Notes edits an order's invoice PO number
// and notes (unpaid) or its shipping notes; Order records a payment (unpaid) or a shipment in
// the order dialog. Those dialogs take the order's record lock and refuse an order another user
// has open; the report rebuilds when they saved what it shows.
class ReceivablesReportWindow final : public ReportWindow {
    Q_OBJECT
public:
    ReceivablesReportWindow(AppState& state, ChildWindowHost& host, ReceivablesKind kind);

protected:
    Fill fill() override;
    int helpContext() const override;

private:
    void boxClicked();
    void selectClicked();
    void notesClicked();
    void orderClicked();
    void editInvoiceNotes(qint64 order);
    void editShippingNotes();

    ReceivablesKind kind_;
    QCheckBox* chkShowPONumber_;
    QCheckBox* chkShowNotes_;
    QPushButton* cmdSelect_;
    QPushButton* cmdNotes_;
    QPushButton* cmdOrder_;
};

} // namespace ovra
