#include "products/ui/CatalogueReading.h"

#include "core/CompanyReading.h"

#include <QPointer>

namespace ovra {

bool readCatalogueBesideWindow(AppState& state, const QObject& window,
                               const std::function<void(Database&)>& read) {
    const QPointer<const QObject> stillOpen(&window);
    try {
        return readCompanyOffWindowThread(state, read) && stillOpen;
    } catch (...) {
        if (!stillOpen) {
            return false;
        }
        throw;
    }
}

} // namespace ovra
