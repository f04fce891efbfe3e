#pragma once

#include <QDialog>

class QComboBox;

namespace ovra {

class AppState;

// frmSelectPrinter: chooses, for this run only, the printer the report windows print on.
class SelectPrinterDialog final : public QDialog {
    Q_OBJECT
public:
    SelectPrinterDialog(AppState& state, QWidget* parent = nullptr);

private:
    void cmdOK_Click();

    AppState& state_;
    QComboBox* cmbPrinter_;
};

} // namespace ovra
