#include "core/ExportFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ovra {

QString exportStartFolder(const QString& lastUsed) {
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir()) {
        return lastUsed;
    }
    // The location is named whether or not the folder exists; a file dialog given a missing one
    // would open in the working folder instead.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

} // namespace ovra
