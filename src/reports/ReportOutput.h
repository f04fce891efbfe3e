#pragma once

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportRenderer.h"

#include <QLocale>
#include <QPageSize>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace ovra {

// How a print or an export ended.
struct ReportOutcome {
    enum class Status { Done, NoPrinter, Failed, Cancelled };
    Status status = Status::Done;
    QString reason; // why it failed, for the user
    int pages = 0;

    bool succeeded() const { return status == Status::Done; }
};

// Opens a printer by name for one print job (an empty name: the system's default printer); null
// when no such printer is installed.
using PrinterOpener = std::function<std::unique_ptr<QPrinter>(const QString& printerName)>;

// The installed printers, through the system's print service.
std::unique_ptr<QPrinter> openInstalledPrinter(const QString& printerName);

// The paper a report is read on: the paper of the printer it would print on, or, with no printer,
// the paper usual where the reader lives (Letter in the United States and Canada, A4 elsewhere).
QPageSize readersPaper(const QPrinter* printer, const QLocale& locale = QLocale());
// The paper a layout goes on for that reader: its own where it keeps one (a label sheet's stock),
// else the reader's.
QPageSize paperFor(const ReportLayout& layout, const QPageSize& readers);

// Prints the report as one job on the named printer, without a dialog, in the layout's
// orientation, on the printer's own paper or, for a layout that keeps its paper, on that paper
// where the printer has it (the report is scaled to the printer's paper otherwise). The job is
// named with the given title or, without one, the report's ReportTitle. NoPrinter when there is
// no such printer; Failed when it would not start; Cancelled, with the job aborted, when the
// job's progress stopped it.
ReportOutcome printReport(const ReportLayout& layout, const ReportData& data,
                          const QString& printerName,
                          const PrinterOpener& openPrinter = openInstalledPrinter,
                          const QString& title = {}, const PageJob& job = {});

// Writes the report as a PDF file on the layout's paper, titled with the given title or, without
// one, the report's ReportTitle, of the mode its folder gives every file the program makes
// (PrivateFiles.h). The file is replaced only once the whole report is written;
// Failed says why it could not be. Cancelled when the job's progress stopped it: nothing is left
// at the path, and a file that was there stays as it was.
ReportOutcome exportReportPdf(const ReportLayout& layout, const ReportData& data,
                              const QString& path, const QString& title = {},
                              const PageJob& job = {});

} // namespace ovra
