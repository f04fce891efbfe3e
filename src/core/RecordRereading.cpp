/*
 * Rereads a locked record beside a window via readCompanyForWindow, running the caller's extra
 * reads on that connection only when the row exists; a missing row is reported as deleted.
 */
#include "core/RecordRereading.h"

#include "core/WaitForWindow.h"

namespace ovra {

std::optional<Row> rereadRecordForWindow(AppState& state, QObject& window, LockedRecord record,
                                         qint64 key,
                                         const std::function<void(Database&)>& alsoRead) {
    std::optional<Row> row;
    if (!readCompanyForWindow(state, window, [&row, &alsoRead, record, key](Database& db) {
            row = readLockedRecord(db, record, key);
            if (row && alsoRead) {
                alsoRead(db);
            }
        })) {
        // A refused read returns here, so it never gives the deletion warning.
        return std::nullopt;
    }
    if (!row) {
        warnRecordDeleted(state, record);
    }
    return row;
}

} // namespace ovra
