/*
 * Checks the export target the user typed and then writes the customers into it. The checks run in
 * this order: an empty name, a name that leaves its folder, a kept file, and an existing file the
 * user will not replace. exportCustomers then runs beside the window on a connection of its own,
 * while a close of the main window waits. When a customer list is given at construction, it fixes
 * the selection and hides the inactive box; otherwise that box decides whether inactive customers
 * go too. browse uses the chooser set through setFolderChooser when there is one, else the
 * system's folder dialog.
 */
#include "customers/ui/ExportDialog.h"

#include "core/AppState.h"
#include "core/DiskErrors.h"
#include "core/KeptFiles.h"
#include "core/WaitForWindow.h"
#include "core/WaitHoldingClose.h"
#include "core/WaitingBesideWindow.h"
#include "core/ui/BoldText.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/Paths.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// The character limit handed to makeLimitedBox for the file name box.
constexpr int kFileNameLength = 50;

} // namespace

// The custom hint with only the title hint gives a title bar without the close and system buttons,
// so the dialog ends only through OK or Cancel.
ExportDialog::ExportDialog(AppState& state, std::optional<std::vector<qint64>> listedCustomers,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      listed_(std::move(listedCustomers)) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Export Customer Database"));
    lblFileName = makeNamed<QLabel>(QStringLiteral("lblFileName"), this,
                                    QStringLiteral("Database File Name:"));
    txtFileName = makeLimitedBox(QStringLiteral("txtFileName"), this, kFileNameLength);
    lblFileName->setBuddy(txtFileName);
    lblExtensionNote =
        makeNamed<QLabel>(QStringLiteral("lblExtensionNote"), this,
                          QStringLiteral("(.mdb is used when no file extension is entered)"));
    lblDirectory =
        makeNamed<QLabel>(QStringLiteral("lblDirectory"), this, QStringLiteral("Directory:"));
    // Starts at the company's data path, the same folder okClicked passes to keptFileRefusal.
    Dir1 = makeNamed<QLineEdit>(QStringLiteral("Dir1"), this, state.paths.dataPath);
    lblDirectory->setBuddy(Dir1);
    cmdBrowse =
        makeNamed<QPushButton>(QStringLiteral("cmdBrowse"), this, QStringLiteral("Browse..."));
    chkIncludeInactive = makeNamed<QCheckBox>(QStringLiteral("chkIncludeInactive"), this,
                                              QStringLiteral("Include Inactive Customers"));
    // A given list already fixes the customers, so the inactive choice is hidden; okClicked
    // ignores the box then as well.
    chkIncludeInactive->setVisible(!listed_);
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    for (QWidget* bold : {static_cast<QWidget*>(lblFileName), static_cast<QWidget*>(lblDirectory),
                          static_cast<QWidget*>(chkIncludeInactive)}) {
        setBold(bold, true);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(lblFileName, 0, 0, 1, 2);
    grid->addWidget(txtFileName, 1, 0, 1, 2);
    grid->addWidget(lblExtensionNote, 2, 0, 1, 2);
    grid->addWidget(lblDirectory, 3, 0, 1, 2);
    grid->addWidget(Dir1, 4, 0);
    grid->addWidget(cmdBrowse, 4, 1);
    grid->addWidget(chkIncludeInactive, 5, 0, 1, 2);
    auto* buttons = makeSplitRow({}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for about fifty average characters, so a long folder path shows mostly whole.
    Dir1->setMinimumWidth(Dir1->fontMetrics().averageCharWidth() * 50);

    SetColors(state.options, *this, {lblExtensionNote},
              {lblFileName, lblDirectory, chkIncludeInactive});
    selectTextOnFocus({txtFileName});
    connect(cmdBrowse, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ExportDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ExportDialog::setFolderChooser(std::function<QString(const QString& start)> chooseFolder) {
    chooseFolder_ = std::move(chooseFolder);
}

void ExportDialog::browse() {
    // The chooser opens at the folder typed in Dir1; an empty answer, such as a cancelled system
    // dialog, leaves Dir1 as it was.
    const QString start = paths::typedFolder(Dir1->text());
    const QString chosen = chooseFolder_
                               ? chooseFolder_(start)
                               : QFileDialog::getExistingDirectory(this, windowTitle(), start);
    if (!chosen.isEmpty()) {
        Dir1->setText(chosen);
    }
}

void ExportDialog::okClicked() {
    const QString name = exportFileName(txtFileName->text());
    // A name that comes back empty from exportFileName stops the export, with the focus back on
    // the name box for retyping.
    if (name.isEmpty()) {
        state_.messages.warning(QStringLiteral("Enter database file name."),
                                QStringLiteral("No Database File Name"));
        txtFileName->setFocus();
        return;
    }
    // A name holding a path part would put the file outside the chosen folder, so it is refused
    // before the target is built.
    if (leavesItsFolder(name)) {
        state_.messages.warning(QStringLiteral("A file name cannot hold \"/\" or \"..\". "
                                               "Choose its folder under Directory."),
                                QStringLiteral("Invalid File Name"));
        txtFileName->setFocus();
        return;
    }
    const QString target = paths::typedFolder(Dir1->text()) + name;
    // A non-empty refusal means the target may not be written; its text is shown as it is, and the
    // dialog stays open.
    if (const QString refusal = keptFileRefusal(target, state_.paths.dataPath);
        !refusal.isEmpty()) {
        state_.messages.warning(refusal, windowTitle());
        txtFileName->setFocus();
        return;
    }
    // Declining the replacement returns with the dialog still open and nothing written.
    if (QFileInfo::exists(target) &&
        !state_.messages.question(target + QStringLiteral(" already exists.\n\n"
                                                          "Do you want to replace it?"),
                                  QStringLiteral("File Already Exists"))) {
        return;
    }
    // A close of the main window asked meanwhile comes after the export's message.
    const WaitHoldingClose holdingClose(state_);
    // The export reads every customer, for a good part of a second on a large company: beside the
    // window, on a connection of its own.
    ExportResult result;
    // Without a list, only the box adds inactive customers; with one, the flag stays false
    // whatever the box says.
    const ExportSelection selection{listed_, !listed_ && chkIncludeInactive->isChecked()};
    // The company path and busy timeout are copied into the worker before it starts, so the work
    // beside the window reads neither from AppState. A false answer returns at once, touching
    // neither the dialog nor result.
    if (!waitForWindow(*this, {}, [&] {
            return workBesideWindow(state_, [&result, &selection, &target,
                                             company = state_.company().path(),
                                             busyTimeout = state_.busyTimeout] {
                result = exportCustomers(company, busyTimeout, target, selection);
            });
        })) {
        return;
    }
    if (!result.failure.isEmpty()) {
        // A busy company is reported under the dialog's title and any other failure as a disk
        // error; either way the dialog stays open, so the name or folder can be changed and OK
        // pressed again.
        state_.messages.warning(result.failure, result.isBusy ? windowTitle() : kDiskErrorTitle);
        return;
    }
    // For example, 12 exported customers give "12 customers successfully exported.", after which
    // accept closes the dialog.
    state_.messages.warning(QString::number(result.exported) +
                                QStringLiteral(" customers successfully exported."),
                            QStringLiteral("Customer Export Successful"));
    accept();
}

} // namespace ovra
