#pragma once

#include "platform/FileDescriptor.h"

#include <QByteArrayList>

namespace ovra {

// The names in a folder held open ("." and ".." left out), as the system spells them; none when
// it cannot be read.
QByteArrayList folderEntries(const FileDescriptor& folder);

} // namespace ovra
