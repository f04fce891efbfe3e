/*
 * Builds the payee edit dialog and runs its two steps: load reads the payee being changed before
 * the dialog shows, and okClicked saves through SavePayee and reports back through the shared
 * state. Add or change is fixed at construction from keys.editMode, so the caller sets the mode,
 * and for a change currentPayeeNumber, before constructing it. isDialogCancelled stays true unless
 * a save succeeds, which is how the caller tells a saved dialog from a closed one.
 */
#include "books/ui/PayeeDialog.h"

#include "books/Payees.h"
#include "books/ui/BookkeepingControls.h"
#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {
constexpr int kNameLength = 30;
} // namespace

PayeeDialog::PayeeDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), isAdding_(state.keys.editMode == EditMode::Add) {
    setObjectName(QStringLiteral("frmUpdatePayee"));
    setWindowTitle(QStringLiteral("Update Payee"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblPayee = makeBoldLabel(QStringLiteral("lblPayee"), this, QStringLiteral("Payee:"));
    txtPayee = makeLimitedBox(QStringLiteral("txtPayee"), this, kNameLength);
    // About 20 'M' widths wide, while the box itself accepts up to kNameLength characters.
    txtPayee->setMinimumWidth(txtPayee->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    const OptionFrame status = makeStatusFrame(this);
    fraStatus = status.frame;
    optStatus_0 = status.first;
    optStatus_1 = status.second;
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(lblPayee);
    nameRow->addWidget(txtPayee, 1);
    auto* buttons = makeSplitRow({fraStatus}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectTextOnFocus({txtPayee});
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { okClicked(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    state_.keys.isDialogCancelled = true;
    SetColors(state_.options, *this, {optStatus_0, optStatus_1}, {lblPayee, fraStatus});
    // Active is the default; load ticks optStatus_1 for an inactive payee.
    optStatus_0->setChecked(true);
    if (isAdding_) {
        // Cleared so no earlier payee's number is left here while adding; a saved add replaces it
        // with the new number.
        state_.books.currentPayeeNumber = 0;
    }
}

bool PayeeDialog::load() {
    // Nothing to read when adding: the box stays empty with Active ticked.
    if (isAdding_) {
        return true;
    }
    std::optional<PayeeRow> payee;
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&payee, number = state_.books.currentPayeeNumber](Database& db) {
                                  payee = ReadPayee(db, number);
                              }) != OpeningRead::Read) {
        return false;
    }
    // No row for the number means the payee was deleted; the caller warns.
    if (!payee) {
        isRowMissing_ = true;
        return false;
    }
    txtPayee->setText(payee->description);
    (payee->isActive ? optStatus_0 : optStatus_1)->setChecked(true);
    return true;
}

void PayeeDialog::okClicked() {
    // Number 0 asks SavePayee for a new payee; optStatus_0 ticked saves it active, as load shows
    // an active payee.
    const PayeeSaveResult result =
        SavePayee(state_.company(), isAdding_ ? 0 : state_.books.currentPayeeNumber,
                  txtPayee->text(), optStatus_0->isChecked());
    if (result.refusal) {
        state_.messages.warning(result.refusal->text, result.refusal->title);
        // A deleted payee cannot be saved again, so the dialog closes rejected with isRowMissing
        // set; any other refusal keeps it open with focus on the name to correct.
        if (*result.refusal == RecordDeletedRefusal()) {
            isRowMissing_ = true;
            reject();
            return;
        }
        txtPayee->setFocus();
        return;
    }
    state_.books.currentPayeeNumber = result.payeeNumber;
    state_.keys.isDialogCancelled = false;
    accept();
}

} // namespace ovra
