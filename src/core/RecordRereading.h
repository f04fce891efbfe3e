#pragma once

#include "core/RecordLocks.h"

#include <functional>
#include <optional>

class QObject;

namespace ovra {

// The record read again beside the window (readCompanyForWindow) as a command on it begins, with
// what else the command reads before it asks or writes (`alsoRead`, given the same connection):
// a company another program holds then refuses the command there, while the window paints. The
// record; nothing when the window is not to go on, or when the record has been deleted (the user
// is told, as rereadRecord tells).
std::optional<Row> rereadRecordForWindow(AppState& state, QObject& window, LockedRecord record,
                                         qint64 key,
                                         const std::function<void(Database&)>& alsoRead = {});

} // namespace ovra
