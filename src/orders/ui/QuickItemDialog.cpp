/*
 * Edits one quick item button's caption and item. The constructor reloads the number and string
 * options and builds a caption box over an ItemPickerControls of lines, styles and items. load
 * then fills it from the button's stored item, and OK or Delete change the button in
 * state_.options and save both option tables at once. The button index is taken from
 * keys.quickButtonIndex when the dialog is built and indexes both quickItemNumbers and
 * quickItemCaptions. ShowQuickItemDialog runs the dialog only when load succeeds.
 */
#include "orders/ui/QuickItemDialog.h"

#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "core/TextFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "orders/QuickButtons.h"
#include "orders/ui/ItemPickerControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueQueries.h"
#include "products/ui/CatalogueLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// The columns of the item rows: the number with the two blanks after it, the colour code, the
// size.
constexpr int kItemNumberColumns = 22;
constexpr int kColorColumns = 5;
constexpr int kSizeColumns = 12;
// Wide enough for a line's or style's description.
constexpr int kDescriptionCharacters = 24;

} // namespace

QuickItemDialog::QuickItemDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), button_(state.keys.quickButtonIndex) {
    setObjectName(QStringLiteral("frmQuick"));
    setWindowTitle(QStringLiteral("Update Quick Item Button"));
    // Reloaded before anything reads state_.options, so the titles and the picker's sort order
    // below come from the refreshed options.
    reloadWindowOptions(state_, {OptionTable::Number, OptionTable::String});
    const OptionValues& values = state_.options;

    lblQuickName = makeBoldLabel(QStringLiteral("lblQuickName"), this,
                                 QStringLiteral("Quick Item Button Caption:"));
    txtQuickName = makeLimitedBox(QStringLiteral("txtQuickName"), this, kQuickCaptionLength);
    lblQuickName->setBuddy(txtQuickName);
    lblQuickNameLimit = makeNamed<QLabel>(QStringLiteral("lblQuickNameLimit"), this,
                                          QStringLiteral("Up to 7 Characters"));
    cmdClear = makeNamed<QPushButton>(QStringLiteral("cmdClear"), this, QStringLiteral("&Delete"));

    picker_ = new ItemPickerControls(state_, state_.options.quickItemSortOrder, this);
    picker_->setItemsClearedWithLine(false);
    // Each heading is the category title with an 's' added, e.g. a title "Line" gives "Lines".
    lblLines = makeBoldLabel(QStringLiteral("lblLines"), this, values.lineCategoryTitle + 's');
    lblStyles = makeBoldLabel(QStringLiteral("lblStyles"), this, values.styleCategoryTitle + 's');
    lblItems = makeBoldLabel(QStringLiteral("lblItems"), this, QStringLiteral("Items"));
    lblItemNumber = columnHeading(QStringLiteral("lblItemNumber"), this,
                                  QStringLiteral("Item Number"), kItemNumberColumns - 1);
    lblColor =
        colorHeading(QStringLiteral("lblColor"), this, values.colorCategoryTitle, kColorColumns);
    lblSize =
        columnHeading(QStringLiteral("lblSize"), this, values.sizeCategoryTitle, kSizeColumns);
    lblSortBy = makeNamed<QLabel>(QStringLiteral("lblSortBy"), this, QStringLiteral("Sort By:"));
    lblSortBy->setBuddy(picker_->cmbSortBy);
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* caption = new QGridLayout;
    caption->addWidget(lblQuickName, 0, 0);
    caption->addWidget(txtQuickName, 0, 1);
    caption->addWidget(cmdClear, 0, 3);
    caption->addWidget(lblQuickNameLimit, 1, 1, 1, 2);
    caption->setColumnStretch(2, 1);
    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
    headings->addWidget(lblItemNumber);
    headings->addWidget(lblColor);
    headings->addWidget(lblSize);
    headings->addStretch();
    QGridLayout* lists = picker_->layOut(lblLines, lblStyles, lblItems, headings, lblSortBy);
    // Sized for a full item row: 22 + 5 + 12 + 2 = 41 'M' characters in the list's own font.
    picker_->lstItems->setMinimumWidth(
        QFontMetrics(picker_->lstItems->font())
            .horizontalAdvance(
                QString(kItemNumberColumns + kColorColumns + kSizeColumns + 2, QLatin1Char('M'))));
    for (QListWidget* list : {picker_->lstLines, picker_->lstStyles}) {
        // Lines and styles use the average character width instead, 24 characters of it.
        list->setMinimumWidth(list->fontMetrics().averageCharWidth() * kDescriptionCharacters);
    }
    auto* buttons = makeSplitRow({}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(caption);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    SetColors(state_.options, *this,
              {lblQuickNameLimit, lblItemNumber, lblColor, lblSize, lblSortBy},
              {lblQuickName, lblLines, lblStyles, lblItems});
    selectTextOnFocus({txtQuickName});
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &QuickItemDialog::okClicked));
    connect(cmdClear, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &QuickItemDialog::deleteClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    txtQuickName->setFocus();
}

bool QuickItemDialog::load() {
    state_.keys.lineNumber = 0;
    state_.keys.styleNumber = 0;
    OptionValues& options = state_.options;
    // Applied before this button's number is read, so whatever it changes decides whether the
    // button counts as holding an item below.
    freeUncaptionedQuickButtons(options);
    // A number of 0 or less means the button has no item, and then no read is made.
    const qint64 itemNumber = options.quickItemNumbers[std::size_t(button_)];
    std::optional<ItemRecord> item;
    // The read runs only for a button with an item; a refused or ended read returns false and the
    // dialog is not shown. A read that finds nothing leaves item empty.
    if (itemNumber > 0 &&
        readCompanyForOpening(state_, *this, windowTitle(), [&item, itemNumber](Database& db) {
            item = readItem(db, itemNumber);
        }) != OpeningRead::Read) {
        return false;
    }
    if (itemNumber > 0) {
        // The stored caption is shown trimmed; a free button leaves the box empty.
        txtQuickName->setText(TrimBlanks(options.quickItemCaptions[std::size_t(button_)]));
    }
    picker_->fillSortBox();
    // With the item found, the picker is set to its line, style and number, and loadLines is not
    // called on this path.
    if (item) {
        picker_->showItem(item->lineNumber, item->styleNumber, item->itemNumber);
        return true;
    }
    if (itemNumber > 0) {
        // The item was deleted from the catalogue: the button is free from now on, whatever the
        // user does here.
        freeQuickButton(options, button_);
        // The caption shown a moment ago is wiped as well.
        txtQuickName->clear();
        storeButtons();
    }
    // Without an item the lists start from the lines alone, and their loading decides whether the
    // dialog shows.
    return picker_->loadLines();
}

void QuickItemDialog::okClicked() {
    // A caption of only blanks counts as empty; setQuickButton is given the untrimmed text.
    if (TrimBlanks(txtQuickName->text()).isEmpty()) {
        state_.messages.warning(QStringLiteral("Enter Quick Item Button Caption."),
                                QStringLiteral("Quick Item Button Caption Not Entered"));
        txtQuickName->setFocus();
        return;
    }
    const std::optional<qint64> item = picker_->selectedItem();
    if (!item) {
        const OptionValues& options = state_.options;
        // The message uses the option titles, e.g. "Must select Line, Style and Item." for the
        // titles Line and Style.
        state_.messages.warning(QStringLiteral("Must select %1, %2 and Item.")
                                    .arg(options.lineCategoryTitle, options.styleCategoryTitle),
                                QStringLiteral("No Item Selected"));
        return;
    }
    setQuickButton(state_.options, button_, *item, txtQuickName->text());
    // accept comes after the save, so a save that throws leaves the dialog open.
    storeButtons();
    accept();
}

void QuickItemDialog::deleteClicked() {
    // Delete frees the button without asking and without checking the caption.
    freeQuickButton(state_.options, button_);
    storeButtons();
    accept();
}

void QuickItemDialog::storeButtons() {
    // Saves the number and string tables, the two reloaded in the constructor.
    OptionsStore options(state_);
    options.saveNumberOptions();
    options.saveStringOptions();
}

void ShowQuickItemDialog(AppState& state, QWidget* parent) {
    QuickItemDialog dialog(state, parent);
    // A dialog whose load failed is destroyed without showing; the caller gets no result and
    // keys.isDialogCancelled is not touched.
    if (dialog.load()) {
        RunModal(state, dialog);
    }
}

} // namespace ovra
