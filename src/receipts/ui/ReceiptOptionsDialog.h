#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ovra {

class AppState;
struct OptionValues;

// frmReceiptStuff, "Show on Receipts, Invoices and Packing Lists": the 27 switches of what
// receipts, invoices and packing lists show, and the two pictures (a banner at the top of the
// page, a logo next to the company), each with its file, an on/off switch, a placement and a
// preview. It starts from the stored options (a change the options window has not saved yet is
// kept) and edits a copy of the picture settings: OK applies everything and stores the number
// and text options, clearing keys.isDialogCancelled; Cancel leaves the options as they were.
// Files copied into or deleted from the graphics folder on the way stay so.
class ReceiptOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ReceiptOptionsDialog(AppState& state, QWidget* parent);

private:
    // One picture's settings as the dialog edits them.
    struct Graphic {
        QString file;
        bool isShown = false;
        int placement = 0;
    };
    struct Switch {
        QCheckBox* box;
        bool OptionValues::*option;
    };

    QGroupBox* buildSwitchFrame(const char* name, const char* caption, bool isPackingList);
    QGroupBox* buildTopOfPageFrame();
    QGroupBox* buildNextToCompanyFrame();
    void loadGraphics();
    void showTopOfPageClicked(bool isTicked);
    void showNextToCompanyClicked(bool isTicked);
    // Select enabled and the preview shown, or both hidden, by the graphic's switch.
    void followTopOfPageSwitch();
    void followNextToCompanySwitch();
    void selectClicked(Graphic& graphic);
    // DisplayGraphicTopOfPage and DisplayGraphicNextToCompany: one preview redrawn from the
    // dialog's copy of the settings.
    void displayTopOfPage();
    void displayNextToCompany();
    void okClicked();

    AppState& state_;
    Graphic topOfPage_;
    Graphic nextToCompany_;
    std::vector<Switch> switches_;

    QGroupBox* fraShowOnReceipts;
    QGroupBox* fraShowOnPackingLists;
    QGroupBox* fraGraphicTopOfPage;
    QPushButton* cmdSelectGraphicTopOfPage;
    QCheckBox* chkShowGraphicTopOfPage;
    std::vector<QRadioButton*> optTopOfPagePlacement;
    QLabel* imgTopOfPage;
    QLabel* lblGraphicTopOfPageMessage;
    QGroupBox* fraGraphicNextToCompany;
    QPushButton* cmdSelectGraphicNextToCompany;
    QCheckBox* chkShowGraphicNextToCompany;
    std::vector<QRadioButton*> optNextToCompanyPlacement;
    QLabel* imgNextToCompany;
    QLabel* lblGraphicNextToCompanyMessage;
    QLabel* lblCompanyName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
