/*
 * Reads a window's item rows off the window thread and returns them only if the window still
 * exists afterwards; otherwise the rows, or a thrown failure, are dropped.
 */
#include "products/ui/ItemListReading.h"

#include "core/CompanyReading.h"

#include <QPointer>

namespace ovra {

std::optional<std::vector<KeyedListModel::Entry>>
readItemRows(AppState& state, const QObject& window,
             const std::function<std::vector<KeyedListModel::Entry>(Database&)>& read) {
    // Becomes null once the window is destroyed during the read.
    const QPointer<const QObject> stillOpen(&window);
    std::vector<KeyedListModel::Entry> rows;
    try {
        if (!readCompanyOffWindowThread(state, [&rows, &read](Database& db) { rows = read(db); }) ||
            !stillOpen) {
            letGoOfEntries(std::move(rows));
            return std::nullopt;
        }
    } catch (...) {
        if (!stillOpen) {
            letGoOfEntries(std::move(rows));
            return std::nullopt;
        }
        throw;
    }
    return rows;
}

} // namespace ovra
