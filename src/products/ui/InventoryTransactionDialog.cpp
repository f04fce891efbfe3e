/*
 * Lets the user enter one inventory transaction's date, quantity, description and cost, either for
 * a new row on the current item or for an existing row. The constructor builds the form and marks
 * the dialog cancelled. load then fills the boxes from a read run beside the window: today's date
 * and zeros for an add, the stored values for a change. okClicked passes the typed text through
 * checkInventoryEntry. On a failed check it names the problem and focuses the box at fault;
 * otherwise it saves through InventoryLedger, and only then clears the cancelled flag and accepts.
 * After the dialog closes, the caller reads isRowMissing and savedQuantity.
 */
#include "products/ui/InventoryTransactionDialog.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/AmountBox.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/TypedLength.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/InventoryEntryCheck.h"
#include "products/InventoryLedger.h"
#include "products/ui/CatalogueMessages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovra {

namespace {

// The most characters each box accepts, as given to makeLimitedBox.
constexpr int kDateLength = 20;
constexpr int kQuantityLength = 6;
constexpr int kDescriptionLength = 60;
constexpr int kCostLength = 10;

// The message text and window title for one failed entry check. Both are plain C strings that the
// caller converts with fromUtf8.
struct Refusal {
    const char* text;
    const char* title;
};

// Maps a failing check to its message. okClicked calls this only when the check is not Passed, so
// the empty pair at the end is not shown from there.
Refusal refusalOf(InventoryEntryCheck check) {
    switch (check) {
    case InventoryEntryCheck::NoDate:
        return {"Must enter inventory transaction date.", "No Inventory Transaction Date"};
    case InventoryEntryCheck::InvalidDate:
        return {"Inventory transaction date is not a valid date format.",
                "Invalid Inventory Transaction Date"};
    case InventoryEntryCheck::NoDescription:
        return {"Enter Transaction Description.", "No Description Entered"};
    case InventoryEntryCheck::InvalidCost:
        return {kEnterAnAmountText, "Invalid Cost"};
    case InventoryEntryCheck::CostTooHigh:
        return {"Cost must be less than 1,000,000.00", "Invalid Cost"};
    case InventoryEntryCheck::NegativeCost:
        return {"Cost cannot be negative.", "Invalid Cost"};
    case InventoryEntryCheck::ZeroQuantity:
        return {"Quantity cannot be zero.", "Zero Quantity"};
    // A negative quantity must carry zero cost. The text sends the user to the transaction that
    // brought the stock in.
    case InventoryEntryCheck::CostNotZero:
        return {"Cost must be zero for negative quantities.\n\n"
                "Change cost for original inventory transaction if necessary.",
                "Cost Must be Zero"};
    case InventoryEntryCheck::Passed:
        break;
    }
    return {"", ""};
}

} // namespace

InventoryTransactionDialog::InventoryTransactionDialog(AppState& state, const QString& itemText,
                                                       QWidget* parent)
    : QDialog(parent), state_(state), isAdding_(state.keys.editMode == EditMode::Add) {
    setObjectName(QStringLiteral("frmInventoryTran"));
    setWindowTitle(QStringLiteral("Update Inventory Transaction"));
    // The title bar is shown without its close button, so the dialog's own buttons are how it
    // ends.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblItem = makeBoldLabel(QStringLiteral("lblItem"), this, QStringLiteral("Item:"));
    lblItemDescription = makeNamed<QLabel>(QStringLiteral("lblItemDescription"), this,
                                           QStringLiteral("Item Description"));
    lblTransactionDate = makeBoldLabel(QStringLiteral("lblTransactionDate"), this,
                                       QStringLiteral("Transaction Date:"));
    txtTranDate = makeLimitedBox(QStringLiteral("txtTranDate"), this, kDateLength);
    lblQuantity = makeBoldLabel(QStringLiteral("lblQuantity"), this, QStringLiteral("Quantity:"));
    txtQuantity = makeLimitedBox(QStringLiteral("txtQuantity"), this, kQuantityLength);
    // A whole number: "0.4" or "12abc" would otherwise be stored as 0 or 12.
    limitTypedLength(txtQuantity, kQuantityLength, QStringLiteral("-?[0-9]*"));
    lblDescription =
        makeBoldLabel(QStringLiteral("lblDescription"), this, QStringLiteral("Description:"));
    txtDescription = makeLimitedBox(QStringLiteral("txtDescription"), this, kDescriptionLength);
    // The box is about 45 average characters wide, though it accepts up to 60.
    txtDescription->setMinimumWidth(txtDescription->fontMetrics().averageCharWidth() * 45);
    lblCost = makeBoldLabel(QStringLiteral("lblCost"), this, QStringLiteral("Cost:"));
    txtCost = makeLimitedBox(QStringLiteral("txtCost"), this, kCostLength);
    lblOptional =
        makeNamed<QLabel>(QStringLiteral("lblOptional"), this, QStringLiteral("(Optional)"));
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    // The date, quantity and cost boxes are capped at about 16 average characters, so column 1
    // stays narrow while the description and the item heading span columns 1 and 2.
    const int shortBox = txtCost->fontMetrics().averageCharWidth() * 16;
    for (QLineEdit* box : {txtTranDate, txtQuantity, txtCost}) {
        box->setMaximumWidth(shortBox);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblItem, 0, 0);
    layout->addWidget(lblItemDescription, 0, 1, 1, 2);
    layout->addWidget(lblTransactionDate, 1, 0);
    layout->addWidget(txtTranDate, 1, 1);
    layout->addWidget(lblQuantity, 2, 0);
    layout->addWidget(txtQuantity, 2, 1);
    layout->addWidget(lblDescription, 3, 0);
    layout->addWidget(txtDescription, 3, 1, 1, 2);
    layout->addWidget(lblCost, 4, 0);
    layout->addWidget(txtCost, 4, 1);
    layout->addWidget(lblOptional, 4, 2);
    auto* buttons = makeSplitRow({}, {cmdOK, cmdCancel});
    layout->addLayout(buttons, 5, 0, 1, 3);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectTextOnFocus({txtTranDate, txtQuantity, txtDescription, txtCost});
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { okClicked(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Set before the dialog can close, so every way out except a successful save leaves the caller
    // seeing a cancel. Only okClicked clears it.
    state_.keys.isDialogCancelled = true;
    SetColors(state_.options, *this, {lblItemDescription, lblOptional},
              {lblItem, lblTransactionDate, lblQuantity, lblDescription, lblCost});
    lblItemDescription->setText(itemText);
}

// The read lambda captures copies of the mode and both keys rather than the dialog. The outcome
// comes back through first and row.
bool InventoryTransactionDialog::load() {
    std::optional<qint64> first;
    std::optional<InventoryTransaction> row;
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&first, &row, isAdding = isAdding_, item = state_.keys.itemNumber,
                               transaction = state_.keys.transactionNumber](Database& db) {
                                  InventoryLedger ledger(db);
                                  // An add needs to know only whether the item has any transaction
                                  // yet. A change needs the whole stored row.
                                  if (isAdding) {
                                      first = ledger.firstTransaction(item);
                                  } else {
                                      row = ledger.readTransaction(transaction);
                                  }
                              }) != OpeningRead::Read) {
        return false;
    }
    if (isAdding_) {
        txtTranDate->setText(FormatShortDate(GetToday(state_.clock)));
        txtQuantity->setText(QStringLiteral("0"));
        // Only an item's first transaction is offered the description Beginning Inventory; later
        // adds start blank.
        if (!first) {
            txtDescription->setText(QStringLiteral("Beginning Inventory"));
        }
        showAmount(txtCost, QStringLiteral("0.00"));
        return true;
    }
    // For a change, an absent row means it was deleted. load returns false with isRowMissing set,
    // and the caller gives the warning.
    if (!row) {
        isRowMissing_ = true;
        return false;
    }
    txtTranDate->setText(FormatShortDate(row->entry.date));
    txtQuantity->setText(QString::number(row->entry.quantity));
    txtDescription->setText(row->entry.description);
    showStoredAmount(txtCost, row->entry.cost, FormatAmount(row->entry.cost));
    return true;
}

void InventoryTransactionDialog::okClicked() {
    // The check receives the raw texts, the cost already parsed from its box, and today's date. It
    // returns the parsed entry, one check result and a separate flag for a date later than today.
    const InventoryEntryResult result =
        checkInventoryEntry({txtTranDate->text(), txtQuantity->text(), txtDescription->text(),
                             readAmountBox(txtCost, state_.options.currencySymbol, kCentDecimals)},
                            GetToday(state_.clock));
    // A later date only warns. The warning is shown before any refusal and does not stop the save.
    if (result.laterThanToday) {
        state_.messages.warning(
            QStringLiteral("Warning: Inventory transaction date later than today's date."),
            QStringLiteral("Inventory Transaction Date Warning"));
    }
    if (result.check != InventoryEntryCheck::Passed) {
        const Refusal refusal = refusalOf(result.check);
        state_.messages.warning(QString::fromUtf8(refusal.text), QString::fromUtf8(refusal.title));
        // Focus moves to the box at fault. Every cost check (InvalidCost, CostTooHigh,
        // NegativeCost, CostNotZero) falls to the default branch and focuses the cost box.
        switch (result.check) {
        case InventoryEntryCheck::NoDate:
        case InventoryEntryCheck::InvalidDate:
            txtTranDate->setFocus();
            break;
        case InventoryEntryCheck::NoDescription:
            txtDescription->setFocus();
            break;
        case InventoryEntryCheck::ZeroQuantity:
            txtQuantity->setFocus();
            break;
        default:
            txtCost->setFocus();
            break;
        }
        return;
    }
    InventoryEntry entry = result.entry;
    InventoryLedger ledger(state_.company());
    if (isAdding_) {
        // Only an add trims blanks from the description; a change saves the description as the
        // check returned it.
        entry.description = TrimBlanks(entry.description);
        const std::optional<qint64> added = ledger.addTransaction(state_.keys.itemNumber, entry);
        // No key back means the item is gone. The dialog warns here itself and rejects, leaving
        // isDialogCancelled set, and isRowMissing tells the caller to relist without warning
        // again.
        if (!added) {
            isRowMissing_ = true;
            warnRowDeleted(state_);
            reject();
            return;
        }
        // The new row's key is left for the window to select after the dialog closes.
        state_.keys.transactionNumber = *added;
    } else if (!ledger.changeTransaction(state_.keys.transactionNumber, entry)) {
        isRowMissing_ = true;
        warnRowDeleted(state_);
        reject();
        return;
    }
    // Kept for the caller, which compares it with the old quantity to decide whether the item's
    // count needs redrawing.
    savedQuantity_ = entry.quantity;
    // Cleared just before accept, so the caller sees a save only when the ledger write succeeded.
    state_.keys.isDialogCancelled = false;
    accept();
}

} // namespace ovra
