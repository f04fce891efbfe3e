/*
 * Builds the home screen from fixed-size labels measured in twips: a bold company name and date,
 * up to seven info lines, a new-company hint and a help line. The constructor sizes the window,
 * and shrinks and places the two fixed lines. InitializeScreen fills the name, lines and date from
 * homeScreenContent and places them at the tops homeScreenLayout gives for that number of lines.
 * loaded shows the back-up reminder when its start-up flag is set and clears the flag.
 */
#include "shell/ui/HomeWindow.h"

#include "core/AppState.h"
#include "core/HomeScreen.h"
#include "core/WindowPlacement.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"

#include <QLabel>

namespace ovra {

namespace {

// Positions and sizes are in twips and go through twips() to pixels; every label shares this left
// edge and width.
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 6735;
constexpr int kLineHeight = 255;
// Top of the last line; the window's inside height adds one line and the left margin: 3360 + 255 +
// 120 = 3735 twips.
constexpr int kPressF1Top = 3360;

QLabel* makeLabel(QWidget* parent, const QString& name, double points, bool bold, int heightTwips) {
    auto* label = makePlainLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    label->resize(twips(kLabelWidth), twips(heightTwips));
    return label;
}

// The system's interface font runs wider than the one the layout was drawn for: a fixed line
// that would be cut takes a smaller size instead.
void shrinkToFit(QLabel* label) {
    QFont font = label->font();
    // Steps down a quarter point at a time until the text fits the label's width, never below 6
    // points; a text still too wide at 6 points stays cut.
    while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() &&
           font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    label->setFont(font);
}

void place(QLabel* label, int topTwips) {
    label->move(twips(kLabelLeft), twips(topTwips));
}

} // namespace

HomeWindow::HomeWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::SelectCompany, Placement::Centred),
      lblCompanyName_(makeLabel(this, QStringLiteral("lblCompanyName"), 13.5, true, 375)),
      lblDate_(makeLabel(this, QStringLiteral("lblDate"), 9.75, true, 255)),
      lblCompanyInfo_(makeLabel(this, QStringLiteral("lblCompanyInfo"), 8.25, false, 255)),
      lblPressF1_(makeLabel(this, QStringLiteral("lblPressF1"), 8.25, false, kLineHeight)) {
    setObjectName(QStringLiteral("frmSelectCompany"));
    setWindowTitle(QStringLiteral("\"Make it Ovra to Run Your Small Business or Home Business\""));
    // The window of the layout, 3645 twips with its caption, left the last line below its edge:
    // the inside reaches under that line by the labels' left margin.
    setFixedSize(twips(7005), twips(kPressF1Top + kLineHeight + kLabelLeft));
    for (std::size_t i = 0; i < lblCompanyInfoLine_.size(); ++i) {
        lblCompanyInfoLine_[i] = makeLabel(
            this, indexedName(QStringLiteral("lblCompanyInfoLine"), int(i)), 9.75, false, 255);
    }
    lblCompanyInfo_->setText(QStringLiteral(
        "Select Change Company Information from the Update Menu to change Company Name."));
    lblPressF1_->setText(
        QStringLiteral("Press F1 for Screen Specific Help Anywhere in the Program"));
    shrinkToFit(lblCompanyInfo_);
    shrinkToFit(lblPressF1_);
    place(lblCompanyInfo_, 2880);
    place(lblPressF1_, kPressF1Top);
    SetColors();
    InitializeScreen();
}

void HomeWindow::SetColors() {
    QWidgetList regular{lblCompanyInfo_, lblPressF1_};
    regular.append(QWidgetList(lblCompanyInfoLine_.begin(), lblCompanyInfoLine_.end()));
    ovra::SetColors(state_.options, *this, regular, {lblCompanyName_, lblDate_});
}

void HomeWindow::InitializeScreen() {
    const HomeScreenContent content = homeScreenContent(state_);
    lblCompanyInfo_->setVisible(content.isNewCompanyHint);
    lblCompanyName_->setText(content.companyName);
    const int lines = int(content.infoLines.size());
    const HomeScreenLayout layout = homeScreenLayout(lines);
    place(lblCompanyName_, layout.nameTop);
    // Every label is placed whether shown or not; those past the content's lines are hidden and
    // emptied, so a shorter content leaves no stale text, and lines beyond seven are not shown.
    for (int i = 0; i < int(lblCompanyInfoLine_.size()); ++i) {
        QLabel* label = lblCompanyInfoLine_[std::size_t(i)];
        label->setVisible(i < lines);
        label->setText(i < lines ? content.infoLines[i] : QString());
        place(label, layout.lineTop(i));
    }
    lblDate_->setText(content.dateText);
    place(lblDate_, layout.dateTop);
}

void HomeWindow::loaded() {
    if (state_.startUp.isBackupReminderDue) {
        // Cleared before the message, so a later load of the home screen shows no reminder unless
        // the flag is set again.
        state_.startUp.isBackupReminderDue = false;
        state_.messages.warning(
            QStringLiteral("Don't forget to back up your database!\n\n"
                           "Select Back Up Database from File Menu to back up."),
            QStringLiteral("Database Backup Reminder"));
    }
}

} // namespace ovra
