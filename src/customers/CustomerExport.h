#pragma once

#include <QString>
#include <chrono>
#include <optional>
#include <vector>

namespace ovra {

// Which customers go into an export file.
struct ExportSelection {
    // The customers report's CustomerNumbers, in its order; none for the File menu's export of
    // every customer.
    std::optional<std::vector<qint64>> listed;
    bool includeInactive = false; // File menu only
};

// The file name an export is written under: the typed name trimmed, with ".mdb" added when it
// holds no "." ("cust." stays as it is). Empty when nothing was typed.
QString exportFileName(const QString& typed);
// A name holding "/" or ".." would write outside the chosen folder.
bool leavesItsFolder(const QString& name);

struct ExportResult {
    int exported = 0;
    QString failure; // the disk-error text, or the busy words; empty when the file was written
    // The company was held by another program beyond the busy timeout: no disk error.
    bool isBusy = false;
};

// Writes the export file `target`: a Customer table of the program's own definition (23 fields)
// holding the selected customers, placeholders of unfinished adds left out and customers that
// no longer exist skipped. The file is built beside the target in one transaction and only then
// renamed over it, so on any failure an earlier file of that name stays as it was. It reads the
// company at `companyPath` on a connection of its own, on the calling thread, each statement
// waiting at most `busyTimeout` for another program's lock.
ExportResult exportCustomers(const QString& companyPath, std::chrono::milliseconds busyTimeout,
                             const QString& target, const ExportSelection& selection);

} // namespace ovra
