#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ovra {

class AppState;
class DatePicker;
struct EmailListChoices;
struct ProductChoice;

// frmAddEmailList, "Add Email List": a new list file of the chosen customers' addresses. OK
// checks the choices, asks before replacing a list of the same name (whatever its letter case),
// and writes the list whole; afterwards EmailListFileName names it and IsDialogCancelled is
// clear. Cancel sets IsDialogCancelled.
class EmailListBuilderDialog final : public QDialog {
    Q_OBJECT
public:
    // listNames: the lists the e-mail lists window shows.
    EmailListBuilderDialog(AppState& state, QStringList listNames, QWidget* parent);

    void reject() override;

private:
    void showOpening();
    void showLines(const std::vector<ProductChoice>& allLines);
    void lineTicked(QListWidgetItem* line);
    void lineClicked();
    void loadStyles();
    void showStyles(const std::vector<ProductChoice>& styles);
    void tickAllStyles(bool ticked);
    void showOrderDateRange();
    EmailListChoices choices() const;
    void okClicked();
    bool writeList(const QString& name, const EmailListChoices& choices);

    AppState& state_;
    QStringList listNames_;
    // Whether the click in the lines list that is under way has read the styles already.
    bool areStylesReadForClick_ = false;

    QLabel* lblSelect;
    QLineEdit* txtFileName;
    QGroupBox* fraCustomerRange;
    QLineEdit* txtFromCustomerNumber;
    QLabel* lblTo;
    QLineEdit* txtToCustomerNumber;
    QGroupBox* fraOrderDateRange;
    QCheckBox* chkAllOrderDates;
    QLabel* lblStartDate;
    QLabel* lblEndDate;
    DatePicker* startDate_;
    DatePicker* endDate_;
    QLabel* lblLines;
    QListWidget* lstLines;
    QLabel* lblSelectedStyles;
    QListWidget* lstStyles;
    QPushButton* cmdProductsAll;
    QPushButton* cmdProductsClear;
    QCheckBox* chkRetail;
    QCheckBox* chkWholesale;
    QCheckBox* chkInactives;
    QCheckBox* chkIncludeNoEmailContact;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
