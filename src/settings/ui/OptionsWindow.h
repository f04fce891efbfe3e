#pragma once

#include "core/ui/ChildWindow.h"

#include <array>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace ovra {

class OptionsPage;

// frmOptions: almost every option of the options store on five tabs. The options reach their
// rows when the window closes, however it closes (Close, another child window, the program
// ending); closing never refuses.
class OptionsWindow : public ChildWindow {
    Q_OBJECT
public:
    OptionsWindow(AppState& state, ChildWindowHost& host);

    // The tab shown: 0 "Order Entry" to 4 "General".
    void selectTab(int tab);

protected:
    void loaded() override;
    void unloading() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kTabCount = 5;

    void setColors();
    void closeClicked();

    int selectedTab_ = 0;
    bool areOptionsShown_ = false;
    std::array<QLabel*, kTabCount> lblTab_{};
    std::array<OptionsPage*, kTabCount> pages_{};
    QStackedWidget* tabs_;
    QPushButton* cmdClose_;
};

} // namespace ovra
