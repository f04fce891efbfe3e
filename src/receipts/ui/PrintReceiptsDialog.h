#pragma once

#include "receipts/ReceiptPrintRange.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ovra {

class AppState;
class DatePicker;

// frmPrintReceipts: what Print prints while the print range is asked: the displayed order
// (keys.orderNumber), a range of order dates or a range of order numbers, which shipped statuses a
// range takes and in which order. The range kind, order and statuses are the options 52 to 56,
// changed as the user clicks (Cancel keeps them: they only preselect the next run). Both dates
// start at today and go to the shared report dates on Print; both number boxes start at the
// displayed order. keys.isDialogCancelled is false only after Print accepted a range.
class PrintReceiptsDialog : public QDialog {
    Q_OBJECT
public:
    PrintReceiptsDialog(AppState& state, ReceiptKind kind, QWidget* parent);

    // The choice as it stands.
    ReceiptPrintRange range() const;
    // Cancel, Escape or any other close: cancelled, even after a refused Print.
    void reject() override;

private:
    QGroupBox* buildDateFrame();
    QGroupBox* buildNumberFrame();
    QGroupBox* buildStatusFrame();
    void setOrderFrame();
    void setDates(const QDate& date);
    void printClicked();

    AppState& state_;
    QLabel* lblPrint;
    QRadioButton* optPrint_0;
    QRadioButton* optPrint_1;
    QRadioButton* optPrint_2;
    QGroupBox* fraOrderDateRange;
    QGroupBox* fraOrderNumberRange;
    QLabel* lblOrderNumberTitle;
    QLabel* lblOrderNumber;
    QGroupBox* fraShippedStatus;
    QCheckBox* chkIncludeShippedYes;
    QCheckBox* chkIncludeShippedNo;
    QCheckBox* chkIncludeShippedNA;
    QComboBox* cmbOrderNumberSequence;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QLabel* lblStartDate;
    QLabel* lblEndDate;
    DatePicker* startDate_;
    DatePicker* endDate_;
    QPushButton* cmdToday;
    QPushButton* cmdYesterday;
    QLineEdit* txtFromOrderNumber;
    QLabel* lblTo;
    QLineEdit* txtToOrderNumber;
};

} // namespace ovra
