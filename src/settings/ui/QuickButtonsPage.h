#pragma once

#include "settings/ui/OptionsPage.h"

#include <array>

class QPushButton;

namespace ovra {

class ChildWindowHost;

// "Quick Buttons": the twenty buttons that add an item to an order with one click. Each opens
// the quick item dialog of the orders, which stores what it changes itself.
class QuickButtonsPage : public OptionsPage {
    Q_OBJECT
public:
    QuickButtonsPage(AppState& state, ChildWindowHost& host, QWidget* parent);

    void showOptions(const OptionsWindowLists& lists) override;

private:
    void showCaption(int button);
    void edit(int button);

    ChildWindowHost& host_;
    std::array<QPushButton*, 20> cmdQuickItem{};
};

} // namespace ovra
