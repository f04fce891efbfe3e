/*
 * Edits an order's paid date in a modal dialog. The box starts with the current date in short
 * form, Today and Order Date fill it, and OK checks the text through checkPaidDate before handing
 * the date back. keys.isDialogCancelled is set as the dialog is built and cleared only by an
 * accepted OK or by Not Paid. ShowPaidDialog reads that flag after RunModal to decide whether to
 * copy paidDate() into the caller's value.
 */
#include "orders/ui/PaidDialog.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "orders/PaidDateCheck.h"
#include "platform/ui/NamedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

constexpr int kDateLength = 20;
const QString kInvalidTitle = QStringLiteral("Invalid Paid Date");

} // namespace

PaidDialog::PaidDialog(AppState& state, const std::optional<QDate>& paidDate,
                       const QString& orderDateText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      orderDateText_(orderDateText), paidDate_(paidDate) {
    setObjectName(QStringLiteral("frmPaid"));
    setWindowTitle(QStringLiteral("Change Paid Date"));
    // Set before any button can be pressed, so that every way out but OK and Not Paid counts as
    // cancelled.
    state_.keys.isDialogCancelled = true;

    lblPaidDate =
        makeBoldLabel(QStringLiteral("lblPaidDate"), this, QStringLiteral("Order Paid Date:"));
    txtPaidDate = makeLimitedBox(QStringLiteral("txtPaidDate"), this, kDateLength);
    lblPaidDate->setBuddy(txtPaidDate);
    if (paidDate_) {
        // With no paid date the box stays empty.
        txtPaidDate->setText(FormatShortDate(*paidDate_));
    }
    cmdDelete =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("&Not Paid"));
    cmdToday = makeNamed<QPushButton>(QStringLiteral("cmdToday"), this, QStringLiteral("&Today"));
    cmdOrderDate =
        makeNamed<QPushButton>(QStringLiteral("cmdOrderDate"), this, QStringLiteral("&Order Date"));
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* row = new QHBoxLayout;
    row->addWidget(lblPaidDate);
    row->addWidget(txtPaidDate);
    auto* fills = new QHBoxLayout;
    fills->addWidget(cmdToday);
    fills->addWidget(cmdOrderDate);
    fills->addWidget(cmdDelete);
    auto* buttons = makeSplitRow({}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(fills);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetColors(state_.options, *this, {}, {lblPaidDate});
    selectTextOnFocus({txtPaidDate});
    connect(cmdToday, &QPushButton::clicked, this,
            [this] { txtPaidDate->setText(FormatShortDate(GetToday(state_.clock))); });
    connect(cmdOrderDate, &QPushButton::clicked, this,
            [this] { txtPaidDate->setText(orderDateText_); });
    connect(cmdDelete, &QPushButton::clicked, this, &PaidDialog::notPaidClicked);
    connect(cmdOK, &QPushButton::clicked, this, &PaidDialog::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtPaidDate->setFocus();
}

void PaidDialog::okClicked() {
    using Outcome = PaidDateVerdict::Outcome;
    const PaidDateVerdict verdict =
        checkPaidDate(txtPaidDate->text(), orderDateText_, state_.clock.now());
    // Both refusals return before paidDate_ or the flag change, so the dialog stays open and keeps
    // the old date.
    switch (verdict.outcome) {
    case Outcome::NotADate:
        refuse(QStringLiteral("Paid Date is not a valid date format."));
        return;
    case Outcome::BeforeOrderDate:
        refuse(QStringLiteral("Paid Date cannot be earlier than Order Date."));
        return;
    case Outcome::Accepted:
        // A date later than now is only warned about; it is still accepted.
        if (verdict.isLaterThanNow) {
            state_.messages.warning(QStringLiteral("Warning: Paid Date later than today's date."),
                                    QStringLiteral("Paid Date Warning"));
        }
        break;
    case Outcome::NotPaid:
        break;
    }
    // Accepted and NotPaid both take the verdict's date as it comes.
    paidDate_ = verdict.paidDate;
    state_.keys.isDialogCancelled = false;
    accept();
}

void PaidDialog::notPaidClicked() {
    // Clears the date without looking at the box, whatever it holds.
    paidDate_.reset();
    state_.keys.isDialogCancelled = false;
    accept();
}

void PaidDialog::refuse(const QString& text) {
    state_.messages.warning(text, kInvalidTitle);
    // Focus goes back to the box so the user can type the date again.
    txtPaidDate->setFocus();
}

bool ShowPaidDialog(AppState& state, std::optional<QDate>& paidDate, const QString& orderDateText,
                    QWidget* parent) {
    PaidDialog dialog(state, paidDate, orderDateText, parent);
    RunModal(state, dialog);
    // paidDate is both input and output: it is overwritten only when the dialog was not cancelled,
    // so a cancel keeps the caller's value.
    if (state.keys.isDialogCancelled) {
        return false;
    }
    paidDate = dialog.paidDate();
    return true;
}

} // namespace ovra
