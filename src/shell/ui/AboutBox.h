#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmAbout: the product, its version, the licence text shipped with the program, the maker's web
// address and the way to the system facts.
class AboutBox final : public QDialog {
    Q_OBJECT
public:
    AboutBox(AppState& state, QWidget* parent = nullptr);

private:
    void SetColors();
    QString licenceText() const;

    AppState& state_;
    QLabel* lblOvra_;
    QLabel* lblWebsite_;
    QPlainTextEdit* txtLicense_;
    QPushButton* cmdSystemInfo_;
    QPushButton* cmdClose_;
};

} // namespace ovra
