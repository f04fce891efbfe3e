/*
 * Builds and runs the order dialog's line editor. An item is chosen by typed number, by the
 * picker's line, style and item lists, or by one of twenty quick item buttons. A typed or quick
 * item is shown through the picker, and a picked item fills the price and inventory label.
 * startAdd and startChange set the mode and open the editor through the host. okClicked checks
 * quantity, price and item, asks the stock return questions, saves through the host's locked write
 * and hands the stored header amounts back with lineWritten; deleteSelectedLine takes the same
 * path for the order view's selected line.
 */
#include "orders/ui/OrderLineEditor.h"

#include "core/AppState.h"
#include "core/NumberFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/AmountBox.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/TabOrder.h"
#include "core/ui/TypedLength.h"
#include "orders/OrderPricing.h"
#include "orders/ui/DiscountDialog.h"
#include "orders/ui/FixedPitchHeadings.h"
#include "orders/ui/ItemPickerControls.h"
#include "orders/ui/OrderHeaderFrame.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueQueries.h"
#include "products/ui/CatalogueLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ovra {

namespace {

// Shown in the inventory label whenever no count applies: an item without inventory tracking, a
// new line, or an item number that was not found.
const QString kNotApplicable = QStringLiteral("N/A");

// "1,234" for the on-hand count, with a warning when it is below zero; "damaged" for a damaged
// count, which the line's save then refuses to change, naming it.
QString inventoryText(const ItemRecord& item) {
    // Untracked items show N/A rather than a count, even when a stored count exists.
    if (!item.trackInventory) {
        return kNotApplicable;
    }
    QString text = FormatStoredCount(item.inventory);
    // A missing count is treated as zero here, so only a stored count below zero, such as -2, gets
    // the warning appended.
    if (item.inventory.value_or(0) < 0) {
        text += QStringLiteral("      (WARNING: Negative Amount)");
    }
    return text;
}

} // namespace

// build must run before connectControls, which wires signals to the widgets build creates. load is
// not called here, so the titles, captions and sort box stay unfilled until the caller runs it.
OrderLineEditor::OrderLineEditor(AppState& state, OrderStore& store, const OrderHeaderFrame& header,
                                 OrderLineHost& host, QWidget* parent)
    : QGroupBox(QStringLiteral("Update Order Line"), parent), state_(state), store_(store),
      header_(header), host_(host) {
    setObjectName(QStringLiteral("fraUpdate"));
    build();
    connectControls();
}

void OrderLineEditor::build() {
    QWidget* frame = this;
    lblItemNumber =
        makeNamed<QLabel>(QStringLiteral("lblItemNumber"), frame, QStringLiteral("Item Number:"));
    txtItemNumber = makeLimitedBox(QStringLiteral("txtItemNumber"), frame, 20);
    cmdFind = makeNamed<QPushButton>(QStringLiteral("cmdFind"), frame, QStringLiteral("Find"));
    // The lists used below (lstLines, lstStyles, lstItems, cmbSortBy) belong to the picker; build
    // only places them in the layout and the tab order.
    picker_ = new ItemPickerControls(state_, state_.options.orderItemSortOrder, frame);
    lblSelectLine =
        makeNamed<QLabel>(QStringLiteral("lblSelectLine"), frame, QStringLiteral("Line"));
    lblSelectStyle =
        makeNamed<QLabel>(QStringLiteral("lblSelectStyle"), frame, QStringLiteral("Style"));
    lblSelectItem =
        makeNamed<QLabel>(QStringLiteral("lblSelectItem"), frame, QStringLiteral("Item"));
    // The item list's font is the fixed-pitch one. The color heading is set to it explicitly, and
    // the list's minimum width is measured in it so that 41 characters of list text fit.
    const QFont fixed = picker_->lstItems->font();
    lblUpdateItemNumber =
        fixedHeading("lblUpdateItemNumber", frame, QStringLiteral("Item Number"), 21);
    lblUpdateColor =
        colorHeading(QStringLiteral("lblUpdateColor"), frame, QStringLiteral("Color"), 5);
    lblUpdateColor->setFont(fixed);
    lblUpdateSize = fixedHeading("lblUpdateSize", frame, QStringLiteral("Size"), 12);
    // These headings sit over the item list's columns and go in the regular group, not the bold
    // one.
    regularText_ << lblUpdateItemNumber << lblUpdateColor << lblUpdateSize;
    lblSortBy = makeNamed<QLabel>(QStringLiteral("lblSortBy"), frame, QStringLiteral("Sort By:"));
    regularText_ << lblSortBy;
    picker_->lstItems->setMinimumWidth(textWidth(fixed, 41));
    lblQuickItemButtons = makeNamed<QLabel>(QStringLiteral("lblQuickItemButtons"), frame,
                                            QStringLiteral("Quick Item Buttons"));
    auto* quick = new QGridLayout;
    quick->addWidget(lblQuickItemButtons, 0, 0, 1, 2);
    // Twenty buttons fill two columns of ten below the heading in row 0. Button i goes to row 1 +
    // i % 10 and column i / 10, so i = 13 lands in row 4, column 1.
    for (int i = 0; i < int(cmdQuickItem.size()); ++i) {
        cmdQuickItem[i] = makeNamed<QPushButton>(indexedName("cmdQuickItem", i), frame);
        quick->addWidget(cmdQuickItem[i], 1 + i % 10, i / 10);
    }
    // Row 11, the first below the buttons, takes the spare height, so the buttons stay packed at
    // the top.
    quick->setRowStretch(11, 1);
    lblQuantity =
        makeNamed<QLabel>(QStringLiteral("lblQuantity"), frame, QStringLiteral("Quantity:"));
    // The digit box holds only a whole number or nothing. The return box, not a minus sign, marks
    // a returned item.
    txtQuantity = makeDigitBox(QStringLiteral("txtQuantity"), frame, 4);
    chkReturn =
        makeNamed<QCheckBox>(QStringLiteral("chkReturn"), frame, QStringLiteral("Item Returned"));
    lblPrice = makeNamed<QLabel>(QStringLiteral("lblPrice"), frame, QStringLiteral("Price:"));
    txtPrice = makeLimitedBox(QStringLiteral("txtPrice"), frame, 9);
    describeTypedLength(txtPrice, QStringLiteral("Price"),
                        amountLengthHint(state_.options.currencySymbol));
    txtPrice->setAlignment(Qt::AlignRight);
    lblInventoryTitle =
        makeNamed<QLabel>(QStringLiteral("lblInventoryTitle"), frame, QStringLiteral("Inventory:"));
    // Stays N/A until an item is picked.
    lblInventory = makeNamed<QLabel>(QStringLiteral("lblInventory"), frame, kNotApplicable);
    fraDiscount =
        makeNamed<QGroupBox>(QStringLiteral("fraDiscount"), frame, QStringLiteral("Discount"));
    cmdDiscountItem = makeNamed<QPushButton>(QStringLiteral("cmdDiscountItem"), fraDiscount,
                                             QStringLiteral("Item"));
    cmdDiscountOrder = makeNamed<QPushButton>(QStringLiteral("cmdDiscountOrder"), fraDiscount,
                                              QStringLiteral("Order"));
    lblAutomaticDiscount = makeNamed<QLabel>(QStringLiteral("lblAutomaticDiscount"), fraDiscount,
                                             QStringLiteral("Customer Discount:"));
    lblDiscountPct = makeNamed<QLabel>(QStringLiteral("lblDiscountPct"), fraDiscount);
    auto* discount = new QGridLayout(fraDiscount);
    discount->addWidget(cmdDiscountItem, 0, 0);
    discount->addWidget(cmdDiscountOrder, 0, 1);
    discount->addWidget(lblAutomaticDiscount, 1, 0);
    discount->addWidget(lblDiscountPct, 1, 1);
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), frame, QStringLiteral("OK"));
    cmdCancel =
        makeNamed<QPushButton>(QStringLiteral("cmdCancel"), frame, QStringLiteral("Cancel"));

    auto* find = new QHBoxLayout;
    find->addWidget(lblItemNumber);
    find->addWidget(txtItemNumber);
    find->addWidget(cmdFind);
    find->addStretch();
    auto* itemHeadings = new QHBoxLayout;
    itemHeadings->setSpacing(0);
    // The headings are indented by the list's text indent so they line up with the item text in
    // the list below.
    itemHeadings->setContentsMargins(kListTextIndent, 0, 0, 0);
    itemHeadings->addWidget(lblUpdateItemNumber);
    itemHeadings->addWidget(lblUpdateColor);
    itemHeadings->addWidget(lblUpdateSize);
    itemHeadings->addStretch();
    // The picker places its own lists in a grid around the labels and headings built here.
    QGridLayout* pickers =
        picker_->layOut(lblSelectLine, lblSelectStyle, lblSelectItem, itemHeadings, lblSortBy);
    auto* entry = new QGridLayout;
    entry->addWidget(lblQuantity, 0, 0);
    entry->addWidget(txtQuantity, 0, 1);
    entry->addWidget(chkReturn, 0, 2);
    entry->addWidget(lblPrice, 1, 0);
    entry->addWidget(txtPrice, 1, 1);
    entry->addWidget(lblInventoryTitle, 2, 0);
    entry->addWidget(lblInventory, 2, 1, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* lower = new QHBoxLayout;
    lower->addLayout(entry);
    lower->addStretch();
    lower->addWidget(fraDiscount);
    lower->addLayout(buttons);
    auto* left = new QVBoxLayout;
    left->addLayout(find);
    left->addLayout(pickers, 1);
    left->addLayout(lower);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addSpacing(8);
    columns->addLayout(quick);

    // A line is typed from its number to its quantity and price; the lists and the quick item
    // buttons, which a mouse uses, come after the line's own buttons.
    chainTabOrder({txtItemNumber, cmdFind, txtQuantity, chkReturn, txtPrice, cmdDiscountItem,
                   cmdDiscountOrder, cmdOK, cmdCancel, picker_->lstLines, picker_->lstStyles,
                   picker_->lstItems, picker_->cmbSortBy});
    // chainTabOrder ends at the sort box. The quick buttons are appended after it in index order,
    // so Tab from the sort box reaches button 0, then 1, and so on up to 19.
    QWidget* previous = picker_->cmbSortBy;
    for (QPushButton* button : cmdQuickItem) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }

    // The group box itself and the discount frame are listed with the labels. regularText() and
    // boldText() hand these two groups to whoever sets the editor's fonts.
    boldText_ << this << fraDiscount << lblItemNumber << lblSelectLine << lblSelectStyle
              << lblSelectItem << lblQuantity << lblPrice << lblInventoryTitle << lblInventory
              << lblQuickItemButtons << lblAutomaticDiscount << chkReturn;
    regularText_ << lblDiscountPct;
}

void OrderLineEditor::connectControls() {
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderLineEditor::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &OrderLineEditor::cancelClicked);
    connect(cmdFind, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderLineEditor::findClicked));
    // The keyboard finishes what a box is filled in for: a typed item number is looked up, a
    // quantity or price accepts the line.
    onEnterKey(txtItemNumber, reportingErrors(this, state_.messages, [this] { findClicked(); }));
    onEnterKey(txtQuantity, reportingErrors(this, state_.messages, [this] { okClicked(); }));
    onEnterKey(txtPrice, reportingErrors(this, state_.messages, [this] { okClicked(); }));
    // Each button's index is captured by value, so button i always looks up quick item i + 1 in
    // the options.
    for (int i = 0; i < int(cmdQuickItem.size()); ++i) {
        connect(cmdQuickItem[i], &QPushButton::clicked, this,
                reportingErrors(this, state_.messages, [this, i] { quickItemClicked(i); }));
    }
    connect(cmdDiscountItem, &QPushButton::clicked, this, &OrderLineEditor::itemDiscountClicked);
    connect(cmdDiscountOrder, &QPushButton::clicked, this, &OrderLineEditor::orderDiscountClicked);
    // A pick from the item list fills the price and inventory through itemPicked; a cleared list
    // empties them through itemsCleared.
    connect(picker_, &ItemPickerControls::itemPicked, this,
            reportingErrors(this, state_.messages, &OrderLineEditor::itemPicked));
    connect(picker_, &ItemPickerControls::itemsCleared, this, &OrderLineEditor::itemsCleared);
    // Focus entering these boxes selects their text, so typing replaces the old value.
    selectTextOnFocus({txtItemNumber, txtPrice, txtQuantity});
}

// Reads only from the options, so calling it again refreshes the headings, captions and sort box
// after the options change.
void OrderLineEditor::load() {
    const OptionValues& values = state_.options;
    lblSelectLine->setText(values.lineCategoryTitle);
    lblSelectStyle->setText(values.styleCategoryTitle);
    lblUpdateColor->setText(values.colorCategoryTitle);
    lblUpdateSize->setText(values.sizeCategoryTitle);
    LoadButtons();
    picker_->fillSortBox();
}

void OrderLineEditor::LoadButtons() {
    for (int i = 0; i < int(cmdQuickItem.size()); ++i) {
        // Captions in the options are numbered from 1, so button 0 takes caption 1 and button 19
        // takes caption 20. Padding is trimmed off.
        cmdQuickItem[i]->setText(state_.options.quickItemCaptions[i + 1].trimmed());
    }
}

void OrderLineEditor::UpdateMode() {
    // Both start methods call this. The title follows lineEditMode_, and the discount label is
    // read from the host at each opening rather than once at load.
    setTitle(lineEditMode_ == EditMode::Add ? QStringLiteral("Add Order Line")
                                            : QStringLiteral("Change Order Line"));
    lblDiscountPct->setText(
        FormatPicture(host_.customerDiscount().asNumber(), QStringLiteral("#0.00")) +
        QLatin1Char('%'));
    host_.showLineEditor();
}

// ---- Lines ----

void OrderLineEditor::startAdd() {
    // The lines are read before the editor shows: refused, the order view stays as it was.
    if (!picker_->loadLines()) {
        return;
    }
    // The mode is set before UpdateMode, which titles the frame from it.
    lineEditMode_ = EditMode::Add;
    UpdateMode();
    picker_->clearStylesAndItems();
    txtItemNumber->clear();
    lblInventory->setText(kNotApplicable);
    // A new line starts at a zero price and a quantity of one, not marked as a return.
    showAmount(txtPrice, QStringLiteral("0.00"));
    txtQuantity->setText(QStringLiteral("1"));
    chkReturn->setChecked(false);
    // Add mode has no earlier values; okClicked compares them only when changing a line.
    lineBeforeChange_.reset();
    // Every new line starts where its item is named, whatever box the last line ended in.
    txtItemNumber->setFocus(Qt::OtherFocusReason);
}

void OrderLineEditor::startChange(const OrderLineRecord* line) {
    std::optional<ItemRecord> item;
    // With no line, item stays empty and the inactive warning below is shown. A refused read just
    // returns.
    if (line && !readItemBeside(line->itemNumber, item)) {
        return;
    }
    // An item that no longer exists is treated like an inactive one: the editor does not open for
    // either.
    if (!item || !item->active) {
        state_.messages.warning(QStringLiteral("Cannot change inactive item."),
                                QStringLiteral("Inactive Item"));
        return;
    }
    lineEditMode_ = EditMode::Change;
    UpdateMode();
    // The picker is moved to the line's item first. The stored price and quantity are shown after
    // that, so the boxes end up holding the line's own values.
    picker_->showItem(item->lineNumber, item->styleNumber, item->itemNumber);
    // Kept so that OK with nothing changed goes back to the order view without a write.
    lineBeforeChange_ = LineValues{line->itemNumber, line->quantity, line->price};
    showStoredAmount(txtPrice, line->price,
                     FormatPicture(line->price, QStringLiteral("##,##0.00")));
    // Returns are stored as negative quantities. A stored -3 checks Item Returned and shows 3,
    // which okClicked turns back into -3.
    chkReturn->setChecked(line->quantity < 0);
    txtQuantity->setText(QString::number(std::abs(line->quantity)));
}

void OrderLineEditor::deleteSelectedLine() {
    const std::optional<int> lineNumber = host_.selectedOrderLine();
    if (!lineNumber) {
        state_.messages.warning(QStringLiteral("No order line to delete."),
                                QStringLiteral("No Order Line"));
        return;
    }
    const qint64 order = state_.keys.orderNumber;
    std::vector<OrderLineRecord> stored;
    // The stored lines are reread. A selected line that is not among them is skipped without any
    // message and without the question.
    if (!readCompanyForWindow(state_, *this,
                              [&stored, order](Database& db) { stored = orderLines(db, order); })) {
        return;
    }
    const bool isStored = std::any_of(stored.begin(), stored.end(), [&](const OrderLineRecord& l) {
        return l.lineNumber == *lineNumber;
    });
    if (!isStored || !state_.messages.question(
                         QStringLiteral("Are you sure you want to delete the selected order line?"),
                         QStringLiteral("Delete Order Line?"))) {
        return;
    }
    // The return questions are answered before the write runs; the answers go into deleteLine
    // together with the header's pricing.
    const ReturnAnswers answers =
        askReturnQuestions(store_.stockChangesOfDelete(order, *lineNumber));
    std::optional<HeaderAmounts> amounts;
    if (host_.writeUnderLock(
            [&] {
                amounts = store_.deleteLine(order, *lineNumber, answers, host_.headerPricing());
            },
            QStringLiteral("The line was not deleted."))) {
        // Only a write that went through refreshes the view. The amounts can still be empty, which
        // means the order has gone.
        host_.lineWritten(amounts);
    }
}

ReturnAnswers OrderLineEditor::askReturnQuestions(const std::vector<StockChange>& changes) {
    ReturnAnswers answers;
    // Each change asks only its own kind of question, so if two changes ask the same kind, the
    // later answer is kept. Changes with any other question ask nothing and leave the answers as
    // ReturnAnswers starts them.
    for (const StockChange& change : changes) {
        if (change.question == StockQuestion::SubtractReturns) {
            answers.subtractReturns = state_.messages.question(
                QLatin1String(kSubtractReturnsText), QLatin1String(kSubtractReturnsTitle));
        } else if (change.question == StockQuestion::AddReturns) {
            answers.addReturns = state_.messages.question(QLatin1String(kAddReturnsText),
                                                          QLatin1String(kAddReturnsTitle));
        }
    }
    return answers;
}

void OrderLineEditor::okClicked() {
    // A digit box: its text is a whole number or empty.
    const qint64 typedQuantity = txtQuantity->text().toLongLong();
    // toLongLong gives 0 for empty text, so an empty box and a typed 0 are refused alike.
    if (typedQuantity < 1) {
        state_.messages.warning(QStringLiteral("Quantity must be greater than 0."),
                                QStringLiteral("Invalid Quantity"));
        txtQuantity->setFocus();
        return;
    }
    const BoxAmount typedPrice =
        readAmountBox(txtPrice, state_.options.currencySymbol, kCentDecimals);
    // A missing amount has two causes: text that is not an amount, or a box left empty for a
    // damaged stored price. In the second case, damagedPrice_ names that price again.
    if (!typedPrice.amount) {
        if (typedPrice.typed) {
            state_.messages.warning(QLatin1String(kEnterAnAmountText),
                                    QStringLiteral("Invalid Price"));
        } else {
            warnDamagedPrice(damagedPrice_);
        }
        txtPrice->setFocus();
        return;
    }
    const Currency price = *typedPrice.amount;
    if (price > kHighestItemPrice) {
        state_.messages.warning(QStringLiteral("Price must be less than $100,000."),
                                QStringLiteral("Price Exceeds Limit"));
        txtPrice->setFocus();
        return;
    }
    // Unlike the box checks, a missing item leaves the focus where it was.
    const std::optional<qint64> item = picker_->selectedItem();
    if (!item) {
        state_.messages.warning(QStringLiteral("Select item."),
                                QStringLiteral("Item Not Selected"));
        return;
    }
    // The picked item becomes the current item in the shared keys before any write is tried, and
    // stays so even if the save is refused.
    state_.keys.itemNumber = *item;
    // For example, 3 typed with Item Returned checked gives -3.
    const qint64 quantity = typedQuantity * (chkReturn->isChecked() ? -1 : 1);
    const LineValues values{*item, quantity, price};
    // lineNumber starts empty, which marks a new line; change mode fills it below from the order
    // view's selection.
    LineEntry entry{std::nullopt, *item, quantity, price, header_.headerCopies()};
    if (lineEditMode_ != EditMode::Add) {
        // Only change mode compares against the values the line was opened with. An identical line
        // returns to the order view with no questions and no write.
        if (lineBeforeChange_ && isLineUnchanged(*lineBeforeChange_, values)) {
            host_.showOrderView();
            return;
        }
        entry.lineNumber = host_.selectedOrderLine();
    }
    const qint64 order = state_.keys.orderNumber;
    // The stock changes the save would make decide which return questions are asked, before the
    // locked write.
    const ReturnAnswers answers = askReturnQuestions(store_.stockChangesOfSave(order, entry));
    std::optional<OrderStore::SavedLine> saved;
    if (!host_.writeUnderLock(
            [&] { saved = store_.saveLine(order, entry, answers, host_.headerPricing()); },
            QStringLiteral("The line was not saved."))) {
        return;
    }
    // The write ran but stored no line because the order record was gone. The user is warned, and
    // the view gets no amounts.
    if (!saved) {
        warnRecordDeleted(state_, LockedRecord::Order);
    }
    host_.lineWritten(saved ? std::optional<HeaderAmounts>(saved->amounts) : std::nullopt);
}

void OrderLineEditor::cancelClicked() {
    host_.showOrderView();
}

void OrderLineEditor::itemsCleared() {
    txtItemNumber->clear();
    lblInventory->setText(kNotApplicable);
    // shownItem_ is emptied along with the list, so a later refused pick hands selectItemQuietly
    // no item.
    shownItem_.reset();
}

// Only a refused read returns false. An item that does not exist still returns true with item left
// empty, and callers check that themselves.
bool OrderLineEditor::readItemBeside(qint64 itemNumber, std::optional<ItemRecord>& item) {
    return readCompanyForWindow(
        state_, *this, [&item, itemNumber](Database& db) { item = readItem(db, itemNumber); });
}

void OrderLineEditor::itemPicked(qint64 itemNumber) {
    std::optional<ItemRecord> item;
    // Refused, the item list stays on the item whose price and count the editor shows.
    if (!readCompanyForChoice(
            state_, *this, [&item, itemNumber](Database& db) { item = readItem(db, itemNumber); },
            [this] { picker_->selectItemQuietly(shownItem_); })) {
        return;
    }
    // An item that is gone changes nothing, not even shownItem_.
    if (!item) {
        return;
    }
    // Recorded only after a successful read, so shownItem_ always names the item whose values are
    // on screen.
    shownItem_ = itemNumber;
    const bool retail = header_.isRetail();
    // Retail orders price from the retail list price, others from the wholesale one. An empty
    // price is a damaged stored one.
    const std::optional<Currency> listPrice = retail ? item->retailPrice : item->wholesalePrice;
    if (listPrice) {
        // The host's customer discount is applied to the list price before it is shown.
        showAmount(txtPrice, FormatPicture(customerPrice(*listPrice, host_.customerDiscount()),
                                           QStringLiteral("###,##0.00")));
    } else {
        // No price is worked out from a damaged one: the box stays empty until one is typed.
        damagedPrice_ = damagedPriceText(*item, retail);
        showDamagedAmount(txtPrice);
        // damagedPrice_ is kept so that okClicked can name the same price if OK is pressed with
        // the box still empty.
        warnDamagedPrice(damagedPrice_);
    }
    // The item number box is rewritten from the record, so a pick from the lists also shows the
    // item's number.
    txtItemNumber->setText(item->displayItemNumber.trimmed());
    lblInventory->setText(inventoryText(*item));
}

bool OrderLineEditor::findItem(const QString& typed) {
    std::optional<ItemRecord> item;
    // The lookup uses the number as users see and type it, not the internal item number.
    if (!readCompanyForWindow(state_, *this, [&item, typed](Database& db) {
            item = findItemByDisplayNumber(db, typed);
        })) {
        return false;
    }
    if (!item) {
        // Not found: lists, price and inventory are reset so the earlier item's price and count no
        // longer show.
        picker_->clearStylesAndItems();
        showAmount(txtPrice, QStringLiteral("0.00"));
        lblInventory->setText(kNotApplicable);
        state_.messages.warning(QStringLiteral("Item Number not on database!"),
                                QStringLiteral("Item Not Found"));
        txtItemNumber->setFocus();
        return false;
    }
    state_.keys.itemNumber = item->itemNumber;
    // Found: the picker is moved to the item's line, style and item.
    picker_->showItem(item->lineNumber, item->styleNumber, item->itemNumber);
    return true;
}

void OrderLineEditor::findClicked() {
    // Blank or space-only text is refused before any read.
    if (txtItemNumber->text().trimmed().isEmpty()) {
        state_.messages.warning(QStringLiteral("Enter Item Number!"),
                                QStringLiteral("No Item Number"));
        txtItemNumber->setFocus();
        return;
    }
    // Found, the focus is on Find as a click leaves it, whether the number was ended by Enter or
    // by the button: the next Tab goes on to the quantity.
    if (findItem(txtItemNumber->text())) {
        cmdFind->setFocus(Qt::OtherFocusReason);
    }
}

void OrderLineEditor::quickItemClicked(int index) {
    std::optional<ItemRecord> item;
    // Quick item numbers are numbered from 1, like their captions. A refused read or a missing
    // item does nothing, with no message here.
    if (!readItemBeside(state_.options.quickItemNumbers[index + 1], item) || !item) {
        return;
    }
    txtItemNumber->setText(item->displayItemNumber.trimmed());
    // Going through findItem with the item's shown number moves the picker the same way a typed
    // number would.
    findItem(txtItemNumber->text());
}

void OrderLineEditor::warnDamagedPrice(const QString& damaged) {
    state_.messages.warning(damaged + QStringLiteral("\n\nType the price of the line, or enter "
                                                     "it again in the item."),
                            QLatin1String(kDamagedPriceTitle));
}

void OrderLineEditor::itemDiscountClicked() {
    const std::optional<qint64> item = picker_->selectedItem();
    if (!item) {
        state_.messages.warning(QStringLiteral("Must select Item."),
                                QStringLiteral("No Item Selected"));
        return;
    }
    std::optional<ItemRecord> record;
    if (!readItemBeside(*item, record)) {
        return;
    }
    // A missing record gives the dialog a default Currency as its base. A record with a damaged
    // retail price gets a warning and no dialog.
    if (record && !record->retailPrice) {
        warnDamagedPrice(damagedPriceText(*record, true));
        return;
    }
    // The item discount always starts from the retail price, whether or not the order is retail.
    DiscountDialog dialog(state_, DiscountDialog::Kind::Item,
                          record ? *record->retailPrice : Currency(), this);
    RunModal(state_, dialog);
    // The dialog reports a cancel through state_.keys.isDialogCancelled, not through a return
    // value; only an accepted discount replaces the price.
    if (!state_.keys.isDialogCancelled) {
        showAmount(txtPrice, FormatPicture(dialog.result(), QStringLiteral("###,###,##0.00")));
        focusDiscountedPrice();
    }
}

void OrderLineEditor::orderDiscountClicked() {
    if (!picker_->selectedItem()) {
        state_.messages.warning(QStringLiteral("Must select Item."),
                                QStringLiteral("No Item Selected"));
        return;
    }
    // Besides a selected item, the order needs lines: the dialog's base is the merchandise amount
    // of the order's stored lines, reread from the database.
    if (!host_.hasOrderLines()) {
        state_.messages.warning(QStringLiteral("Must add order lines first."),
                                QStringLiteral("No Order Lines"));
        return;
    }
    std::vector<OrderLineRecord> lines;
    if (!readCompanyForWindow(state_, *this,
                              [&lines, order = state_.keys.orderNumber](Database& db) {
                                  lines = orderLines(db, order);
                              })) {
        return;
    }
    DiscountDialog dialog(state_, DiscountDialog::Kind::Order,
                          merchandiseAmount(pricedLines(lines)), this);
    RunModal(state_, dialog);
    if (!state_.keys.isDialogCancelled) {
        showAmount(txtPrice, orderDiscountPriceText(dialog.result()));
        focusDiscountedPrice();
    }
}

// The discount filled the price: the user checks it there, and Enter accepts the line.
void OrderLineEditor::focusDiscountedPrice() {
    txtPrice->setFocus(Qt::OtherFocusReason);
    txtPrice->selectAll();
}

} // namespace ovra
