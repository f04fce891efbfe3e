/*
 * Registers each stored face's Liberation twin as its substitution, only where that twin is
 * installed; otherwise the system's fallback stays.
 */
#include "reports/StoredFaces.h"

#include <QFont>
#include <QFontDatabase>

namespace ovra {

void drawStoredFacesWithMetricTwins() {
    static const struct {
        const char* stored;
        const char* twin;
    } faces[] = {{"Arial", "Liberation Sans"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto& face : faces) {
        const QString twin = QString::fromLatin1(face.twin);
        if (QFontDatabase::hasFamily(twin)) {
            QFont::insertSubstitution(QString::fromLatin1(face.stored), twin);
        }
    }
}

} // namespace ovra
