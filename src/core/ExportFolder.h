#pragma once

#include <QString>

namespace ovra {

// The folder an export's file dialog opens in: the folder the user last exported to in this run,
// while it is still there; otherwise the Documents folder, or the home folder where there is no
// Documents folder. Never the folder the program was started from.
QString exportStartFolder(const QString& lastUsed);

} // namespace ovra
