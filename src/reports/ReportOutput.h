#pragma once

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace ovra {

// How a print or an export ended.
struct ReportOutcome {
    enum class Status { Done, NoPrinter, Failed };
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

// Prints the report as one job on the named printer, without a dialog, on the layout's paper and
// in its orientation where the printer has them (the report is scaled to the printer's paper
// otherwise). NoPrinter when there is no such printer; Failed when it would not start.
ReportOutcome printReport(const ReportLayout& layout, const ReportData& data,
                          const QString& printerName,
                          const PrinterOpener& openPrinter = openInstalledPrinter);

// Writes the report as a PDF file on the layout's paper. The file is replaced only once the
// whole report is written; Failed says why it could not be.
ReportOutcome exportReportPdf(const ReportLayout& layout, const ReportData& data,
                              const QString& path);

} // namespace ovra
