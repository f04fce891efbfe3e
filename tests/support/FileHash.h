#pragma once

#include <QByteArray>
#include <QString>

namespace ovra::test {

// The SHA-256 of a file's bytes, or an empty array when it cannot be read: a refused or undone
// step must leave a file exactly as it was.
QByteArray fileHash(const QString& path);

} // namespace ovra::test
