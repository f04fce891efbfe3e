#pragma once

#include "products/CatalogueEditing.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

enum class ColorSizeEditMode { Add, Change };

// frmColorSize: adds a colour or a size, or changes CurrentColorNumber or CurrentSizeNumber. A
// saved add leaves the new key there. The caller clears IsDialogCancelled first; Cancel sets it.
class ColorSizeDialog final : public QDialog {
    Q_OBJECT
public:
    ColorSizeDialog(AppState& state, ColorSizeEditMode mode, ColorSizeKind kind, QWidget* parent);

    // Reads the row to change beside the window. False when the dialog is not to show: the read
    // was refused (the user was told), the program ended meanwhile, or the row has gone
    // (isRowMissing; the caller tells).
    bool load();

    // The row to change was deleted by another user before the dialog opened or was saved.
    bool isRowMissing() const { return isRowMissing_; }

    void reject() override;

private:
    void okClicked();
    qint64& currentKey();

    AppState& state_;
    ColorSizeEditMode mode_;
    ColorSizeKind kind_;
    QString title_;
    bool isRowMissing_ = false;

    QLabel* lblDescription;
    QLineEdit* txtDescription;
    QLabel* lblColorCode;
    QLineEdit* txtColorCode;
    QLabel* lblColorCode2;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
};

} // namespace ovra
