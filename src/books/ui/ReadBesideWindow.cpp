/*
 * Guards a read run off the window thread with a QPointer on the window, so a deletion during the
 * read is noticed once it returns.
 */
#include "books/ui/ReadBesideWindow.h"

#include "core/CompanyReading.h"

#include <QObject>
#include <QPointer>

namespace ovra {

bool readBesideWindow(AppState& state, const QObject* window,
                      const std::function<void(Database&)>& read,
                      const std::function<bool()>& isStillShown) {
    const QPointer<const QObject> standing(window);
    // Checked after the read, not before: the QPointer turns null if the window is deleted while
    // the read runs.
    const auto isShown = [&] { return standing && (!isStillShown || isStillShown()); };
    bool isRead = false;
    try {
        isRead = readCompanyOffWindowThread(state, read);
    } catch (...) {
        if (isShown()) {
            throw;
        }
        return false;
    }
    return isRead && isShown();
}

} // namespace ovra
