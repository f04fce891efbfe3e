#pragma once

#include "receipts/PictureFile.h"
#include "receipts/ReceiptBrowsing.h"
#include "receipts/ReceiptGraphics.h"
#include "receipts/ReceiptSwitches.h"
#include "reports/ui/ReportWindow.h"

class QComboBox;
class QPushButton;

namespace ovra {

// frmCRReceipt: one order at a time (keys.orderNumber; 0 opens the newest) as a receipt, an
// invoice or a packing list, with the next and previous orders by number a click away. Select
// picks an order by number, Customize edits the order's own texts, Show the show-on-receipts
// options (WindowId::ReceiptStuff, which also needs the options right), after which the document
// is shown again.
// Print prints the document shown or, while the print range is asked, the orders the user
// chooses, each from a document of its own, all under one busy state. Every button and the kind
// box do nothing while the program is busy.
class ReceiptWindow final : public ReportWindow {
    Q_OBJECT
public:
    ReceiptWindow(AppState& state, ChildWindowHost& host);

    // PrintReport.
    void print() override;

protected:
    Fill fill() override;
    int helpContext() const override { return 2530; }
    QString documentTitle() const override;
    void prepareControls() override;
    void unloading() override;

private:
    ReceiptKind kind() const;
    // DisplayReceipt of another order; the shown order stays the current one when it fails.
    void showOrder(qint64 orderNumber);
    void setNextPreviousButtons(const OrderNeighbours& neighbours);
    // The logo and banner from the options in force now.
    ReceiptGraphics graphics();
    void kindChosen();
    void selectClicked();
    void customizeClicked();
    void showClicked();
    // One document to the current printer; false, after telling the user, when it did not print.
    bool printDocument(qint64 orderNumber, const ReportLayout& layout, const ReportData& data,
                       const QString& progress);
    // Print with the range the print range dialog asks for, or the order shown.
    void printChosen();
    void printRun(const std::vector<qint64>& orders);

    // The logo and banner, decoded once while the window is open and their files unchanged.
    PictureCache pictures_;
    bool hasNoOrders_ = false;
    qint64 precedingOrder_ = 0;
    qint64 followingOrder_ = 0;
    QComboBox* cmbSelect;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdCustomize;
    QPushButton* cmdSelect;
    QPushButton* cmdShow;
};

} // namespace ovra
