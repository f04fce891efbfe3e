#pragma once

#include <QString>

namespace ovra {

// Whether two paths reach the same file or folder on the disk, however they are spelt: through
// links (symbolic or hard), relative parts, or letters in another case on a file system that
// ignores case. False when either does not exist.
bool isSameFile(const QString& first, const QString& second);

// The path a symbolic link finally leads to, followed link by link even where the last one
// leads nowhere yet; the path itself, made absolute, when it is no link.
QString finalLinkTarget(const QString& path);

} // namespace ovra
