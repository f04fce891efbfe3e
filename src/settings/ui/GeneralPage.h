#pragma once

#include "core/ColourNumber.h"
#include "settings/ui/OptionsPage.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

struct OptionValues;

// "General": the screen colours, chosen on a small picture of the main window with a window in
// it, the back-up reminder, the currency and the user's words for the product categories.
class GeneralPage : public OptionsPage {
    Q_OBJECT
public:
    GeneralPage(AppState& state, QWidget* parent);

    void showOptions(const OptionsWindowLists& lists) override;
    void readBack() override;
    void paintColourPreviews() override;

private:
    QWidget* makeScreenColors();
    QWidget* makeCategoryTitles();
    void chooseScreenColour(ColourNumber OptionValues::*colour);
    void matchButtonColour();

    QFrame* fraMainScreen = nullptr;
    QFrame* fraWindow = nullptr;
    QLabel* lblBoldFontColor = nullptr;
    QLabel* lblRegularFontColor = nullptr;
    QPushButton* cmdButtonColor = nullptr;
    QPushButton* cmdSelectColor = nullptr;
    QComboBox* cmbDays = nullptr;
    QComboBox* cmbCurrency = nullptr;
    QLineEdit* txtLineTitle = nullptr;
    QLineEdit* txtStyleTitle = nullptr;
    QLineEdit* txtColorTitle = nullptr;
    QLineEdit* txtSizeTitle = nullptr;
};

} // namespace ovra
