/*
 * Builds the Quick Buttons tab as a grid of buttons, one for each quick item, each showing that
 * item's trimmed caption. Clicking a button records its 1-based number in state_.keys, opens the
 * quick item window and then refreshes that button's caption. The buttons are enabled only when
 * the host has a quick item window. The page has no readBack, so closing the options window writes
 * nothing back for it.
 */
#include "settings/ui/QuickButtonsPage.h"

#include "core/AppState.h"
#include "core/TextFormatting.h"
#include "core/ui/BoldText.h"
#include "core/ui/ChildWindowHost.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

constexpr int kColumns = 4;

} // namespace

QuickButtonsPage::QuickButtonsPage(AppState& state, ChildWindowHost& host, QWidget* parent)
    : OptionsPage(state, 2, parent), host_(host) {
    // Keeps the button array the same size as the count of quick items in the options.
    static_assert(std::tuple_size_v<decltype(cmdQuickItem)> == OptionValues::kQuickItemCount);
    auto* heading = makeNamed<QLabel>(QStringLiteral("lblQuickItemButtons"), this,
                                      QStringLiteral("Quick Item Buttons"));
    setBold(heading, true);
    heading->setAlignment(Qt::AlignCenter);
    auto* instructions = makePlainLabel(
        this, QStringLiteral("Click Button to Change.  Buttons used when entering orders."));
    instructions->setAlignment(Qt::AlignCenter);
    boldText_ << heading;
    regularText_ << instructions;

    auto* grid = new QGridLayout;
    for (int i = 0; i < OptionValues::kQuickItemCount; ++i) {
        auto* button = makeNamed<QPushButton>(indexedName(QStringLiteral("cmdQuickItem"), i), this);
        cmdQuickItem[std::size_t(i)] = button;
        // Fills the grid row by row, four buttons to a row: i = 9 lands in row 9 / 4 = 2, column 9
        // % 4 = 1.
        grid->addWidget(button, i / kColumns, i % kColumns);
        connect(button, &QPushButton::clicked, this,
                reportingErrors(this, state_.messages, [this, i] { edit(i + 1); }));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(instructions);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addStretch();
}

void QuickButtonsPage::showOptions(const OptionsWindowLists& /*lists*/) {
    // Checked once for each showing and applied to every button alike.
    const bool canEdit = host_.hasWindow(WindowId::QuickItem);
    for (int button = 1; button <= OptionValues::kQuickItemCount; ++button) {
        showCaption(button);
        cmdQuickItem[std::size_t(button - 1)]->setEnabled(canEdit);
    }
}

void QuickButtonsPage::showCaption(int button) {
    // The captions are read at the 1-based button number, while the button array is 0-based.
    cmdQuickItem[std::size_t(button - 1)]->setText(
        TrimBlanks(state_.options.quickItemCaptions[std::size_t(button)]));
}

void QuickButtonsPage::edit(int button) {
    state_.keys.quickButtonIndex = button;
    host_.openWindow(WindowId::QuickItem);
    // Reads the caption again after the window opens, so the button shows the caption as it now
    // stands.
    showCaption(button);
}

} // namespace ovra
