#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmPaid, "Change Paid Date": the order's paid date, handed back to the order dialog, which
// stores it when the order is closed. Sets keys.isDialogCancelled, cleared by OK and Not Paid.
class PaidDialog : public QDialog {
    Q_OBJECT
public:
    // The paid date the order has now (none: not paid) and the text of the order dialog's order
    // date box.
    PaidDialog(AppState& state, const std::optional<QDate>& paidDate, const QString& orderDateText,
               QWidget* parent);

    // After OK or Not Paid: the new paid date; none when the order is not paid.
    const std::optional<QDate>& paidDate() const { return paidDate_; }

private:
    void okClicked();
    void notPaidClicked();
    void refuse(const QString& text);

    AppState& state_;
    QString orderDateText_;
    std::optional<QDate> paidDate_;
    QLabel* lblPaidDate;
    QLineEdit* txtPaidDate;
    QPushButton* cmdDelete;
    QPushButton* cmdToday;
    QPushButton* cmdOrderDate;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// The order dialog's way in: shows the dialog with RunModal and, unless it was cancelled, puts the
// new paid date into paidDate. True when it was not cancelled.
bool ShowPaidDialog(AppState& state, std::optional<QDate>& paidDate, const QString& orderDateText,
                    QWidget* parent);

} // namespace ovra
