#include "platform/HeldFolderPaths.h"

#include <QFile>
#include <QRegularExpression>
#include <cstring>
#include <sqlite3.h>

namespace ovra {

namespace {

const QString kHeldFolders = QStringLiteral("/proc/self/fd/");

// The engine's own file layer, with one difference: a held folder's path is already the one to
// open.
sqlite3_vfs* systemLayer = nullptr;

int fullPathname(sqlite3_vfs*, const char* path, int size, char* full) {
    const QByteArray held = QFile::encodeName(kHeldFolders);
    if (std::strncmp(path, held.constData(), std::size_t(held.size())) != 0) {
        return systemLayer->xFullPathname(systemLayer, path, size, full);
    }
    const std::size_t length = std::strlen(path);
    if (length >= std::size_t(size)) {
        return SQLITE_CANTOPEN;
    }
    std::memcpy(full, path, length + 1);
    return SQLITE_OK;
}

} // namespace

QString heldFolderPath(int folder, const QByteArray& name) {
    return kHeldFolders + QString::number(folder) + QLatin1Char('/') + QFile::decodeName(name);
}

std::optional<int> heldFolderOf(const QString& path) {
    static const QRegularExpression held(QStringLiteral("^/proc/self/fd/(\\d+)/[^/]+$"));
    const QRegularExpressionMatch match = held.match(path);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toInt();
}

void openHeldFolderPathsAsTheyAre() {
    static const bool registered = [] {
        static sqlite3_vfs layer;
        systemLayer = sqlite3_vfs_find(nullptr);
        layer = *systemLayer;
        layer.zName = "ovra-held-folders";
        layer.xFullPathname = fullPathname;
        return sqlite3_vfs_register(&layer, 1) == SQLITE_OK;
    }();
    Q_UNUSED(registered);
}

} // namespace ovra
