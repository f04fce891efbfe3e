#pragma once

#include "mailing/LabelList.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmEditLabel, "Change Label": the four lines of one label. OK refuses an address without a
// name, turns four empty boxes into a "[Blank Label]" and otherwise keeps the boxes as typed;
// Cancel sets IsDialogCancelled.
class EditLabelDialog final : public QDialog {
    Q_OBJECT
public:
    EditLabelDialog(AppState& state, const LabelLines& lines, QWidget* parent);

    // The lines OK accepted.
    const LabelLines& lines() const { return lines_; }

    void reject() override;

private:
    void okClicked();

    AppState& state_;
    LabelLines lines_;
    QLineEdit* txtName;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtCityStateZip;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
