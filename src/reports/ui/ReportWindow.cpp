#include "reports/ui/ReportWindow.h"

#include "core/AccessDenied.h"
#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/CompanyReading.h"
#include "core/ExportFolder.h"
#include "core/KeptFiles.h"
#include "core/OptionsStore.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ModalDialog.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/ReportStyling.h"
#include "reports/ui/PageProgressDialog.h"
#include "reports/ui/ReportViewer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace ovra {

namespace {

const QString kReportErrorTitle = QStringLiteral("Report Error");

struct Failure {
    QString text;
    QString title;
};

// A damaged stored amount refuses the report with the one message that names its record.
Failure failureOf(const std::exception& error) {
    if (const auto* damaged = dynamic_cast<const DamagedStoredValue*>(&error)) {
        return {damaged->engineMessage(), QLatin1String(kDamagedValuesTitle)};
    }
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    return {QStringLiteral("The report could not be built.\n") +
                (database ? database->engineMessage() : QString::fromUtf8(error.what())),
            kReportErrorTitle};
}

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
    OptionsStore store(state_);
    store.loadNumberOptions();
    store.loadStringOptions();
    std::optional<Failure> failure;
    state_.windows.isLoadingControls = true;
    try {
        prepareControls();
    } catch (const std::exception& error) {
        failure = failureOf(error);
    }
    state_.windows.isLoadingControls = false;
    if (failure) {
        showingReport(false);
        state_.messages.warning(failure->text, failure->title);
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
    isDisplaying_ = true;
    std::optional<Failure> failure;
    bool wasCutShort = false;
    {
        BusyScope busy(state_);
        ReportData rows = rebuildData ? ReportData() : data_;
        if (rebuildData) {
            try {
                wasCutShort = !readFill(rows);
            } catch (const std::exception& error) {
                failure = failureOf(error);
                ReportData previous = std::exchange(data_, {});
                viewer_->setReport(layout_, data_);
                letGoOfReport(std::move(previous));
                showingReport(false);
            }
        }
        if (!failure && !wasCutShort) {
            if (isFirstDisplay_) {
                takeReadersPaper();
                applyReportColours(layout_, state_.options);
                viewer_->setZoom(initialZoom());
                isFirstDisplay_ = false;
            }
            LaidOutPages pages;
            wasCutShort = !layOut(rows, pages);
            if (!wasCutShort) {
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
            }
        }
    }
    isDisplaying_ = false;
    if (failure) {
        state_.messages.warning(failure->text, failure->title);
        return false;
    }
    return !wasCutShort;
}

bool ReportWindow::readFill(ReportData& rows) {
    const Fill made = fill();
    if (made.readsOnWindowThread) {
        rows = made.read(state_.company());
    } else if (!readCompanyOffWindowThread(
                   state_, [&rows, &read = made.read](Database& db) { rows = read(db); })) {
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
