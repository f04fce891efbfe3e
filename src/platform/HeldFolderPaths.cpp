#include "platform/HeldFolderPaths.h"

#include <QFile>
#include <QRegularExpression>
#include <cstring>
#include <utility>

namespace ovra {

namespace {

const QString kHeldFolders = QStringLiteral("/proc/self/fd/");

} // namespace

HeldFolderPath::HeldFolderPath(std::shared_ptr<const FileDescriptor> folder, const QByteArray& name)
    : folder_(std::move(folder)), path_(kHeldFolders + QString::number(folder_->get()) +
                                        QLatin1Char('/') + QFile::decodeName(name)) {}

std::optional<int> heldFolderOf(const QString& path) {
    static const QRegularExpression held(QStringLiteral("^/proc/self/fd/(\\d+)/[^/]+$"));
    const QRegularExpressionMatch match = held.match(path);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toInt();
}

bool isHeldFolderPath(const char* path) {
    static const QByteArray held = QFile::encodeName(kHeldFolders);
    return std::strncmp(path, held.constData(), std::size_t(held.size())) == 0;
}

} // namespace ovra
