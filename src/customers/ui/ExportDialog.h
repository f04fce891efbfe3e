#pragma once

#include "customers/CustomerExport.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmExport: writes customers into an export file of the name the user types, in a folder typed
// or chosen with the system's folder dialog. Opened from the File menu (every customer, or only
// the active ones) or from the customers report with its list of CustomerNumbers, which hides
// the inactive box.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(AppState& state, std::optional<std::vector<qint64>> listedCustomers,
                 QWidget* parent);

    // Replaces the system's folder dialog; tests answer it.
    void setFolderChooser(std::function<QString(const QString& start)> chooseFolder);

private:
    void browse();
    void okClicked();

    AppState& state_;
    std::optional<std::vector<qint64>> listed_;
    std::function<QString(const QString& start)> chooseFolder_;

    QLabel* lblFileName;
    QLineEdit* txtFileName;
    QLabel* lblExtensionNote;
    QLabel* lblDirectory;
    QLineEdit* Dir1;
    QPushButton* cmdBrowse;
    QCheckBox* chkIncludeInactive;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
