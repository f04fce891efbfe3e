#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ovra {

class AppState;

enum class LineStyleKind { Line, Style };

// frmLineStyle: adds (EditMode::Add) or changes (Change) a product line (CurrentLineNumber) or a
// style (CurrentStyleNumber, listed under CurrentLineNumber). A saved add leaves the new key in
// CurrentLineNumber or CurrentStyleNumber; a saved style leaves its line in CurrentLineNumber.
// Cancel sets IsDialogCancelled; the caller clears it first.
class LineStyleDialog final : public QDialog {
    Q_OBJECT
public:
    LineStyleDialog(AppState& state, LineStyleKind kind, QWidget* parent);

    // Reads the lines, and the row to change, beside the window. False when the dialog is not to
    // show: the read was refused (the user was told), the program ended meanwhile, or the row has
    // gone (isRowMissing; the caller tells).
    bool load();

    // The row to change was deleted by another user before the dialog opened or was saved.
    bool isRowMissing() const { return isRowMissing_; }

    void reject() override;

private:
    void okClicked();
    QString levelTitle() const;

    AppState& state_;
    LineStyleKind kind_;
    bool isAdding_;
    bool isRowMissing_ = false;

    QLabel* lblLines;
    QListWidget* lstLines;
    QLabel* lblDescription;
    QLineEdit* txtDescription;
    QGroupBox* fraStatus;
    QRadioButton* optStatus_0;
    QRadioButton* optStatus_1;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
};

} // namespace ovra
