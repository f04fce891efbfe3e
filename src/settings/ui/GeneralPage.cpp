/*
 * One page of the options window: the backup-reminder days, the currency, the product-category
 * titles, and a preview of the screen colours that the user clicks to change them. showOptions
 * fills the lists and boxes from state_.options, and readBack writes them back. A colour change is
 * stored in state_.options at once and emits screenColoursChanged. paintColourPreviews repaints
 * the preview from the current values. The page's plain labels go into regularText_ and its bold
 * ones into boldText_.
 */
#include "settings/ui/GeneralPage.h"

#include "core/AppState.h"
#include "core/OptionVocabulary.h"
#include "core/OptionsStore.h"
#include "core/ui/BoldText.h"
#include "core/ui/DialogControls.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"
#include "settings/OptionsReadBack.h"
#include "settings/ui/ClickTargets.h"
#include "settings/ui/ColourChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Option numbers whose defaults are read from the Number option table.
constexpr int kBackupDaysOption = 12;
constexpr int kCurrencyOption = 16;
// The reminder list offers 1 to 99 days, so a day count sits at list position days minus 1.
constexpr int kMostReminderDays = 99;
// Typed-length limits: Line and Style titles take 10 characters, Color and Size titles take 7.
constexpr int kLongTitle = 10;
constexpr int kShortTitle = 7;
constexpr ColourNumber kTitleBarColour = 8388608; // dark blue
constexpr ColourNumber kTitleBarText = 0xffffff;

// findOption's result is dereferenced, so the option must exist in the Number table.
int defaultOf(int option) {
    return findOption(OptionTable::Number, option)->defaultValue.toInt();
}

// The title bar of a window of the preview: white bold text on dark blue, never repainted.
QLabel* titleBar(const char* name, const char* caption, QWidget* parent) {
    auto* bar = makeNamed<QLabel>(QLatin1String(name), parent, QLatin1String(caption));
    setBold(bar, true);
    // A label does not fill its background by default; without this the Window colour would not
    // show behind the text.
    bar->setAutoFillBackground(true);
    PaintRole(bar, QPalette::Window, kTitleBarColour);
    PaintRole(bar, QPalette::WindowText, kTitleBarText);
    return bar;
}

} // namespace

GeneralPage::GeneralPage(AppState& state, QWidget* parent) : OptionsPage(state, 4, parent) {
    cmbDays = makeNamed<QComboBox>(QStringLiteral("cmbDays"), this);
    // The item at position i reads i + 1, which readBack reverses with currentIndex() + 1.
    for (int days = 1; days <= kMostReminderDays; ++days) {
        cmbDays->addItem(QString::number(days));
    }
    cmbCurrency = makeNamed<QComboBox>(QStringLiteral("cmbCurrency"), this);
    // The position is the stored currencyKind: None is 0, Dollars 1, Pounds 2 and Euros 3.
    // readBack stores the index as it is.
    cmbCurrency->addItems({QStringLiteral("None"), QStringLiteral("$ - Dollars"),
                           QStringLiteral("\u00a3 - British Pounds"),
                           QStringLiteral("\u20ac - Euros")});
    auto* lblBackup = makePlainLabel(this, QStringLiteral("Backup reminder every"));
    auto* lblDays = makePlainLabel(this, QStringLiteral("days."));
    auto* lblCurrency = makePlainLabel(this, QStringLiteral("Currency"));
    regularText_ << lblBackup << lblDays << lblCurrency;
    auto* backup = new QHBoxLayout;
    backup->addWidget(lblBackup);
    backup->addWidget(cmbDays);
    backup->addWidget(lblDays);
    backup->addStretch();
    auto* currency = new QHBoxLayout;
    currency->addWidget(lblCurrency);
    currency->addWidget(cmbCurrency);
    currency->addStretch();

    auto* right = new QVBoxLayout;
    right->addLayout(backup);
    right->addLayout(currency);
    right->addWidget(makeCategoryTitles());
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    // The colour preview takes the spare width, with stretch 1; the right column keeps its natural
    // width.
    layout->addWidget(makeScreenColors(), 1);
    layout->addLayout(right);
}

QWidget* GeneralPage::makeScreenColors() {
    auto* box = new QWidget(this);
    auto* heading =
        makeNamed<QLabel>(QStringLiteral("lblScreenColors"), box, QStringLiteral("Screen Colors"));
    setBold(heading, true);
    boldText_ << heading;

    fraMainScreen = makeNamed<QFrame>(QStringLiteral("fraMainScreen"), box);
    fraMainScreen->setFrameShape(QFrame::Box);
    fraMainScreen->setAutoFillBackground(true);
    // The window frame is a child of the main-screen frame, so the preview shows a window sitting
    // on the main screen. Each frame fills its background so its Window colour shows.
    fraWindow = makeNamed<QFrame>(QStringLiteral("fraWindow"), fraMainScreen);
    fraWindow->setFrameShape(QFrame::Box);
    fraWindow->setAutoFillBackground(true);
    lblBoldFontColor = makeNamed<QLabel>(QStringLiteral("lblBoldFontColor"), fraWindow,
                                         QStringLiteral("Bold Font Color"));
    setBold(lblBoldFontColor, true);
    lblRegularFontColor = makeNamed<QLabel>(QStringLiteral("lblRegularFontColor"), fraWindow,
                                            QStringLiteral("Regular Font Color"));
    for (QLabel* label : {lblBoldFontColor, lblRegularFontColor}) {
        label->setAlignment(Qt::AlignCenter);
    }
    cmdButtonColor = makeNamed<QPushButton>(QStringLiteral("cmdButtonColor"), fraWindow,
                                            QStringLiteral("Match Button Color"));
    cmdSelectColor = makeNamed<QPushButton>(QStringLiteral("cmdSelectColor"), fraWindow,
                                            QStringLiteral("Select Color"));
    auto* mainTitle = titleBar("lblMainScreen", " Main Screen", fraMainScreen);
    auto* windowTitle = titleBar("lblWindow", " Window", fraWindow);

    auto* windowLayout = new QVBoxLayout(fraWindow);
    windowLayout->setContentsMargins(1, 1, 1, 8);
    windowLayout->addWidget(windowTitle);
    windowLayout->addStretch();
    windowLayout->addWidget(lblBoldFontColor);
    windowLayout->addWidget(lblRegularFontColor);
    windowLayout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addWidget(cmdButtonColor);
    buttons->addWidget(cmdSelectColor);
    windowLayout->addLayout(buttons);
    auto* mainLayout = new QVBoxLayout(fraMainScreen);
    mainLayout->setContentsMargins(1, 1, 1, 1);
    mainLayout->addWidget(mainTitle);
    auto* inner = new QHBoxLayout;
    // The 24-pixel margins leave a band of main-screen colour around the window so it can be
    // clicked.
    inner->setContentsMargins(24, 24, 24, 24);
    inner->addWidget(fraWindow);
    mainLayout->addLayout(inner, 1);

    auto* hint = makeNamed<QLabel>(QStringLiteral("lblClickOnMainScreen"), box,
                                   QStringLiteral("Click on Main Screen, Window or Text to Change "
                                                  "Color"));
    hint->setWordWrap(true);
    regularText_ << hint;

    // A frame and its title bar share one action, because clicks on the title bar never reach the
    // frame beneath it. The two text samples each change their own text colour. No target repeats
    // on a double click.
    auto* clicks = new ClickTargets(this);
    const auto mainScreen = [this] { chooseScreenColour(&OptionValues::mainWindowColor); };
    const auto window = [this] { chooseScreenColour(&OptionValues::windowBackColor); };
    clicks->add(fraMainScreen, mainScreen);
    clicks->add(mainTitle, mainScreen);
    clicks->add(fraWindow, window);
    clicks->add(windowTitle, window);
    clicks->add(lblBoldFontColor, [this] { chooseScreenColour(&OptionValues::boldTextColor); });
    clicks->add(lblRegularFontColor,
                [this] { chooseScreenColour(&OptionValues::regularTextColor); });
    // Select Color changes the window colour, the same as clicking the window.
    connect(cmdSelectColor, &QPushButton::clicked, this, window);
    connect(cmdButtonColor, &QPushButton::clicked, this, &GeneralPage::matchButtonColour);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(fraMainScreen, 1);
    layout->addWidget(hint);
    return box;
}

QWidget* GeneralPage::makeCategoryTitles() {
    auto* frame = makeNamed<QGroupBox>(QStringLiteral("fraRenameProductCategories"), this,
                                       QStringLiteral("Rename Product Categories"));
    boldText_ << frame;
    txtLineTitle = makeLimitedBox(QStringLiteral("txtLineTitle"), frame, kLongTitle);
    txtStyleTitle = makeLimitedBox(QStringLiteral("txtStyleTitle"), frame, kLongTitle);
    txtColorTitle = makeLimitedBox(QStringLiteral("txtColorTitle"), frame, kShortTitle);
    txtSizeTitle = makeLimitedBox(QStringLiteral("txtSizeTitle"), frame, kShortTitle);
    auto* form = new QFormLayout(frame);
    // The captions match the default names that readBack passes to CategoryTitleFromText.
    for (const auto& [caption, box] : {std::pair{"Line", txtLineTitle},
                                       {"Style", txtStyleTitle},
                                       {"Color", txtColorTitle},
                                       {"Size", txtSizeTitle}}) {
        auto* label = makePlainLabel(frame, QLatin1String(caption));
        regularText_ << label;
        form->addRow(label, box);
    }
    selectTextOnFocus({txtLineTitle, txtStyleTitle, txtColorTitle, txtSizeTitle});
    return frame;
}

void GeneralPage::showOptions(const OptionsWindowLists& /*lists*/) {
    const OptionValues& options = state_.options;
    // The days list runs from 1 to kMostReminderDays; the default comes from the option's own
    // table entry.
    cmbDays->setCurrentIndex(ListPositionOf(options.backupReminderDays, 1, kMostReminderDays,
                                            defaultOf(kBackupDaysOption)));
    cmbCurrency->setCurrentIndex(
        ListPositionOf(options.currencyKind, 0, cmbCurrency->count(), defaultOf(kCurrencyOption)));
    txtLineTitle->setText(options.lineCategoryTitle);
    txtStyleTitle->setText(options.styleCategoryTitle);
    txtColorTitle->setText(options.colorCategoryTitle);
    txtSizeTitle->setText(options.sizeCategoryTitle);
}

// Only the four preview colours are painted here; the title bars keep the fixed colours set when
// they were made.
void GeneralPage::paintColourPreviews() {
    const OptionValues& options = state_.options;
    PaintRole(fraMainScreen, QPalette::Window, options.mainWindowColor);
    PaintRole(fraWindow, QPalette::Window, options.windowBackColor);
    PaintRole(lblBoldFontColor, QPalette::WindowText, options.boldTextColor);
    PaintRole(lblRegularFontColor, QPalette::WindowText, options.regularTextColor);
}

// A pointer to an OptionValues member lets one method serve all four colours. When the user
// cancels, the colour is kept, but the main-screen colour is still applied and
// screenColoursChanged is still emitted, so listeners repaint with the unchanged value.
void GeneralPage::chooseScreenColour(ColourNumber OptionValues::*colour) {
    if (const auto chosen = ChooseColour(state_, state_.options.*colour, this)) {
        state_.options.*colour = *chosen;
    }
    // applyMainScreenColor is called only when the state holds one, and only for the main-screen
    // colour.
    if (colour == &OptionValues::mainWindowColor && state_.applyMainScreenColor) {
        state_.applyMainScreenColor(colourFromStored(state_.options.mainWindowColor));
    }
    emit screenColoursChanged();
}

// The window colour follows the desktop's button colour, whatever theme is in use later.
void GeneralPage::matchButtonColour() {
    // No dialog is shown, and the main-screen colour is not applied because only the window colour
    // changes.
    state_.options.windowBackColor = kButtonFaceColour;
    emit screenColoursChanged();
}

void GeneralPage::readBack() {
    OptionValues& options = state_.options;
    // Position 0 is 1 day, so the index plus 1 is the day count.
    options.backupReminderDays = cmbDays->currentIndex() + 1;
    options.currencyKind = cmbCurrency->currentIndex();
    // currencyKind must be set before setCurrencySymbol is called, because the symbol is derived
    // from it.
    setCurrencySymbol(options);
    // Each title goes through CategoryTitleFromText with its own default name, the same names the
    // form's captions show.
    options.lineCategoryTitle = CategoryTitleFromText(txtLineTitle->text(), QStringLiteral("Line"));
    options.styleCategoryTitle =
        CategoryTitleFromText(txtStyleTitle->text(), QStringLiteral("Style"));
    options.colorCategoryTitle =
        CategoryTitleFromText(txtColorTitle->text(), QStringLiteral("Color"));
    options.sizeCategoryTitle = CategoryTitleFromText(txtSizeTitle->text(), QStringLiteral("Size"));
}

} // namespace ovra
