/*
 * Lists the printers the system reports and lets the user pick the one kept in the shared
 * application state for later printing. The box opens on the printer already chosen. OK copies the
 * choice back only when it still names an installed printer and then closes the dialog; Cancel
 * closes it and changes nothing.
 */
#include "shell/ui/SelectPrinterDialog.h"

#include "core/AppState.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

SelectPrinterDialog::SelectPrinterDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), cmbPrinter_(new QComboBox(this)) {
    setObjectName(QStringLiteral("frmSelectPrinter"));
    setWindowTitle(QStringLiteral("Select Printer"));
    auto* frame = new QGroupBox(QStringLiteral("Printer"), this);
    frame->setObjectName(QStringLiteral("fraPrinter"));
    auto* name = makePlainLabel(frame, QStringLiteral("Name:"));
    name->setObjectName(QStringLiteral("lblName"));
    cmbPrinter_->setObjectName(QStringLiteral("cmbPrinter"));
    cmbPrinter_->addItems(QPrinterInfo::availablePrinterNames());
    // MatchFixedString matches the whole name without regard to case; with no match findText gives
    // -1, so the box opens with nothing selected.
    cmbPrinter_->setCurrentIndex(
        cmbPrinter_->findText(state_.currentPrinterName, Qt::MatchFixedString));
    auto* row = new QHBoxLayout(frame);
    row->addWidget(name);
    row->addWidget(cmbPrinter_, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = makeSplitRow({}, {ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(345, 148);
    SetColors(state_.options, *this, {name}, {frame});
}

// With no printer selected, no printer matches and the current one stays.
void SelectPrinterDialog::cmdOK_Click() {
    // With no printers listed, OK does nothing and the dialog stays open.
    if (cmbPrinter_->count() == 0) {
        return;
    }
    const QString chosen = cmbPrinter_->currentText();
    // The printer list is read again here, so a printer removed since the dialog opened is not
    // stored.
    for (const QString& printer : QPrinterInfo::availablePrinterNames()) {
        if (printer.compare(chosen, Qt::CaseInsensitive) == 0) {
            state_.currentPrinterName = printer;
            break;
        }
    }
    accept();
}

} // namespace ovra
