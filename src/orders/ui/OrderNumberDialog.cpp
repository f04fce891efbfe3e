/*
 * Asks for an order or item number in a small fixed-size dialog. Its caption, label, length, digit
 * rule and help come from the face picked by state.keys.numberPickerMode. OK looks the typed text
 * up through readCompanyForWindow and, when found, stores the number in state.keys; the Other kind
 * accepts with no lookup. The result travels only through state.keys: isDialogCancelled is set at
 * construction and cleared only by a successful OK.
 */
#include "orders/ui/OrderNumberDialog.h"

#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/TypedLength.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

constexpr int kBoxWidthInCharacters = 22;

} // namespace

OrderNumberDialog::OrderNumberDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      kind_(state.keys.numberPickerMode), face_(numberPickerFace(kind_)) {
    setObjectName(QStringLiteral("frmOrderNumber"));
    // Set first, so every way out except a successful OK reads as cancelled.
    state_.keys.isDialogCancelled = true;
    setWindowTitle(face_.caption);
    // A help context of 0 means the face has none.
    if (face_.helpContext != 0) {
        setHelpContext(state_, *this, face_.helpContext);
    }

    lblOrderNumber = makeNamed<QLabel>(QStringLiteral("lblOrderNumber"), this, face_.label);
    txtOrderNumber = makeLimitedBox(QStringLiteral("txtOrderNumber"), this, face_.maxLength);
    // Wide enough for 22 average characters, whatever the maximum length.
    txtOrderNumber->setMinimumWidth(txtOrderNumber->fontMetrics().averageCharWidth() *
                                    kBoxWidthInCharacters);
    lblOrderNumber->setBuddy(txtOrderNumber);
    if (face_.digitsOnly) {
        // Digits only, pasted text included: a letter never reaches the box.
        limitTypedLength(txtOrderNumber, face_.maxLength, QStringLiteral("[0-9]*"));
    }
    // Only an order number already in the keys is offered again; item lookups start with an empty
    // box.
    if (kind_ == NumberPickerKind::Order && state_.keys.orderNumber > 0) {
        txtOrderNumber->setText(QString::number(state_.keys.orderNumber));
    }

    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* row = new QHBoxLayout;
    row->addWidget(lblOrderNumber);
    row->addWidget(txtOrderNumber);
    auto* buttons = makeSplitRow({}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // The dialog keeps exactly the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetColors(state_.options, *this, {}, {lblOrderNumber});
    selectTextOnFocus({txtOrderNumber});
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderNumberDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtOrderNumber->setFocus();
}

void OrderNumberDialog::okClicked() {
    // The Other kind does no lookup; OK only clears the cancelled flag.
    if (kind_ == NumberPickerKind::Other) {
        state_.keys.isDialogCancelled = false;
        accept();
        return;
    }
    const bool isOrder = kind_ == NumberPickerKind::Order;
    std::optional<qint64> found;
    if (!readCompanyForWindow(state_, *this,
                              [&found, isOrder, typed = txtOrderNumber->text()](Database& db) {
                                  found = isOrder ? findOrderByTypedNumber(db, typed)
                                                  : findItemByTypedNumber(db, typed);
                              })) {
        return;
    }
    // Not found: a warning is shown and the focus goes back to the box, with the dialog left open
    // for another try.
    if (!found) {
        if (isOrder) {
            refuse(QStringLiteral("Order Number is not on database."),
                   QStringLiteral("Order Number Not Found"));
        } else {
            refuse(QStringLiteral("Item Number is not on database."),
                   QStringLiteral("Item Number Not Found"));
        }
        return;
    }
    if (isOrder) {
        state_.keys.orderNumber = *found;
    } else {
        state_.keys.itemNumber = *found;
    }
    state_.keys.isDialogCancelled = false;
    accept();
}

void OrderNumberDialog::refuse(const QString& text, const QString& title) {
    state_.messages.warning(text, title);
    txtOrderNumber->setFocus();
}

void ShowOrderNumberDialog(AppState& state, QWidget* parent) {
    // Runs modally; the caller reads the outcome from state.keys afterwards.
    OrderNumberDialog dialog(state, parent);
    RunModal(state, dialog);
}

} // namespace ovra
