/*
 * A modal dialog that edits one order's paid line, invoice terms and special notes. The
 * constructor marks the dialog as cancelled, and only a successful save in okClicked clears that,
 * so the caller can read state_.keys.isDialogCancelled after it closes. load must run before the
 * dialog is shown: it fills the boxes from the database and returns false when the company cannot
 * be read.
 */
#include "receipts/ui/CustomizeReceiptDialog.h"

#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "core/ui/BoldText.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/StoredTextBox.h"
#include "core/ui/TypedLength.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "receipts/ReceiptChanges.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Maximum number of characters that can be typed in the paid line and invoice terms boxes.
constexpr int kTextLength = 100;
constexpr int kTwipsPerPixel = 15;
// Twip sizes converted to pixels: 6615 / 15 = 441 wide, and 1605 / 15 = 107 tall for the notes.
constexpr int kBoxWidth = 6615 / kTwipsPerPixel;
constexpr int kNotesHeight = 1605 / kTwipsPerPixel;

} // namespace

CustomizeReceiptDialog::CustomizeReceiptDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state) {
    setObjectName(QStringLiteral("frmCustomizeReceipt"));
    setWindowTitle(QStringLiteral("Customize Receipt or Invoice"));
    // Stays set through Cancel, closing the window or a failed save.
    state_.keys.isDialogCancelled = true;

    const auto label = [this](const char* name, const char* caption) {
        return makeNamed<QLabel>(QLatin1String(name), this, QLatin1String(caption));
    };
    QLabel* lblPaidLine = label("lblPaidLine", "Paid Line:");
    QLabel* lblBlankReceipt =
        label("lblBlankReceipt", "Leave blank for default Receipt Paid Line in Options");
    QLabel* lblInvoiceTerms = label("lblInvoiceTerms", "Invoice Terms:");
    QLabel* lblBlankInvoice =
        label("lblBlankInvoice", "Leave blank for default Invoice Terms in Options");
    QLabel* lblSpecialNotes =
        label("lblSpecialNotes", "Special Notes displayed on the Receipt or Invoice:");
    for (QLabel* bold : {lblPaidLine, lblInvoiceTerms, lblSpecialNotes}) {
        setBold(bold, true);
    }
    for (QLabel* hint : {lblBlankReceipt, lblBlankInvoice}) {
        hint->setAlignment(Qt::AlignHCenter);
    }
    txtPaidLine = makeNamed<QLineEdit>(QStringLiteral("txtPaidLine"), this);
    txtInvoiceTerms = makeNamed<QLineEdit>(QStringLiteral("txtInvoiceTerms"), this);
    for (QLineEdit* box : {txtPaidLine, txtInvoiceTerms}) {
        limitTypedLength(box, kTextLength);
        box->setMinimumWidth(kBoxWidth);
    }
    txtNotes = makeNotesBox(QStringLiteral("txtNotes"), this);
    txtNotes->setMinimumHeight(kNotesHeight);
    lblPaidLine->setBuddy(txtPaidLine);
    lblInvoiceTerms->setBuddy(txtInvoiceTerms);
    lblSpecialNotes->setBuddy(txtNotes);

    // Neither button is the default: Enter in the notes starts a new line.
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    for (QPushButton* button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
    }

    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             lblPaidLine, txtPaidLine, lblBlankReceipt, lblInvoiceTerms, txtInvoiceTerms,
             lblBlankInvoice, lblSpecialNotes, txtNotes}) {
        layout->addWidget(widget);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // Fixes the dialog at the size its layout needs, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetColors(state_.options, *this, {lblBlankReceipt, lblBlankInvoice},
              {lblPaidLine, lblInvoiceTerms, lblSpecialNotes});
    selectTextOnFocus({txtPaidLine, txtInvoiceTerms, txtNotes});
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomizeReceiptDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The order number is captured when load runs. Any result other than Read returns false and leaves
// the boxes empty. If no texts are stored for the order, the boxes also stay empty, but load still
// returns true.
bool CustomizeReceiptDialog::load() {
    std::optional<ReceiptTexts> stored;
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&stored, order = state_.keys.orderNumber](Database& db) {
                                  stored = readReceiptTexts(db, order);
                              }) != OpeningRead::Read) {
        return false;
    }
    if (stored) {
        txtPaidLine->setText(stored->paidLine);
        txtInvoiceTerms->setText(stored->invoiceTerms);
        showStoredText(txtNotes, stored->specialNotes, QStringLiteral("Special Notes"),
                       state_.messages);
    }
    return true;
}

// If the order cannot be saved because it is not found, a warning is shown and the dialog is
// rejected, so it stays marked as cancelled. Blank boxes are saved as blank.
void CustomizeReceiptDialog::okClicked() {
    const ReceiptTexts typed{txtPaidLine->text(), txtInvoiceTerms->text(), boxText(txtNotes)};
    if (!saveReceiptTexts(state_.company(), state_.keys.orderNumber, typed)) {
        state_.messages.warning(QStringLiteral("Order Number is not on database."),
                                QStringLiteral("Order Number Not Found"));
        reject();
        return;
    }
    state_.keys.isDialogCancelled = false;
    accept();
}

} // namespace ovra
