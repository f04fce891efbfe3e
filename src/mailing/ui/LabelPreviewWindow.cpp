/*
 * Shows the label sheet on the chosen stock and lets the user reshape it. Each change (offset,
 * blank label, stock, font, bold, italic) goes through loadMailIt, which rereads the work table's
 * rows into sheet_ on the window thread and then asks the report host for a display. fill builds
 * the layout from the current options and returns two functions: one makes the report data from
 * the shared rows, or rethrows the read's stored failure; the other enables Print and Del and
 * shows the small-print count. sheet_ is shared with any display still using it, so it is only
 * released once this window holds the last reference. unloading clears the label state this window
 * set and saves the page-top choice.
 */
#include "mailing/ui/LabelPreviewWindow.h"

#include "core/AccessDenied.h"
#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/LoadingControls.h"
#include "core/OptionsStore.h"
#include "core/WaitingBesideWindow.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ModalDialog.h"
#include "mailing/LabelSheet.h"
#include "mailing/MailingHelp.h"
#include "mailing/ui/LabelStockDialog.h"
#include "platform/ListRelease.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/ui/ReportViewer.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <utility>

namespace ovra {

namespace {

// Option keys under which the stock name (string table) and the page-top index (number table) are
// saved.
constexpr int kMailPieceNameOption = 1;
constexpr int kPageTopIndexOption = 7;

} // namespace

// Builds the controls, wires them, and reads the sheet once before the window is first shown.
LabelPreviewWindow::LabelPreviewWindow(AppState& state, ChildWindowHost& host)
    : ReportWindow(state, host, WindowId::MailIt, ReportLayout(), Opening::OverAnother,
                   Placement::Centred),
      lblSmallPrint(makeNamed<QLabel>(QStringLiteral("lblSmallPrint"), this)),
      cmdInsert(makeNamed<QPushButton>(QStringLiteral("cmdInsert"), this, QStringLiteral("&Ins"))),
      cmdDelete(makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("&Del"))),
      cmdPrint(makeNamed<QPushButton>(QStringLiteral("cmdPrint"), this, QStringLiteral("&Print"))),
      cmbPageTop(makeNamed<QComboBox>(QStringLiteral("cmbPageTop"), this)),
      cmdSelect(
          makeNamed<QPushButton>(QStringLiteral("cmdSelect"), this, QStringLiteral("Pie&ce"))),
      cmdClose(makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"))) {
    setObjectName(QStringLiteral("frmMailIt"));
    // The report kind and plain Bold/Italic are set for as long as the window lives; unloading
    // puts them back.
    state_.keys.reportKind = ReportKind::Labels;
    state_.mailing.isLabelBold = false;
    state_.mailing.isLabelItalic = false;
    cmdInsert->setToolTip(QStringLiteral("Insert Blank Label"));
    cmdDelete->setToolTip(QStringLiteral("Delete Blank Label"));
    cmdSelect->setToolTip(QStringLiteral("Select Mail Piece"));
    lblSmallPrint->setTextFormat(Qt::PlainText);
    lblSmallPrint->setToolTip(
        QStringLiteral("Shorten the labels' lines, or choose a larger stock with Piece"));
    lblSmallPrint->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblSmallPrint, cmdInsert, cmdDelete, cmdPrint, cmbPageTop, cmdSelect, cmdClose}) {
        addControl(control);
    }
    cmbPageTop->setMinimumContentsLength(QStringLiteral("Down .50 Inches").size());
    cmbPageTop->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    viewer()->setZoomSteps(kLabelPreviewZoom);
    setMinimumSize(760, 540);
    // Print and Del stay off until a fill has finished building the whole sheet.
    showSheetState(false, false);

    // Each handler is wrapped so that anything it throws is reported through state_.messages
    // instead of escaping the event loop.
    connect(cmbPageTop, &QComboBox::currentIndexChanged, this,
            reportingErrors(this, state_.messages, &LabelPreviewWindow::offsetChosen));
    connect(cmdInsert, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &LabelPreviewWindow::insertClicked));
    connect(cmdDelete, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &LabelPreviewWindow::deleteClicked));
    connect(cmdPrint, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &LabelPreviewWindow::print));
    connect(cmdSelect, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &LabelPreviewWindow::pieceClicked));
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { closeWindow(); }));
    // Escape leaves the preview; it never prints.
    setEscapeButton(cmdClose);
    // Read before the window is shown, so that its first display, like every later one, shows
    // the sheet read last: nothing can close a window not yet shown while it is read.
    readSheet();
}

int LabelPreviewWindow::helpContext() const {
    return kLabelPreviewHelp;
}

int LabelPreviewWindow::initialZoom() const {
    return kLabelPreviewFirstZoom;
}

QString LabelPreviewWindow::documentTitle() const {
    return QStringLiteral("Mailing Labels");
}

void LabelPreviewWindow::prepareControls() {
    showCaption();
    for (const PrintOffsetEntry& entry : printOffsetEntries()) {
        cmbPageTop->addItem(entry.text, entry.steps);
    }
    const int index = state_.options.pageTopIndex;
    // A saved index outside the list, such as -1 or one from a longer list, falls back to
    // kNoPrintOffsetIndex.
    cmbPageTop->setCurrentIndex(index >= 0 && index < cmbPageTop->count() ? index
                                                                          : kNoPrintOffsetIndex);
}

void LabelPreviewWindow::showCaption() {
    setWindowTitle(QStringLiteral("Labels Print Preview - ") + state_.options.mailPieceName);
}

// The display's read makes the sheet's data from the rows read last, beside the window.
ReportWindow::Fill LabelPreviewWindow::fill() {
    // Print and Del go off while the data is being made; the second function turns them on again.
    showSheetState(false, false);
    const ReportFont font{state_.options.labelFontName, double(state_.options.labelFontSize),
                          state_.mailing.isLabelBold, state_.mailing.isLabelItalic};
    // The combo's data is a count of steps, so an entry holding 3 moves the print by 3 ×
    // kPrintOffsetStepTwips.
    const double offset = cmbPageTop->currentData().toInt() * kPrintOffsetStepTwips;
    editableLayout() =
        labelSheetLayout(labelStockNamed(state_.options.mailPieceName), font, offset);
    // Computed here on the window thread from the rows read last, so the finishing function needs
    // no access to the sheet.
    const bool firstIsBlank = !sheet_->empty() && sheet_->front().isBlank();
    // Shared so that the data function can store the small-print count and the finishing function
    // can read it afterwards.
    auto smallPrint = std::make_shared<int>(0);
    // The lambda holds its own reference to the rows, so a later readSheet that replaces sheet_
    // cannot free them while this display is still using them.
    return {[sheet = std::shared_ptr<const std::vector<LabelRow>>(sheet_), failure = sheetFailure_,
             layout = editableLayout(), smallPrint](Database&) {
                // A failed read is raised here, so the display reports why instead of showing an
                // empty sheet.
                if (failure) {
                    std::rethrow_exception(failure);
                }
                ReportData data = labelSheetData(*sheet);
                *smallPrint = labelsPrintedBelow(layout, data, kReadableLabelSize);
                return data;
            },
            [this, firstIsBlank, smallPrint] {
                showSheetState(true, firstIsBlank);
                showSmallPrint(*smallPrint);
            }};
}

bool LabelPreviewWindow::readSheet() {
    LabelSheetReader reader(state_.company());
    std::exception_ptr failure;
    bool wasRead = true;
    const QPointer<LabelPreviewWindow> self(this);
    try {
        // Read a slice at a time; an exception from the reader is kept in failure rather than
        // thrown.
        wasRead = runInSlicesBesideWindow(state_, [&reader] { return reader.readSlice(); });
    } catch (...) {
        failure = std::current_exception();
    }
    // A null self means the window was destroyed during the read, so no member may be touched.
    if (!wasRead || !self) {
        return false;
    }
    letGoOfSheet();
    // After a failure the sheet is empty and fill rethrows the stored error.
    sheet_ = std::make_shared<std::vector<LabelRow>>(failure ? std::vector<LabelRow>()
                                                             : reader.takeRows());
    sheetFailure_ = failure;
    return true;
}

void LabelPreviewWindow::letGoOfSheet() {
    // A count of 1 means no display still holds the rows; they are moved out and freed a slice at
    // a time. Otherwise the last display to hold them frees them.
    if (sheet_.use_count() == 1) {
        releaseListInSlices(std::exchange(*sheet_, {}));
    }
}

void LabelPreviewWindow::showSmallPrint(int labels) {
    lblSmallPrint->setVisible(labels > 0);
    const QString size = QString::number(kReadableLabelSize);
    // Singular wording for exactly one label; for 0 the label is hidden anyway.
    lblSmallPrint->setText(
        labels == 1 ? QStringLiteral("1 label prints below %1 points on this stock").arg(size)
                    : QStringLiteral("%1 labels print below %2 points on this stock")
                          .arg(QString::number(labels), size));
}

// Printing and Del wait for a sheet built whole (the report host holds the PDF export back with
// them): a failed load shows no sheet and says why, and nothing partial goes to paper.
void LabelPreviewWindow::showSheetState(bool loaded, bool firstIsBlank) {
    isSheetLoaded_ = loaded;
    cmdPrint->setEnabled(loaded);
    cmdDelete->setEnabled(loaded && firstIsBlank);
}

void LabelPreviewWindow::loadMailIt() {
    // No display follows an unfinished read, since the window may already be gone.
    if (!isIdle() || !readSheet()) {
        return;
    }
    displayReport();
}

void LabelPreviewWindow::offsetChosen(int index) {
    // Ignores changes made while prepareControls fills the box, and the -1 sent when the box has
    // no selection.
    if (state_.windows.isLoadingControls || index < 0) {
        return;
    }
    state_.options.pageTopIndex = index;
    loadMailIt();
}

void LabelPreviewWindow::print() {
    if (state_.isBusy()) {
        return;
    }
    // The rights check comes first, so a user who may not print is told so even when no sheet is
    // loaded.
    if (!state_.user.rights.allows(Right::AllowPrint)) {
        showAccessDenied(state_.messages);
        return;
    }
    // Nothing goes to paper when the last fill failed or has not finished.
    if (isSheetLoaded_) {
        ReportWindow::print();
    }
}

void LabelPreviewWindow::fontFamilyChosen(const QString& /*family*/) {
    loadMailIt();
}

// A new size starts the sheet afresh, plain, as the window does when it opens.
void LabelPreviewWindow::fontSizeChosen(int /*size*/) {
    state_.mailing.isLabelBold = false;
    state_.mailing.isLabelItalic = false;
    host_.setToolbarForForm();
    loadMailIt();
}

void LabelPreviewWindow::boldToggled(bool bold) {
    state_.mailing.isLabelBold = bold;
    loadMailIt();
}

void LabelPreviewWindow::italicToggled(bool italic) {
    state_.mailing.isLabelItalic = italic;
    loadMailIt();
}

void LabelPreviewWindow::insertClicked() {
    if (!isIdle()) {
        return;
    }
    {
        // The busy scope closes before loadMailIt, so its isIdle check runs after the write is
        // done.
        BusyScope busy(state_);
        insertBlankLabelFirst(state_.company());
    }
    loadMailIt();
}

void LabelPreviewWindow::deleteClicked() {
    if (!isIdle()) {
        return;
    }
    // Only reachable while Del is enabled, which requires the first row to be blank.
    deleteBlankLabelFirst(state_.company());
    loadMailIt();
}

void LabelPreviewWindow::pieceClicked() {
    if (!isIdle()) {
        return;
    }
    LabelStockDialog dialog(state_.options.mailPieceName, this);
    // Cancelling the dialog, or accepting it with no stock chosen, keeps the current stock and
    // skips the reload.
    if (RunModal(state_, dialog) != QDialog::Accepted || dialog.chosenStock().isEmpty()) {
        return;
    }
    // The new stock is saved at once and used for both the caption and the next layout.
    state_.options.mailPieceName = dialog.chosenStock();
    OptionsStore(state_).saveOption(OptionTable::String, kMailPieceNameOption);
    showCaption();
    loadMailIt();
}

// The window beneath takes the main window's print and font controls back: Print, Bold, Italic
// and the font boxes off, Bold and Italic released.
// The window's own state goes first: the closing write may be refused.
void LabelPreviewWindow::unloading() {
    ReportWindow::unloading();
    letGoOfSheet();
    state_.keys.reportKind = ReportKind::None;
    state_.mailing.isLabelBold = false;
    state_.mailing.isLabelItalic = false;
    // Control returns to the label selection window if it is still open.
    if (state_.windows.openWindowFlags[std::size_t(WindowId::Labels)]) {
        state_.windows.currentWindowIndex = int(WindowId::Labels);
    }
    host_.setToolbarForForm();
    // The page-top choice is saved only when the window's opening was not refused.
    if (!isOpeningRefused()) {
        OptionsStore(state_).saveOption(OptionTable::Number, kPageTopIndexOption);
    }
}

} // namespace ovra
