/*
 * Adds or changes one catalogue item: its number, retail and wholesale prices, taxable and active
 * flags, and a colour and a size picked from lists whose first row is always N/A. The mode is
 * fixed at construction from state_.keys.editMode; load reads the line, the style, the active
 * colours and sizes and, when changing, the item itself in one read. OK runs saveItem in a loop
 * that puts any question to the user and saves again with the answer, then finishSave acts on the
 * outcome: a change closes the dialog, while an add keeps it open and inserts the new item into
 * lstItems, whose rows stay parallel to sortNumbers_. The added-items panel can then add or delete
 * an item's inventory or delete the item, and the colour and size lists are edited through nested
 * dialogs and listed afresh afterwards.
 */
#include "products/ui/ItemDialog.h"

#include "core/AccessDenied.h"
#include "core/AppState.h"
#include "core/NumberFormatting.h"
#include "core/OptionsStore.h"
#include "core/TextFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/AmountBox.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/TypedLength.h"
#include "platform/TextComparison.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueRows.h"
#include "products/InventoryLedger.h"
#include "products/ItemEditing.h"
#include "products/ui/CatalogueLists.h"
#include "products/ui/CatalogueMessages.h"
#include "products/ui/ColorSizeDialog.h"
#include "products/ui/InventoryTransactionDialog.h"
#include "products/ui/SizeOrderDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ovra {

namespace {

// Maximum typed length of the item number box, and the width addedItem pads numbers to before
// sorting them.
constexpr int kItemNumberLength = 20;
// Typed-length limit of both price boxes.
constexpr int kPriceLength = 9;
// Text of row 0 in both pick lists; colors_ and sizes_ hold only the rows after it, so list row r
// matches vector index r - 1.
const QString kNotApplicable = QStringLiteral("N/A - Not Applicable");

// The key of the selected entry, told apart from no selection at all.
std::optional<qint64> keyOfSelection(const QListWidget* list) {
    // Without this check selectedKey could not tell "nothing selected" from a real key; callers
    // such as typedEntry rely on std::nullopt for that case.
    if (!hasSelection(list)) {
        return std::nullopt;
    }
    return selectedKey(list);
}

// Selects the row that now stands where one was removed, or the one before it.
void selectAfterRemoval(QListWidget* list, int row) {
    if (const int next = rowAfterRemoval(row, list->count()); next >= 0) {
        list->setCurrentRow(next);
    }
}

} // namespace

// isAdding_ is read here once, so a later change to state_.keys.editMode (inventoryClicked sets
// it) does not switch the dialog's mode.
ItemDialog::ItemDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), isAdding_(state.keys.editMode == EditMode::Add) {
    setObjectName(QStringLiteral("frmUpdateItem"));
    setWindowTitle(QStringLiteral("Update Item"));
    // No close button is asked for in the title bar, so the dialog is left through Cancel or Close
    // and reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblLineTitle = makeBoldLabel(QStringLiteral("lblLineTitle"), this, QStringLiteral("Line"));
    lblLine = makeNamed<QLabel>(QStringLiteral("lblLine"), this);
    lblStyleTitle = makeBoldLabel(QStringLiteral("lblStyleTitle"), this, QStringLiteral("Style"));
    lblStyle = makeNamed<QLabel>(QStringLiteral("lblStyle"), this);
    lblProductNumber =
        makeBoldLabel(QStringLiteral("lblProductNumber"), this, QStringLiteral("Item Number:"));
    txtItemNumber = makeLimitedBox(QStringLiteral("txtItemNumber"), this, kItemNumberLength);
    chkTaxable =
        makeNamed<QCheckBox>(QStringLiteral("chkTaxable"), this, QStringLiteral("Taxable"));
    setBold(chkTaxable, true);
    fraPrice = makeNamed<QGroupBox>(QStringLiteral("fraPrice"), this, QStringLiteral("Price"));
    setBold(fraPrice, true);
    lblRetailPrice =
        makeNamed<QLabel>(QStringLiteral("lblRetailPrice"), fraPrice, QStringLiteral("Retail:"));
    txtRetailPrice = makeNamed<QLineEdit>(QStringLiteral("txtRetailPrice"), fraPrice);
    lblWholesalePrice = makeNamed<QLabel>(QStringLiteral("lblWholesalePrice"), fraPrice,
                                          QStringLiteral("Wholesale:"));
    txtWholesalePrice = makeNamed<QLineEdit>(QStringLiteral("txtWholesalePrice"), fraPrice);
    for (QLineEdit* price : {txtRetailPrice, txtWholesalePrice}) {
        setBold(price, false);
        limitTypedLength(price, kPriceLength);
        price->setAlignment(Qt::AlignRight);
    }
    setBold(lblRetailPrice, false);
    setBold(lblWholesalePrice, false);
    const OptionFrame status = makeOptionFrame(
        this, QStringLiteral("fraStatus"), QStringLiteral("Status"), QStringLiteral("optStatus"),
        QStringLiteral("Active"), QStringLiteral("INACTIVE"), true);
    fraStatus = status.frame;
    optStatus_0 = status.first;
    optStatus_1 = status.second;

    lblColor = makeBoldLabel(QStringLiteral("lblColor"), this, QStringLiteral("Color"));
    lstColors = makeNamed<QListWidget>(QStringLiteral("lstColors"), this);
    cmdAddColor =
        makeNamed<QPushButton>(QStringLiteral("cmdAddColor"), this, QStringLiteral("Add"));
    cmdChangeColor =
        makeNamed<QPushButton>(QStringLiteral("cmdChangeColor"), this, QStringLiteral("Change"));
    cmdDeleteColor =
        makeNamed<QPushButton>(QStringLiteral("cmdDeleteColor"), this, QStringLiteral("Delete"));
    lblSize = makeBoldLabel(QStringLiteral("lblSize"), this, QStringLiteral("Size"));
    lstSizes = makeNamed<QListWidget>(QStringLiteral("lstSizes"), this);
    cmdAddSize = makeNamed<QPushButton>(QStringLiteral("cmdAddSize"), this, QStringLiteral("Add"));
    cmdChangeSize =
        makeNamed<QPushButton>(QStringLiteral("cmdChangeSize"), this, QStringLiteral("Change"));
    cmdDeleteSize =
        makeNamed<QPushButton>(QStringLiteral("cmdDeleteSize"), this, QStringLiteral("Delete"));
    cmdOrderSizes =
        makeNamed<QPushButton>(QStringLiteral("cmdOrderSizes"), this, QStringLiteral("&Order"));
    // Both pick lists use the fixed-pitch font, so the padded colour codes line up; the minimum
    // size is 24 'M' widths by 12 lines.
    const QFontMetrics fixed(FixedPitchFont());
    for (QListWidget* list : {lstColors, lstSizes}) {
        list->setFont(FixedPitchFont());
        list->setMinimumSize(fixed.horizontalAdvance(QString(24, 'M')), fixed.height() * 12);
    }

    // addedItems_ is the right-hand panel of items added so far; load hides it in change mode, and
    // SetFixedSize below then shrinks the dialog to the item panel.
    addedItems_ = new QWidget(this);
    lblItemsAdded = makeBoldLabel(QStringLiteral("lblItemsAdded"), addedItems_,
                                  QStringLiteral("0 Items Added"));
    lblItemsAdded->setAlignment(Qt::AlignCenter);
    lblItemNumberHeader = columnHeading(QStringLiteral("lblItemNumberHeader"), addedItems_,
                                        QStringLiteral("Item Number"), 20);
    lblColorHeader = colorHeading(QStringLiteral("lblColorHeader"), addedItems_, {}, 5);
    lblSizeHeader = columnHeading(QStringLiteral("lblSizeHeader"), addedItems_, {}, 11);
    lblInventoryHeader = columnHeading(QStringLiteral("lblInventoryHeader"), addedItems_,
                                       QStringLiteral("Inventory"), 9);
    lstItems = makeNamed<QListWidget>(QStringLiteral("lstItems"), addedItems_);
    lstItems->setFont(FixedPitchFont());
    // Room for 45 fixed-pitch characters per row and 16 rows of added items.
    lstItems->setMinimumSize(fixed.horizontalAdvance(QString(45, 'M')), fixed.height() * 16);
    cmdUpdate = makeNamed<QPushButton>(QStringLiteral("cmdUpdate"), this, QStringLiteral("OK"));
    cmdDeleteItem = makeNamed<QPushButton>(QStringLiteral("cmdDeleteItem"), addedItems_,
                                           QStringLiteral("Delete"));
    cmdDeleteInventory = makeNamed<QPushButton>(QStringLiteral("cmdDeleteInventory"), addedItems_,
                                                QStringLiteral("Del Inv"));
    cmdInventory = makeNamed<QPushButton>(QStringLiteral("cmdInventory"), addedItems_,
                                          QStringLiteral("Inventory"));
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    // Without autoDefault a focused button does not grab the Enter key; Enter on the lists is
    // handled by onEnterKey below.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }

    auto* names = new QGridLayout;
    names->addWidget(lblLineTitle, 0, 0);
    names->addWidget(lblLine, 0, 1, 1, 2);
    names->addWidget(lblStyleTitle, 1, 0);
    names->addWidget(lblStyle, 1, 1, 1, 2);
    names->addWidget(lblProductNumber, 2, 0);
    names->addWidget(txtItemNumber, 2, 1);
    names->addWidget(chkTaxable, 2, 2);
    auto* prices = new QGridLayout(fraPrice);
    prices->addWidget(lblRetailPrice, 0, 0);
    prices->addWidget(txtRetailPrice, 0, 1);
    prices->addWidget(lblWholesalePrice, 1, 0);
    prices->addWidget(txtWholesalePrice, 1, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraPrice);
    frames->addWidget(fraStatus);
    frames->addStretch();
    // The size order button sits on the heading row of the sizes, so that the pick lists with
    // their buttons fit a small screen.
    auto* sizeHeading = new QHBoxLayout;
    sizeHeading->addWidget(lblSize, 0, Qt::AlignBottom);
    sizeHeading->addStretch();
    sizeHeading->addWidget(cmdOrderSizes);
    auto* lists = new QGridLayout;
    lists->addWidget(lblColor, 0, 0, Qt::AlignBottom);
    lists->addLayout(sizeHeading, 0, 1);
    lists->addWidget(lstColors, 1, 0);
    lists->addWidget(lstSizes, 1, 1);
    lists->setRowStretch(1, 1);
    const auto buttonRow = [](std::initializer_list<QPushButton*> buttons) {
        auto* row = new QHBoxLayout;
        for (QPushButton* button : buttons) {
            row->addWidget(button);
        }
        return row;
    };
    lists->addLayout(buttonRow({cmdAddColor, cmdChangeColor, cmdDeleteColor}), 2, 0);
    lists->addLayout(buttonRow({cmdAddSize, cmdChangeSize, cmdDeleteSize}), 2, 1);
    auto* item = new QVBoxLayout;
    item->addLayout(names);
    item->addLayout(frames);
    item->addLayout(lists, 1);

    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
    for (QLabel* heading :
         {lblItemNumberHeader, lblColorHeader, lblSizeHeader, lblInventoryHeader}) {
        headings->addWidget(heading);
    }
    headings->addStretch();
    auto* itemButtons = new QHBoxLayout;
    auto* added = new QVBoxLayout(addedItems_);
    added->setContentsMargins(0, 0, 0, 0);
    added->addWidget(lblItemsAdded);
    added->addLayout(headings);
    added->addWidget(lstItems, 1);
    added->addLayout(itemButtons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(item);
    layout->addWidget(addedItems_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // In add mode every command button sits under the added-items list; in change mode only OK and
    // Cancel are shown, under the item fields.
    if (isAdding_) {
        for (QPushButton* button :
             {cmdUpdate, cmdDeleteItem, cmdDeleteInventory, cmdInventory, cmdCancel}) {
            itemButtons->addWidget(button);
        }
    } else {
        auto* buttons = makeSplitRow({}, {cmdUpdate, cmdCancel});
        item->addLayout(buttons);
    }

    selectTextOnFocus({txtItemNumber, txtRetailPrice, txtWholesalePrice});
    connect(cmdUpdate, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { okClicked(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &ItemDialog::reject);
    connect(cmdAddColor, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { addEntry(ColorSizeKind::Color); }));
    connect(cmdChangeColor, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { changeEntry(ColorSizeKind::Color); }));
    connect(cmdDeleteColor, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteEntry(ColorSizeKind::Color); }));
    connect(cmdAddSize, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { addEntry(ColorSizeKind::Size); }));
    connect(cmdChangeSize, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { changeEntry(ColorSizeKind::Size); }));
    connect(cmdDeleteSize, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteEntry(ColorSizeKind::Size); }));
    connect(cmdOrderSizes, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { orderSizes(); }));
    connect(cmdInventory, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { inventoryClicked(); }));
    connect(cmdDeleteInventory, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteInventoryClicked(); }));
    connect(cmdDeleteItem, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteItemClicked(); }));
    // Double-click and Enter reuse the same handlers as the buttons, but on lstItems they do
    // nothing when no row is selected, where the Inventory button warns instead.
    const auto changeColor = [this] { changeEntry(ColorSizeKind::Color); };
    const auto changeSize = [this] { changeEntry(ColorSizeKind::Size); };
    const auto inventory = [this] {
        if (keyOfSelection(lstItems)) {
            inventoryClicked();
        }
    };
    connect(lstColors, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, changeColor));
    connect(lstSizes, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, changeSize));
    connect(lstItems, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, inventory));
    onEnterKey(lstColors, reportingErrors(this, state_.messages, changeColor));
    onEnterKey(lstSizes, reportingErrors(this, state_.messages, changeSize));
    onEnterKey(lstItems, reportingErrors(this, state_.messages, inventory));

    SetColors(state_.options, *this,
              {lblItemNumberHeader, lblColorHeader, lblSizeHeader, lblInventoryHeader, lblLine,
               lblStyle, lblRetailPrice, lblWholesalePrice, optStatus_0, optStatus_1},
              {lblLineTitle, lblStyleTitle, chkTaxable, lblProductNumber, fraPrice, lblColor,
               lblSize, lblItemsAdded, fraStatus});
}

// Returns false when the company read is refused or, in change mode, when the item is gone;
// isRowMissing_ marks only the second case.
bool ItemDialog::load() {
    // Only the labels depend on the mode here: Add Item is bolded and Cancel becomes Close,
    // because in add mode the dialog stays open after each saved item.
    if (isAdding_) {
        cmdUpdate->setText(QStringLiteral("Add Item"));
        setBold(cmdUpdate, true);
        cmdCancel->setText(QStringLiteral("Close"));
    } else {
        addedItems_->hide();
    }
    reloadWindowOptions(state_, {OptionTable::String});
    const OptionValues& options = state_.options;
    lblLineTitle->setText(options.lineCategoryTitle);
    lblStyleTitle->setText(options.styleCategoryTitle);
    lblColor->setText(options.colorCategoryTitle);
    lblSize->setText(options.sizeCategoryTitle);
    lblColorHeader->setText(options.colorCategoryTitle);
    lblSizeHeader->setText(options.sizeCategoryTitle);
    std::optional<CatalogueEntry> line;
    std::optional<StyleRecord> style;
    std::vector<ColorEntry> colors;
    std::vector<SizeEntry> sizes;
    std::optional<ItemRecord> row;
    // All reads happen in one call, with the keys copied into the lambda; any result other than
    // OpeningRead::Read stops the opening.
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&line, &style, &colors, &sizes, &row, isAdding = isAdding_,
                               lineNumber = state_.keys.lineNumber,
                               styleNumber = state_.keys.styleNumber,
                               itemNumber = state_.keys.itemNumber](Database& db) {
                                  line = readLine(db, lineNumber);
                                  style = readStyle(db, styleNumber);
                                  colors = activeColors(db);
                                  sizes = activeSizes(db);
                                  if (!isAdding) {
                                      row = readItem(db, itemNumber);
                                  }
                              }) != OpeningRead::Read) {
        return false;
    }
    if (line) {
        lblLine->setText(line->description);
    }
    if (style) {
        lblStyle->setText(style->description);
    }
    showColors(std::move(colors));
    showSizes(std::move(sizes));
    // A new item starts on the N/A colour and size, active, taxable and with zero prices.
    if (isAdding_) {
        lstColors->setCurrentRow(0);
        lstSizes->setCurrentRow(0);
        optStatus_0->setChecked(true);
        showAmount(txtRetailPrice, QStringLiteral("0.00"));
        showAmount(txtWholesalePrice, QStringLiteral("0.00"));
        chkTaxable->setChecked(true);
        return true;
    }
    if (!row) {
        isRowMissing_ = true;
        return false;
    }
    // The style, colour and size read here are passed on by typedEntry as the loaded numbers; in
    // add mode this block is never reached.
    loadedStyleNumber_ = row->styleNumber;
    loadedColorNumber_ = row->colorNumber;
    loadedSizeNumber_ = row->sizeNumber;
    txtItemNumber->setText(TrimBlanks(row->displayItemNumber));
    // A damaged price shows an empty box, said once; saved untouched it is refused.
    QStringList damaged;
    // A price the record could not hold arrives as an empty optional; its box is shown damaged and
    // its text collected, so one warning covers both prices.
    const auto showPrice = [&](QLineEdit* box, const std::optional<Currency>& price, bool retail) {
        if (price) {
            showStoredAmount(box, *price, FormatAmount(*price));
        } else {
            showDamagedAmount(box);
            damaged << damagedPriceText(*row, retail);
        }
    };
    showPrice(txtRetailPrice, row->retailPrice, true);
    showPrice(txtWholesalePrice, row->wholesalePrice, false);
    if (!damaged.isEmpty()) {
        state_.messages.warning(damaged.join(QLatin1Char('\n')) +
                                    QStringLiteral("\n\nEnter the price again."),
                                QLatin1String(kDamagedPriceTitle));
    }
    chkTaxable->setChecked(row->taxable);
    (row->active ? optStatus_0 : optStatus_1)->setChecked(true);
    // A stored number of 0 means no colour or size and maps to the N/A row's key; an inactive
    // entry is not listed, and selectKey then leaves nothing selected.
    selectKey(lstColors, row->colorNumber == 0 ? kNotApplicableColor : row->colorNumber);
    selectKey(lstSizes, row->sizeNumber == 0 ? kNotApplicableSize : row->sizeNumber);
    return true;
}

// Rebuilds the list from scratch, N/A first, and keeps colors_ in the same order as the rows after
// it; addedItem and deleteEntry depend on that offset of one.
void ItemDialog::showColors(std::vector<ColorEntry> colors) {
    lstColors->clear();
    ovra::addEntry(lstColors, kNotApplicable, kNotApplicableColor);
    colors_ = std::move(colors);
    for (const ColorEntry& color : colors_) {
        QString code = color.colorCode;
        // The code is padded to three characters, so the descriptions start in the same column in
        // the fixed-pitch font.
        ovra::addEntry(lstColors,
                       PadText(code, 3, QStringLiteral("R")) + QStringLiteral(" - ") +
                           color.description,
                       color.colorNumber);
    }
}

// Same layout as showColors: N/A at row 0, then sizes_ in list order.
void ItemDialog::showSizes(std::vector<SizeEntry> sizes) {
    lstSizes->clear();
    ovra::addEntry(lstSizes, kNotApplicable, kNotApplicableSize);
    sizes_ = std::move(sizes);
    for (const SizeEntry& size : sizes_) {
        ovra::addEntry(lstSizes, size.description, size.sizeNumber);
    }
}

// The entry carrying the key, or none (an inactive colour or size is not listed).
void ItemDialog::selectKey(QListWidget* list, qint64 key) {
    // A linear scan of the keys stored under Qt::UserRole; the first match wins.
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toLongLong() == key) {
            list->setCurrentRow(row);
            return;
        }
    }
    // No match clears the selection, so keyOfSelection later yields no key rather than a stale
    // one.
    list->setCurrentRow(-1);
}

void ItemDialog::displayItemsAdded() {
    // Shows "1 Item Added" for exactly one item and "%1 Items Added" otherwise, zero included.
    const int count = lstItems->count();
    lblItemsAdded->setText(count == 1 ? QStringLiteral("1 Item Added")
                                      : QStringLiteral("%1 Items Added").arg(count));
}

// Gathers the boxes and selections for saveItem; an unselected colour or size is carried as an
// empty optional, not as N/A.
ItemEntry ItemDialog::typedEntry() const {
    ItemEntry entry;
    entry.mode = isAdding_ ? ItemMode::Add : ItemMode::Change;
    entry.itemNumber = state_.keys.itemNumber;
    entry.lineNumber = state_.keys.lineNumber;
    entry.styleNumber = state_.keys.styleNumber;
    entry.typedNumber = txtItemNumber->text();
    entry.retail = readAmountBox(txtRetailPrice, state_.options.currencySymbol, kItemPriceDecimals);
    entry.wholesale =
        readAmountBox(txtWholesalePrice, state_.options.currencySymbol, kItemPriceDecimals);
    entry.colorNumber = keyOfSelection(lstColors);
    entry.sizeNumber = keyOfSelection(lstSizes);
    entry.active = optStatus_0->isChecked();
    entry.taxable = chkTaxable->isChecked();
    entry.loadedStyleNumber = loadedStyleNumber_;
    entry.loadedColorNumber = loadedColorNumber_;
    entry.loadedSizeNumber = loadedSizeNumber_;

    return entry;
}

// Asks the questions a save may put; true when the user goes on, the entry then carrying the
// answer.
bool ItemDialog::goesOnAfterQuestion(ItemCheck check, ItemEntry& entry) {
    // Both questions name the three level titles joined by dashes; with the titles Style, Color
    // and Size the duplicate question reads "Style-Color-Size already on database.", followed by
    // "Continue with add?" or "Continue with change?".
    const OptionValues& options = state_.options;
    const QString levels =
        QStringLiteral("%1-%2-%3")
            .arg(options.styleCategoryTitle, options.colorCategoryTitle, options.sizeCategoryTitle);
    // The answer is written into the entry, so the save that okClicked runs next carries it.
    if (check == ItemCheck::AskNoRetailPrice) {
        entry.noRetailPriceAccepted = state_.messages.question(
            QStringLiteral("No retail price entered.\n\nContinue with add?"),
            QStringLiteral("No Retail Price"));
        return entry.noRetailPriceAccepted;
    }
    if (check == ItemCheck::AskDuplicateStyleColorSize) {
        const QString continueWith = isAdding_ ? QStringLiteral("Continue with add?")
                                               : QStringLiteral("Continue with change?");
        entry.duplicateAccepted = state_.messages.question(
            QStringLiteral("%1 already on database.\n\n%2").arg(levels, continueWith),
            QStringLiteral("Duplicate ") + levels);
        return entry.duplicateAccepted;
    }
    // Any other outcome asks nothing, which ends okClicked's loop.
    return false;
}

// What follows a save's outcome once no question is left to ask: a refusal told at its box, the
// dialog closed on a row gone, or the saved item kept.
void ItemDialog::finishSave(const ItemSaveResult& result, const QString& typedNumber) {
    const OptionValues& options = state_.options;
    const auto warn = [this](const QString& text, const QString& title, QWidget* focus) {
        state_.messages.warning(text, title);
        focus->setFocus();
    };
    // Each refusal warns and moves focus to the box at fault, leaving the dialog open for
    // correction.
    switch (result.outcome) {
    case ItemCheck::NoItemNumber:
        return warn(QStringLiteral("Enter Item Number."), QStringLiteral("No Item Number Entered"),
                    txtItemNumber);
    case ItemCheck::InvalidRetailPrice:
        return warn(QStringLiteral("Retail price is not a valid currency format."),
                    QStringLiteral("Invalid Retail Price"), txtRetailPrice);
    case ItemCheck::InvalidWholesalePrice:
        return warn(QStringLiteral("Wholesale price is not a valid currency format."),
                    QStringLiteral("Invalid Wholesale Price"), txtWholesalePrice);
    case ItemCheck::RetailPriceOverLimit:
        return warn(QStringLiteral("Retail price must be less than $100,000."),
                    QStringLiteral("Retail Price Exceeds Limit"), txtRetailPrice);
    case ItemCheck::WholesalePriceOverLimit:
        return warn(QStringLiteral("Wholesale price must be less than $100,000."),
                    QStringLiteral("Wholesale Price Exceeds Limit"), txtWholesalePrice);
    case ItemCheck::AskNoRetailPrice:
    case ItemCheck::AskDuplicateStyleColorSize:
        // Reached when the user answered no: goesOnAfterQuestion already asked, so nothing more is
        // said.
        return; // the user stopped at the question
    case ItemCheck::NoColor:
        return warnMustSelect(state_, options.colorCategoryTitle);
    case ItemCheck::NoSize:
        return warnMustSelect(state_, options.sizeCategoryTitle);
    case ItemCheck::ItemNumberOnDatabase:
        return warn(QStringLiteral("Enter different item number."),
                    QStringLiteral("Item Number Already on Database"), txtItemNumber);
    case ItemCheck::Gone:
        // isRowMissing_ tells the caller the item vanished; reject then sets isDialogCancelled by
        // its usual rule.
        isRowMissing_ = true;
        warnRowDeleted(state_);
        return reject();
    case ItemCheck::Saved:
        // The saved item's number is left in state_.keys for the caller, and the dialog counts as
        // not cancelled.
        state_.keys.itemNumber = result.itemNumber;
        state_.keys.isDialogCancelled = false;
        if (!isAdding_) {
            return accept();
        }
        // In add mode the dialog stays open and the saved item joins lstItems.
        return addedItem(TrimBlanks(typedNumber), result.itemNumber);
    }
}

// Each pass saves the same entry; while the outcome is a question the user answers yes to, the
// loop saves again with that answer carried in entry. Any other outcome, or a no, goes to
// finishSave.
void ItemDialog::okClicked() {
    ItemEntry entry = typedEntry();
    for (;;) {
        const ItemSaveResult result = saveItem(state_.company(), entry);
        if (!goesOnAfterQuestion(result.outcome, entry)) {
            return finishSave(result, entry.typedNumber);
        }
    }
}

// Lists a saved item in the order of the right-aligned numbers: a shorter number, with more
// blanks before it, comes first.
void ItemDialog::addedItem(const QString& number, qint64 itemNumber) {
    // Padding on the left to 20 characters makes plain text order follow the right-aligned
    // display: 12 becomes 18 blanks then 12 and sorts before 345 with its 17 blanks, as the
    // comment above says.
    QString typed = number;
    const QString padded = PadText(typed, kItemNumberLength, QStringLiteral("L"));
    // upper_bound puts a number equal to one already listed after it, and the same index is used
    // for lstItems, keeping both sequences parallel.
    const auto at =
        std::upper_bound(sortNumbers_.begin(), sortNumbers_.end(), padded, textSortsBefore);
    const int row = int(at - sortNumbers_.begin());
    sortNumbers_.insert(at, padded);
    // Row 0 is N/A and -1 is no selection; both give an empty column, while row r > 0 reads
    // colors_ or sizes_ at r - 1.
    const int color = lstColors->currentRow();
    const int size = lstSizes->currentRow();
    auto* entry = new QListWidgetItem(
        addedItemRowText(number, color > 0 ? colors_[std::size_t(color - 1)].colorCode : QString(),
                         size > 0 ? sizes_[std::size_t(size - 1)].description : QString()));
    entry->setData(Qt::UserRole, itemNumber);
    lstItems->insertItem(row, entry);
    lstItems->setCurrentRow(row);
    displayItemsAdded();
    // Focus returns to the item number, fully selected, so the next item can be typed over it.
    txtItemNumber->setFocus();
    txtItemNumber->selectAll();
}

QListWidget* ItemDialog::listOf(ColorSizeKind kind) const {
    return kind == ColorSizeKind::Color ? lstColors : lstSizes;
}

QString ItemDialog::titleOf(ColorSizeKind kind) const {
    return kind == ColorSizeKind::Color ? state_.options.colorCategoryTitle
                                        : state_.options.sizeCategoryTitle;
}

// A reference into state_.keys, so callers can set the key a ColorSizeDialog works on.
qint64& ItemDialog::keyOf(ColorSizeKind kind) {
    return kind == ColorSizeKind::Color ? state_.keys.colorNumber : state_.keys.sizeNumber;
}

// Reads only the list of the kind given and redraws it with the key selected; a refused read
// leaves the list as it was.
void ItemDialog::reload(ColorSizeKind kind, qint64 key) {
    const bool isColor = kind == ColorSizeKind::Color;
    std::vector<ColorEntry> colors;
    std::vector<SizeEntry> sizes;
    if (!readCompanyForWindow(state_, *this, [&colors, &sizes, isColor](Database& db) {
            if (isColor) {
                colors = activeColors(db);
            } else {
                sizes = activeSizes(db);
            }
        })) {
        return;
    }
    if (isColor) {
        showColors(std::move(colors));
    } else {
        showSizes(std::move(sizes));
    }
    selectKey(listOf(kind), key);
}

void ItemDialog::addEntry(ColorSizeKind kind) {
    state_.keys.isDialogCancelled = false;
    ColorSizeDialog dialog(state_, ColorSizeEditMode::Add, kind, this);
    if (!dialog.load()) {
        return;
    }
    RunModal(state_, dialog);
    if (!state_.keys.isDialogCancelled) {
        reload(kind, keyOf(kind));
    }
}

// Change and Delete need an entry other than N/A; true when they refuse.
bool ItemDialog::refuseEntry(ColorSizeKind kind, const QString& verb) {
    const QString title = titleOf(kind);
    QListWidget* list = listOf(kind);
    if (!keyOfSelection(list)) {
        // The colour list's title has always had two blanks.
        state_.messages.warning(QStringLiteral("Select %1 first.").arg(title),
                                QStringLiteral("No %1%2Selected")
                                    .arg(title, kind == ColorSizeKind::Color
                                                    ? QStringLiteral("  ")
                                                    : QStringLiteral(" ")));
        return true;
    }
    // Row 0 is the N/A entry, which is not a stored colour or size.
    if (list->currentRow() == 0) {
        state_.messages.warning(QStringLiteral("Cannot %1 this entry.").arg(verb.toLower()),
                                QStringLiteral("Invalid %1 %2").arg(title, verb));
        return true;
    }
    return false;
}

void ItemDialog::changeEntry(ColorSizeKind kind) {
    if (refuseEntry(kind, QStringLiteral("Change"))) {
        return;
    }
    // refuseEntry has already made sure a key is selected, so the dereference holds.
    keyOf(kind) = *keyOfSelection(listOf(kind));
    state_.keys.isDialogCancelled = false;
    ColorSizeDialog dialog(state_, ColorSizeEditMode::Change, kind, this);
    // A failed load caused by a vanished entry warns and lists afresh, passing 0 rather than the
    // gone entry's key; other failures leave the list untouched.
    if (!dialog.load()) {
        if (dialog.isRowMissing()) {
            warnRowDeleted(state_);
            reload(kind, 0);
        }
        return;
    }
    RunModal(state_, dialog);
    // An entry that vanished while the dialog was open also lists afresh; otherwise a saved change
    // is listed again with its key selected.
    if (dialog.isRowMissing()) {
        reload(kind, 0);
    } else if (!state_.keys.isDialogCancelled) {
        reload(kind, keyOf(kind));
    }
}

void ItemDialog::deleteEntry(ColorSizeKind kind) {
    if (refuseEntry(kind, QStringLiteral("Delete"))) {
        return;
    }
    const QString title = titleOf(kind);
    QListWidget* list = listOf(kind);
    const qint64 key = *keyOfSelection(list);
    keyOf(kind) = key;
    const CatalogueRow row =
        kind == ColorSizeKind::Color ? CatalogueRow::Color : CatalogueRow::Size;
    const auto refuseInUse = [&] {
        state_.messages.warning(
            QStringLiteral("Cannot delete %1 associated with an item.").arg(title),
            QStringLiteral("Delete %1 Not Allowed").arg(title));
    };
    // deleteAfterAsking asks first and calls refuseInUse when the colour or size is still used by
    // an item.
    const std::optional<DeleteOutcome> outcome =
        deleteAfterAsking(state_, row, key, title, refuseInUse);
    if (outcome == DeleteOutcome::Gone) {
        return reload(kind, 0);
    }
    if (outcome == DeleteOutcome::Deleted) {
        // refuseEntry ruled out row 0, so position is at least 1 and position - 1 is a valid index
        // into colors_ or sizes_, keeping vector and list aligned.
        const int position = list->currentRow();
        delete list->takeItem(position);
        if (kind == ColorSizeKind::Color) {
            colors_.erase(colors_.begin() + (position - 1));
        } else {
            sizes_.erase(sizes_.begin() + (position - 1));
        }
        selectAfterRemoval(list, position);
    }
}

void ItemDialog::orderSizes() {
    // Reordering sizes needs its own right; without it only the access-denied message is shown.
    if (!state_.user.rights.allows(Right::AllowOrderSizes)) {
        showAccessDenied(state_.messages);
        return;
    }
    SizeOrderDialog dialog(state_, this);
    if (!dialog.load()) {
        return;
    }
    RunModal(state_, dialog);
    // Order changes only show with at least two sizes besides N/A: a count of 2 is N/A plus one
    // size, so nothing is reread.
    if (dialog.isSizeOrderChanged() && lstSizes->count() > 2) {
        reload(ColorSizeKind::Size, keyOfSelection(lstSizes).value_or(0));
    }
}

void ItemDialog::inventoryClicked() {
    // Available only in add mode, where the added-items panel is shown.
    const std::optional<qint64> item = keyOfSelection(lstItems);
    if (!item) {
        state_.messages.warning(QStringLiteral("No item to add inventory."),
                                QStringLiteral("No Items"));
        return;
    }
    state_.keys.itemNumber = *item;
    std::optional<ItemNames> names;
    std::optional<ItemRecord> record;
    std::optional<qint64> first;
    // Names, record and first transaction come from one read, so the choice below is made on a
    // consistent view.
    if (!readCompanyForWindow(state_, *this, [&names, &record, &first, item = *item](Database& db) {
            names = readItemNames(db, item);
            record = readItem(db, item);
            first = InventoryLedger(db).firstTransaction(item);
        })) {
        return;
    }
    // An item gone meanwhile is warned about and dropped from lstItems along with its sortNumbers_
    // entry.
    if (!names || !record) {
        warnRowDeleted(state_);
        return removeAddedRow(lstItems->currentRow());
    }
    // The heading is the item number and style, then size and colour, each only when not empty.
    QString heading = names->displayItemNumber + QLatin1Char(' ') + names->style;
    for (const QString& part : {names->size, names->color}) {
        if (!part.isEmpty()) {
            heading += QLatin1Char(' ') + part;
        }
    }
    // A tracked item changes its first transaction; an untracked one, or a tracked one without
    // any, gets a new one. Tracking is written with the transaction, never before it.
    const bool changing = record->trackInventory && first;
    state_.keys.editMode = changing ? EditMode::Change : EditMode::Add;
    if (changing) {
        state_.keys.transactionNumber = *first;
    }
    InventoryTransactionDialog dialog(state_, heading, this);
    if (dialog.load()) {
        RunModal(state_, dialog);
    } else if (dialog.isRowMissing()) {
        warnRowDeleted(state_);
    }
    // The dialog only exists in add mode, so resetting to Add restores the mode it was opened with
    // before inventoryClicked switched it.
    state_.keys.editMode = EditMode::Add;
    if (state_.keys.isDialogCancelled) {
        return;
    }
    // A second read fetches the updated count; if the item is gone by then, the count read before
    // the dialog is shown.
    std::optional<ItemRecord> counted;
    if (readCompanyForWindow(state_, *this, [&counted, item = *item](Database& db) {
            counted = readItem(db, item);
        })) {
        lstItems->currentItem()->setText(
            inventoryItemRowText(*names, counted.value_or(*record).inventory));
    }
}

void ItemDialog::deleteInventoryClicked() {
    const std::optional<qint64> item = keyOfSelection(lstItems);
    if (!item) {
        state_.messages.warning(QStringLiteral("No item to delete inventory."),
                                QStringLiteral("No Items"));
        return;
    }
    state_.keys.itemNumber = *item;
    // Only the item's first transaction is looked up; with none there is nothing to delete.
    std::optional<qint64> first;
    if (!readCompanyForWindow(state_, *this, [&first, item = *item](Database& db) {
            first = InventoryLedger(db).firstTransaction(item);
        })) {
        return;
    }
    if (!first) {
        state_.messages.warning(QStringLiteral("No inventory to delete."),
                                QStringLiteral("No Item Inventory"));
        return;
    }
    if (!state_.messages.question(QStringLiteral("Are you sure you want to delete the inventory?"),
                                  QStringLiteral("Delete Inventory?"))) {
        return;
    }
    // The deletion runs on the company database with Tracking::Stop; a false result is reported as
    // the transaction deleted meanwhile.
    if (!InventoryLedger(state_.company())
             .deleteTransaction(*first, InventoryLedger::Tracking::Stop)) {
        warnRowDeleted(state_);
        return;
    }
    std::optional<ItemNames> names;
    // The row is redrawn without a count only when the item's names can still be read.
    if (readCompanyForWindow(
            state_, *this,
            [&names, item = *item](Database& db) { names = readItemNames(db, item); }) &&
        names) {
        lstItems->currentItem()->setText(inventoryItemRowText(*names, std::nullopt));
    }
}

void ItemDialog::deleteItemClicked() {
    const std::optional<qint64> item = keyOfSelection(lstItems);
    if (!item) {
        state_.messages.warning(QStringLiteral("No item to delete."), QStringLiteral("No Items"));
        return;
    }
    // Another user may have sold the item meanwhile.
    if (deleteAfterAsking(state_, CatalogueRow::Item, *item, QStringLiteral("Item"),
                          [this] { warnItemOnOrder(state_); })) {
        // Because sortNumbers_ and lstItems are parallel, the current row's index removes the
        // matching entry from both.
        removeAddedRow(lstItems->currentRow());
    }
}

// Keeps the invariant that sortNumbers_ has one entry per lstItems row at the same index, then
// reselects a row and recounts.
void ItemDialog::removeAddedRow(int row) {
    delete lstItems->takeItem(row);
    sortNumbers_.erase(sortNumbers_.begin() + row);
    selectAfterRemoval(lstItems, row);
    displayItemsAdded();
}

void ItemDialog::reject() {
    // A change dialog always reports cancelled here, since a saved change leaves through accept.
    // An add dialog reports cancelled only when no added item remains: two items added and then
    // both deleted count as cancelled, while one still listed does not.
    state_.keys.isDialogCancelled = !isAdding_ || lstItems->count() == 0;
    QDialog::reject();
}

} // namespace ovra
