#pragma once

#include "core/ui/ChildWindow.h"

#include <array>

class QLabel;

namespace ovra {

// frmSelectCompany, the home screen: the user's company, today's date and, once after start-up,
// the back-up reminder.
class HomeWindow final : public ChildWindow {
    Q_OBJECT
public:
    HomeWindow(AppState& state, ChildWindowHost& host);

protected:
    void loaded() override;

private:
    void InitializeScreen();
    void SetColors();

    QLabel* lblCompanyName_;
    std::array<QLabel*, 7> lblCompanyInfoLine_{};
    QLabel* lblDate_;
    QLabel* lblCompanyInfo_;
    QLabel* lblPressF1_;
};

} // namespace ovra
