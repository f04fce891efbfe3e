/*
 * Hashes a file's whole contents with SHA-256, or returns an empty array when the file cannot be
 * opened.
 */
#include "FileHash.h"

#include <QCryptographicHash>
#include <QFile>

namespace ovra::test {

QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace ovra::test
