/*
 * Builds the options window: a strip of labels that act as tabs, over a stacked widget that holds
 * the five option pages, and a Close button below. On loading it reloads the option tables, reads
 * the lists the pages need and has each page show its options. On unloading, and only if the
 * options were shown, each page reads its boxes back and the store saves them all. Colours are
 * applied again whenever the tab changes or a page reports a screen colour change: the selected
 * tab label is bold, and then each page paints its own previews.
 */
#include "settings/ui/OptionsWindow.h"

#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "core/ui/BoldText.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "settings/OptionsWindowLists.h"
#include "settings/ui/GeneralPage.h"
#include "settings/ui/OrderEntryPage.h"
#include "settings/ui/QuickButtonsPage.h"
#include "settings/ui/ReportsPage.h"
#include "settings/ui/TaxShippingPage.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ovra {

namespace {

constexpr int kWidth = 575;
constexpr int kHeight = 468;
// Smallest width of a tab label; a longer caption widens its label.
constexpr int kTabWidth = 113;

} // namespace

OptionsWindow::OptionsWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::Options, Placement::Centred) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));

    const QStringList captions{QStringLiteral("Order Entry"), QStringLiteral("Tax and Shipping"),
                               QStringLiteral("Quick Buttons"), QStringLiteral("Reports"),
                               QStringLiteral("General")};
    auto* strip = new QHBoxLayout;
    strip->setSpacing(0);
    for (int tab = 0; tab < kTabCount; ++tab) {
        auto* label =
            makeNamed<QLabel>(indexedName(QStringLiteral("lblTab"), tab), this, captions[tab]);
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        // The width is measured in the bold font because selectTab bolds the selected label, so a
        // caption keeps fitting when its tab is chosen. For example, a bold caption 120 pixels
        // wide gets max(113, 136) = 136.
        label->setMinimumWidth(
            std::max(kTabWidth, QFontMetrics(bold).horizontalAdvance(captions[tab]) + 16));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Raised);
        label->setMargin(3);
        // The window watches presses on each label; eventFilter turns a press into selectTab.
        label->installEventFilter(this);
        lblTab_[std::size_t(tab)] = label;
        strip->addWidget(label);
    }
    strip->addStretch();
    // The tabs are labels a mouse clicks; the keyboard turns the pages as in any tabbed window.
    const auto turnPages = [this](const QKeySequence& keys, int step) {
        auto* shortcut = new QShortcut(keys, this);
        // The shortcuts fire only while focus is inside this window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Adding kTabCount before the modulo keeps the index non-negative, so the pages wrap both
        // ways: from tab 0 with step -1, (0 - 1 + 5) % 5 = 4; from tab 4 with step 1, 10 % 5 = 0.
        connect(shortcut, &QShortcut::activated, this,
                [this, step] { selectTab((selectedTab_ + step + kTabCount) % kTabCount); });
    };
    turnPages(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    turnPages(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);

    tabs_ = new QStackedWidget(this);
    tabs_->setFrameShape(QFrame::Box);
    // The order must match the captions, because one index selects both the label and the stacked
    // page.
    pages_ = {new OrderEntryPage(state, tabs_), new TaxShippingPage(state, tabs_),
              new QuickButtonsPage(state, host, tabs_), new ReportsPage(state, host, tabs_),
              new GeneralPage(state, tabs_)};
    for (OptionsPage* page : pages_) {
        tabs_->addWidget(page);
        // A page's colour change repaints every page and tab label through setColors.
        connect(page, &OptionsPage::screenColoursChanged, this, &OptionsWindow::setColors);
    }

    cmdClose_ = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    connect(cmdClose_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OptionsWindow::closeClicked));
    setEscapeButton(cmdClose_);
    auto* close = makeSplitRow({}, {cmdClose_});

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(tabs_, 1);
    layout->addSpacing(6);
    layout->addLayout(close);
    resize(kWidth, kHeight);
}

void OptionsWindow::loaded() {
    setColors();
    // selectTab also applies the colours, so the tab labels are styled before any options are
    // read.
    selectTab(0);
    // The window shows the options as stored; the store keeps what this program changed and has
    // not saved yet.
    reloadWindowOptions(state_, {OptionTable::Number, OptionTable::String, OptionTable::Memo});
    OptionsWindowLists lists;
    // If the read fails, the window stays with areOptionsShown_ false, so unloading neither reads
    // the unfilled boxes back nor saves.
    if (!readOpening([&lists](Database& db) { lists = readOptionsWindowLists(db); })) {
        return;
    }
    for (OptionsPage* page : pages_) {
        page->showOptions(lists);
    }
    areOptionsShown_ = true;
    // Applied again after the pages have shown their options, so the previews paint with the
    // loaded colour values.
    setColors();
}

void OptionsWindow::selectTab(int tab) {
    selectedTab_ = tab;
    tabs_->setCurrentIndex(tab);
    for (int i = 0; i < kTabCount; ++i) {
        QLabel* label = lblTab_[std::size_t(i)];
        setBold(label, i == tab);
        label->setFrameShadow(i == tab ? QFrame::Sunken : QFrame::Raised);
    }
    setColors();
}

void OptionsWindow::setColors() {
    QWidgetList regular;
    QWidgetList bold;
    for (int i = 0; i < kTabCount; ++i) {
        (i == selectedTab_ ? bold : regular) << lblTab_[std::size_t(i)];
    }
    for (const OptionsPage* page : pages_) {
        regular << page->regularText();
        bold << page->boldText();
    }
    SetColors(state_.options, *this, regular, bold);
    // Runs after the shared colours are set, so each page paints its own colour samples last.
    for (OptionsPage* page : pages_) {
        page->paintColourPreviews();
    }
}

void OptionsWindow::unloading() {
    // Boxes that never showed the options hold nothing to keep.
    if (!areOptionsShown_) {
        return;
    }
    for (OptionsPage* page : pages_) {
        page->readBack();
    }
    // Saves once, after every page has written its boxes into state_.options.
    OptionsStore(state_).saveAll();
}

void OptionsWindow::closeClicked() {
    closeWindow();
    host_.showHomeScreen();
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int tab = 0; tab < kTabCount; ++tab) {
            if (watched == lblTab_[std::size_t(tab)]) {
                selectTab(tab);
                // Returning true consumes the press; events on other widgets go to the base
                // filter.
                return true;
            }
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

} // namespace ovra
