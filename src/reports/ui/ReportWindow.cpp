#include "reports/ui/ReportWindow.h"

#include "core/AccessDenied.h"
#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/CompanyReading.h"
#include "core/ExportFolder.h"
#include "core/KeptFiles.h"
#include "core/LoadingControls.h"
#include "core/OptionsStore.h"
#include "core/WaitHoldingClose.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ModalDialog.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/ReportStyling.h"
#include "reports/ui/PageProgressDialog.h"
#include "reports/ui/ReportViewer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace ovra {

namespace {

struct Failure {
    QString text;
    QString title;
};

// A damaged stored amount refuses the report with the one message that names its record; a
// database's refusal is worded as everywhere in the program (another program's lock as "busy"),
// under the report's title.
Failure failureOf(const std::exception& error, const QString& reportTitle) {
    if (const auto* damaged = dynamic_cast<const DamagedStoredValue*>(&error)) {
        return {damaged->engineMessage(), QLatin1String(kDamagedValuesTitle)};
    }
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error)) {
        return {databaseErrorText(*database), reportTitle};
    }
    return {QStringLiteral("The report could not be built.\n") + QString::fromUtf8(error.what()),
            reportTitle};
}

// While a display lasts, a close of its window (by the program's own code, while the fill is
// read beside the window) unloads the window but leaves it in place, so that the display and the
// handler that asked for it may still use it; it goes as the display returns, as the close would
// have sent it.
class KeptWhileDisplaying {
public:
    KeptWhileDisplaying(QWidget& window, const bool& isUnloaded)
        : frame_(window.parentWidget()), isUnloaded_(isUnloaded) {
        if (frame_ && frame_->testAttribute(Qt::WA_DeleteOnClose)) {
            deletesOnClose_ = true;
            frame_->setAttribute(Qt::WA_DeleteOnClose, false);
        }
    }
    ~KeptWhileDisplaying() {
        if (!frame_ || !deletesOnClose_) {
            return;
        }
        frame_->setAttribute(Qt::WA_DeleteOnClose, true);
        if (isUnloaded_) {
            frame_->deleteLater();
        }
    }
    KeptWhileDisplaying(const KeptWhileDisplaying&) = delete;
    KeptWhileDisplaying& operator=(const KeptWhileDisplaying&) = delete;

private:
    QPointer<QWidget> frame_;
    const bool& isUnloaded_;
    bool deletesOnClose_ = false;
};

} // namespace

ReportWindow::ReportWindow(AppState& state, ChildWindowHost& host, WindowId number,
                           ReportLayout layout, Opening opening, Placement placement)
    : ChildWindow(state, host, number, placement, opening), layout_(std::move(layout)),
      viewer_(new ReportViewer(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(viewer_);
    connect(viewer_, &ReportViewer::exportPdfRequested, this,
            reportingErrors(this, state_.messages, &ReportWindow::exportPdfRequested));
}

void ReportWindow::loaded() {
    host_.setReportHelpVisible(true);
    // The options as stored; while another program holds the company, those the program holds,
    // and the fill then waits for the company beside the window.
    reloadWindowOptions(state_, {OptionTable::Number, OptionTable::String});
    std::optional<Failure> failure;
    {
        const LoadingControls loading(state_);
        try {
            prepareControls();
        } catch (const std::exception& error) {
            failure = failureOf(error, windowTitle());
        }
    }
    if (failure) {
        showingReport(false);
        state_.messages.warning(failure->text, failure->title);
        closeRefused();
        return;
    }
    // Closed while its lists were read beside the window: it shows nothing more.
    if (!isLoaded()) {
        return;
    }
    changeFontName();
    displayReport();
}

int ReportWindow::initialZoom() const {
    return state_.options.reportZoom;
}

QString ReportWindow::documentTitle() const {
    const QString title = data_.header.value(QStringLiteral("ReportTitle")).trimmed();
    return title.isEmpty() ? windowTitle() : title;
}

void ReportWindow::unloading() {
    isUnloaded_ = true;
    host_.setReportHelpVisible(false);
    // A long report holds a hundred megabytes and more; they go back to the system as the window
    // closes, not when the program ends, a slice at a time between the window's events.
    ReportData held = std::exchange(data_, {});
    viewer_->setReport(layout_, data_);
    letGoOfReport(std::move(held));
}

void ReportWindow::changeFontName() {
    applyReportFont(layout_, state_.options.reportFontName);
}

void ReportWindow::fontFamilyChosen(const QString& /*family*/) {
    changeFontName();
    displayReport();
}

bool ReportWindow::isIdle() const {
    return !state_.isBusy() && !state_.windows.isLoadingControls;
}

void ReportWindow::addControl(QWidget* control) {
    viewer_->addToolbarWidget(control);
}

bool ReportWindow::displayReport(bool rebuildData) {
    if (isDisplaying_) {
        return false;
    }
    // A close of the main window asked meanwhile waits for the display's message too, so that
    // its own questions come after that message, never over it.
    const WaitHoldingClose holdingClose(state_);
    const KeptWhileDisplaying kept(*this, isUnloaded_);
    isDisplaying_ = true;
    std::optional<Failure> failure;
    bool isShown = false;
    {
        BusyScope busy(state_);
        ReportData rows = rebuildData ? ReportData() : data_;
        bool isRead = true;
        if (rebuildData) {
            try {
                isRead = readFill(rows);
            } catch (const std::exception& error) {
                failure = failureOf(error, windowTitle());
            }
        }
        if (failure && !isUnloaded_) {
            ReportData previous = std::exchange(data_, {});
            viewer_->setReport(layout_, data_);
            letGoOfReport(std::move(previous));
            showingReport(false);
        } else if (isRead && !isUnloaded_) {
            if (isFirstDisplay_) {
                takeReadersPaper();
                applyReportColours(layout_, state_.options);
                viewer_->setZoom(initialZoom());
                isFirstDisplay_ = false;
            }
            LaidOutPages pages;
            if (layOut(rows, pages) && !isUnloaded_) {
                ReportData previous = std::exchange(data_, std::move(rows));
                viewer_->setReport(layout_, data_, std::move(pages));
                // The first page is painted before the display ends, not at some later event.
                viewer_->repaint();
                // The previous display's rows go back to the system, so that a report narrowed
                // from a long one (Dates unticked) holds no more than what it shows.
                if (rebuildData) {
                    letGoOfReport(std::move(previous));
                    showingReport(true);
                }
                isShown = true;
            }
        }
    }
    isDisplaying_ = false;
    // A window closed while its fill was read shows nothing and says nothing: it is gone.
    if (failure && !isUnloaded_) {
        state_.messages.warning(failure->text, failure->title);
        // A window that never showed its report has nothing to show: it gives the workspace back.
        if (isFirstDisplay_ && !isUnloaded_) {
            closeRefused();
        }
    }
    return isShown;
}

bool ReportWindow::readFill(ReportData& rows) {
    const Fill made = fill();
    if (made.readsOnWindowThread) {
        rows = made.read(state_.company());
    } else if (!readCompanyOffWindowThread(
                   state_, [&rows, &read = made.read](Database& db) { rows = read(db); })) {
        return false;
    }
    if (isUnloaded_) {
        return false;
    }
    if (made.shown) {
        made.shown();
    }
    return true;
}

// A long report's pages take as long to lay out as its rows to read: the fill's thread lays
// them out too.
bool ReportWindow::layOut(const ReportData& rows, LaidOutPages& pages) {
    return readCompanyOffWindowThread(state_, [&rows, &pages, layout = layout_](Database&) {
        pages = paginate(layout, rows, layout.paperSize());
    });
}

void ReportWindow::showingReport(bool shown) {
    isShowingReport_ = shown;
    viewer_->setExportEnabled(shown);
    host_.setReportPrintEnabled(shown);
}

void ReportWindow::print() {
    if (!isShowingReport_) {
        return;
    }
    const ReportOutcome outcome = runOutput(QStringLiteral("Print"), [this](const PageJob& job) {
        return printReport(layout_, data_, state_.currentPrinterName,
                           state_.openPrinter ? state_.openPrinter : openInstalledPrinter,
                           documentTitle(), job);
    });
    if (outcome.status == ReportOutcome::Status::NoPrinter) {
        state_.messages.warning(QStringLiteral("There is no printer to print on. Install a "
                                               "printer, or choose one with Select Printer."),
                                QStringLiteral("No Printer"));
    } else if (outcome.status == ReportOutcome::Status::Failed) {
        state_.messages.warning(outcome.reason, QStringLiteral("Print Failed"));
    }
}

ReportOutcome ReportWindow::exportPdf(const QString& path) {
    if (!isShowingReport_) {
        return {ReportOutcome::Status::Failed,
                QStringLiteral("No report is shown: its last display was refused."), 0};
    }
    if (QString refusal = keptFileRefusal(path, state_.paths.dataPath); !refusal.isEmpty()) {
        return {ReportOutcome::Status::Failed, std::move(refusal), 0};
    }
    {
        BusyScope busy(state_);
        takeReadersPaper();
    }
    return runOutput(QStringLiteral("Export PDF"), [this, &path](const PageJob& job) {
        return exportReportPdf(layout_, data_, path, documentTitle(), job);
    });
}

ReportOutcome ReportWindow::runOutput(const QString& title,
                                      const std::function<ReportOutcome(const PageJob&)>& output) {
    BusyScope busy(state_);
    PageJob job{&viewer_->laidOutPages(), {}};
    if (viewer_->pageCount() < kPagesShownWithProgress) {
        return output(job);
    }
    // A dialog that never ran its job leaves the report unprinted, as a cancel would.
    ReportOutcome outcome{ReportOutcome::Status::Cancelled, {}, 0};
    PageProgressDialog progress(
        title,
        [&](const PageProgress& pageDone) {
            job.progress = pageDone;
            outcome = output(job);
        },
        this);
    RunModal(state_, progress);
    return outcome;
}

void ReportWindow::takeReadersPaper() {
    const PrinterOpener& openPrinter =
        state_.openPrinter ? state_.openPrinter : PrinterOpener(openInstalledPrinter);
    const std::unique_ptr<QPrinter> printer = openPrinter(state_.currentPrinterName);
    const QPageSize paper = paperFor(layout_, readersPaper(printer.get()));
    if (paper.isEquivalentTo(layout_.paper)) {
        return;
    }
    layout_.paper = paper;
    if (!isFirstDisplay_) {
        viewer_->setReport(layout_, data_);
    }
}

void ReportWindow::exportPdfRequested() {
    if (state_.isBusy()) {
        return;
    }
    if (!state_.user.rights.allows(Right::AllowPrint)) {
        showAccessDenied(state_.messages);
        return;
    }
    const QString folder = exportStartFolder(state_.paths.lastExportFolder);
    QFileDialog dialog(this, QStringLiteral("Export PDF"),
                       QDir(folder).filePath(documentTitle() + ".pdf"),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgExportPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (RunModal(state_, dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    state_.paths.lastExportFolder = QFileInfo(chosen).absolutePath();
    const ReportOutcome outcome = exportPdf(chosen);
    if (outcome.status == ReportOutcome::Status::Failed) {
        state_.messages.warning(QStringLiteral("The report could not be exported.\n") +
                                    outcome.reason,
                                QStringLiteral("Export PDF"));
    }
}

} // namespace ovra
