/*
 * Sends a report layout and its data through the renderer to a printer or to a PDF file, and picks
 * the paper a report is read on. Both outputs wrap the caller's page job so that a progress
 * callback answering stop is remembered. They then turn the rendered page count and that flag into
 * a ReportOutcome. The PDF is written into a working file beside the target, flushed and synced,
 * and only then put in the target's place.
 */
#include "reports/ReportOutput.h"

#include "core/DiskErrors.h"
#include "core/OtherUsersFiles.h"
#include "platform/WorkingFiles.h"
#include "reports/ReportRenderer.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <unistd.h>

namespace ovra {

namespace {

// What the document is called in the print queue and a PDF's properties: never the layout's
// own name, which means nothing to the reader.
QString documentTitle(const ReportData& data, const QString& title) {
    // A given title is used as it is, even if blank; only the header's ReportTitle is trimmed.
    return title.isEmpty() ? data.header.value(QStringLiteral("ReportTitle")).trimmed() : title;
}

ReportOutcome failed(const QString& reason) {
    return {ReportOutcome::Status::Failed, reason, 0};
}

ReportOutcome cancelled() {
    return {ReportOutcome::Status::Cancelled, {}, 0};
}

// A job whose progress, when it says stop, is remembered: the renderer only paints fewer pages.
class StoppableJob {
public:
    // The job is copied so its progress can be replaced; renderReport only paints fewer pages when
    // stopped, so the wrapper keeps the caller's answer for later.
    explicit StoppableJob(const PageJob& job) : job_(job) {
        if (job.progress) {
            // Captures this, so the wrapper is only valid while this object lives where it was
            // made; copying is deleted for that reason.
            job_.progress = [this, progress = job.progress](int done, int total) {
                stopped_ = !progress(done, total);
                return !stopped_;
            };
        }
    }
    StoppableJob(const StoppableJob&) = delete;
    StoppableJob& operator=(const StoppableJob&) = delete;

    const PageJob& job() const { return job_; }
    bool wasStopped() const { return stopped_; }

private:
    PageJob job_;
    bool stopped_ = false;
};

} // namespace

// An empty name picks the system default; a null QPrinterInfo means no such printer, which
// printReport reports as NoPrinter.
std::unique_ptr<QPrinter> openInstalledPrinter(const QString& printerName) {
    const QPrinterInfo printer = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                       : QPrinterInfo::printerInfo(printerName);
    if (printer.isNull()) {
        return nullptr;
    }
    // HighResolution uses the printer's own device resolution rather than the screen's.
    return std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
}

QPageSize readersPaper(const QPrinter* printer, const QLocale& locale) {
    if (printer) {
        return printer->pageLayout().pageSize();
    }
    // Without a printer only the locale's territory decides: the United States and Canada get
    // Letter, every other territory A4.
    const bool usesLetter =
        locale.territory() == QLocale::UnitedStates || locale.territory() == QLocale::Canada;
    return QPageSize(usesLetter ? QPageSize::Letter : QPageSize::A4);
}

QPageSize paperFor(const ReportLayout& layout, const QPageSize& readers) {
    return layout.keepsItsPaper ? layout.paper : readers;
}

ReportOutcome printReport(const ReportLayout& layout, const ReportData& data,
                          const QString& printerName, const PrinterOpener& openPrinter,
                          const QString& title, const PageJob& job) {
    const std::unique_ptr<QPrinter> printer = openPrinter(printerName);
    if (!printer) {
        return {ReportOutcome::Status::NoPrinter, {}, 0};
    }
    // Full-page mode puts the painter's origin at the paper's corner, so the layout's own margins
    // are the only ones applied.
    printer->setFullPage(true);
    if (layout.keepsItsPaper) {
        printer->setPageSize(layout.paper);
    }
    printer->setPageOrientation(layout.orientation);
    printer->setDocName(documentTitle(data, title));
    StoppableJob stoppable(job);
    const int pages = renderReport(layout, data, *printer, stoppable.job());
    // A stop is checked before the page count, since a stopped job may still have painted some
    // pages; aborting drops what was sent.
    if (stoppable.wasStopped()) {
        printer->abort();
        return cancelled();
    }
    // Zero pages or a printer left in its error state both count as failure; the message falls
    // back to the requested name when the printer reports none.
    if (pages == 0 || printer->printerState() == QPrinter::Error) {
        return failed(
            QStringLiteral("The printer %1 could not print the report.")
                .arg(printer->printerName().isEmpty() ? printerName : printer->printerName()));
    }
    return {ReportOutcome::Status::Done, {}, pages};
}

ReportOutcome exportReportPdf(const ReportLayout& layout, const ReportData& data,
                              const QString& path, const QString& title, const PageJob& job) {
    // Written as every file the program makes for its user is: into a working file of the mode
    // its folder gives (its owner's alone, or a shared folder's group's as well), put in the
    // file's place only once it is whole.
    const WorkingFile working(path, kExportingSuffix);
    // A non-zero error means the working file could not be prepared, so nothing is written.
    if (working.error() != 0) {
        return failed(workingFileMessage(working, path));
    }
    const FileDescriptor out = working.create();
    QFile file;
    // DontCloseHandle leaves the descriptor with out, so it can still be synced after the QFile
    // has written through it.
    if (!out.isOpen() ||
        !file.open(out.get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        return failed(diskErrorMessage(errno, CopySide::Target, path));
    }
    StoppableJob stoppable(job);
    int pages = 0;
    {
        // The writer lives only in this block, so it is gone before the file is flushed, synced
        // and closed.
        QPdfWriter writer(&file);
        // Zero margins leave positioning to the layout's own margins, as full-page mode does for
        // the printer.
        writer.setPageLayout(QPageLayout(layout.paper, layout.orientation, QMarginsF()));
        writer.setTitle(documentTitle(data, title));
        writer.setCreator(QStringLiteral("Ovra"));
        pages = renderReport(layout, data, writer, stoppable.job());
    }
    // On a stop the working file is never put in place, so whatever was at the path stays as it
    // was.
    if (stoppable.wasStopped()) {
        return cancelled();
    }
    if (pages == 0) {
        return failed(QStringLiteral("The PDF file could not be written."));
    }
    // The flush moves QFile's buffer to the descriptor and fsync puts the data on disk before the
    // replace, so the target never shows a partial PDF; errno is read straight after for the
    // message.
    if (!file.flush() || ::fsync(out.get()) != 0) {
        return failed(diskErrorMessage(errno, CopySide::Target, path));
    }
    file.close();
    // Only here does the finished file take the target's place, replacing any file already there.
    if (const int error = working.putReplacing(); error != 0) {
        return failed(replaceFailureMessage(error, path));
    }
    return {ReportOutcome::Status::Done, {}, pages};
}

} // namespace ovra
